// AudioMixer: the recording mixer.
#include "platform/services/AudioMixer.h"

#include <algorithm>

namespace volley::services {

AudioSourceId RecordingAudioMixer::CreateSource(std::string_view name, const AudioSourceSettings& settings) {
  Source source;
  source.name = std::string(name);
  source.settings = settings;
  sources_.push_back(std::move(source));
  return static_cast<AudioSourceId>(sources_.size() - 1);
}

RecordingAudioMixer::Source* RecordingAudioMixer::at(AudioSourceId source) {
  if (source < 0 || static_cast<size_t>(source) >= sources_.size()) return nullptr;
  return &sources_[static_cast<size_t>(source)];
}

const RecordingAudioMixer::Source* RecordingAudioMixer::Find(AudioSourceId source) const {
  if (source < 0 || static_cast<size_t>(source) >= sources_.size()) return nullptr;
  return &sources_[static_cast<size_t>(source)];
}

void RecordingAudioMixer::SetClip(AudioSourceId source, std::string_view clip) {
  if (Source* s = at(source)) s->clip.assign(clip);  // reuses the text's room: no allocation once warm
}
void RecordingAudioMixer::SetPitch(AudioSourceId source, float pitch) {
  if (Source* s = at(source)) s->pitch = pitch;
}
void RecordingAudioMixer::SetVolume(AudioSourceId source, float volume) {
  if (Source* s = at(source)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}
void RecordingAudioMixer::SetEnabled(AudioSourceId source, bool enabled) {
  Source* s = at(source);
  if (!s) return;
  s->enabled = enabled;
  if (!enabled) s->playing = false;
}
void RecordingAudioMixer::SetPosition(AudioSourceId source, const glm::vec3& position) {
  if (Source* s = at(source)) s->position = position;
}

void RecordingAudioMixer::Play(AudioSourceId source) {
  Source* s = at(source);
  if (!s) return;
  if (!s->enabled) {
    ++refused_;
    return;
  }
  const bool cut = s->playing;
  s->playing = !s->clip.empty();
  if (!s->playing) return;
  plays_.push_back({source, s->clip, s->pitch, s->position, listenerVolume_, cut});
}

void RecordingAudioMixer::Pause(AudioSourceId source) {
  if (Source* s = at(source)) s->playing = false;
}

bool RecordingAudioMixer::IsPlaying(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->playing;
}

void RecordingAudioMixer::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace volley::services
