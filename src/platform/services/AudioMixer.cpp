// AudioMixer: the recording mixer.
#include "platform/services/AudioMixer.h"

#include <algorithm>

namespace volley::services {

// Keeps the sources in a vector whose index is the source's id, and turns each play that sounds
// into an entry of a record made in full here. The setters change only a source's stored state;
// Play copies that state, with the listener volume of that moment, so later changes leave the
// record as it was. playCount_ marks how many entries are in use. An id that CreateSource did not
// return is ignored.
RecordingAudioMixer::RecordingAudioMixer() : plays_(PlayLimit) {
  for (PlayRecord& r : plays_) r.clip.reserve(ClipNameRoom);
}

AudioSourceId RecordingAudioMixer::CreateSource(std::string_view name, const AudioSourceSettings& settings) {
  Source source;
  source.name = std::string(name);
  source.settings = settings;
  source.clip.reserve(ClipNameRoom);  // a clip set on a running game's source allocates nothing
  sources_.push_back(std::move(source));
  // Sources are not removed, so an index stays a valid id. A pointer from at or Find may dangle
  // after the next CreateSource, because the vector can move its elements.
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
  // Enabling again does not resume the sound; it takes a new Play.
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
  // Must be read before the next line overwrites it.
  const bool cut = s->playing;
  // With an empty clip the source still stops, but nothing is recorded.
  s->playing = !s->clip.empty();
  if (!s->playing) return;
  if (playCount_ == PlayLimit) {
    // Older half out; swapping keeps every entry's text room.
    std::rotate(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(PlayLimit / 2),
                plays_.begin() + static_cast<std::ptrdiff_t>(PlayLimit));
    // Entries 512 to 1023 now stand at 0 to 511, so the new play goes to index 512.
    playCount_ = PlayLimit - PlayLimit / 2;
  }
  PlayRecord& r = plays_[playCount_++];
  r.source = source;
  r.clip.assign(s->clip);
  r.pitch = s->pitch;
  r.position = s->position;
  r.listenerVolume = listenerVolume_;
  r.cut = cut;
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
