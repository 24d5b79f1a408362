/*
 * Plays synthesised clips through SDL_mixer, using one number as a source's id, its index in the
 * list and its channel. A clip name travels from SetClip or Play through clipNamed to addClips,
 * which synthesises it at the device's rate, converts it to the device's format and caches it.
 * Sources can be made and set up before open succeeds, but nothing is heard until then. Volume
 * changes reach a running channel at once, while a new position or listener is heard only from the
 * next fresh start.
 */
#include "platform/desktop/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/desktop/SoundSynth.h"
#include "platform/engine/Log.h"
#include "platform/services/AudioOutput.h"

namespace volley::desktop {

namespace {
// Clamps first, so out-of-range gains cannot leave SDL_mixer's 0 to 128 scale: 0.5 gives 64 and
// 1.7 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// The channels are halted first because a playing one still reads its chunk's samples. The chunks
// go before the mixer closes, and the last call balances the one successful SDL_InitSubSystem.
SoundMixer::~SoundMixer() {
  if (opened_) {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
      if (clip->chunk) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SoundMixer::open() {
  auto tryOpen = [this]() -> bool {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      // SDL counts subsystem starts, so a failed attempt has to undo its own. Otherwise audio
      // would stay up on the first driver and the retry with "dummy" would not choose again.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };
  // With no sound card and no sound server in sight, go silent at once instead of letting the
  // drivers print their own failures.
  std::error_code ec;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool server =
      std::getenv("PULSE_SERVER") || (runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                                                  std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec)));
  // A driver named in the environment counts as a device, so that choice is tried even with no
  // server or /dev/snd. The ec overloads make an unreadable path count as absent instead of
  // throwing.
  const bool device = std::getenv("SDL_AUDIODRIVER") || server || std::filesystem::exists("/dev/snd", ec);
  if (device && tryOpen()) {
    const char* driver = SDL_GetCurrentAudioDriver();
    // The environment may itself ask for "dummy"; that opens normally but still has to be reported
    // as silent.
    silent_ = driver && std::string_view(driver) == "dummy";
  } else {
    // Read before the second attempt, which may replace SDL's error text.
    const std::string why = device ? SDL_GetError() : "no sound card or sound server";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!tryOpen()) {
      engine::Log::warning("No sound device and no silent fallback (" + why + "): the game runs without sound");
      return false;
    }
    engine::Log::warning("No sound device (" + why + "): the game runs silent");
    silent_ = true;
  }
  opened_ = true;
  int channels = 2;
  // The device may settle on values other than those requested. addClips builds its samples from
  // these, since raw chunks are played without conversion.
  Mix_QuerySpec(&rate_, &format_, &channels);
  deviceChannels_ = channels;
  // Gives channels to the sources created before the device was opened.
  Mix_AllocateChannels(std::max<int>(static_cast<int>(sources_.size()), 1));
  return true;
}

void SoundMixer::addClips(const std::vector<std::string>& names) {
  if (!opened_) return;
  for (const std::string& name : names) {
    if (name.empty() || clips_.count(name)) continue;
    // Made at the device's own rate, so the conversion below changes only sample format and
    // channel count.
    const std::vector<int16_t> mono = SynthesizeClip(name, rate_);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate_, format_, static_cast<Uint8>(deviceChannels_), rate_) < 0)
      continue;
    auto clip = std::make_unique<Clip>();
    const size_t inBytes = mono.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size. Going from
    // mono to stereo in 16 bits, 1000 samples take 2000 bytes and need 4000.
    clip->bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(clip->bytes.data(), mono.data(), inBytes);
    cvt.buf = clip->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    // A failed clip is dropped without being cached, so the next request for its name tries again.
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
    clip->bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk borrows these bytes, so they must have their final size by now and must not be
    // resized later. Mix_FreeChunk leaves them to the vector.
    clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(clip->bytes.size()));
    if (clip->chunk) clips_.emplace(name, std::move(clip));
  }
}

SoundMixer::Clip* SoundMixer::clipNamed(std::string_view name) {
  if (!opened_ || name.empty()) return nullptr;
  if (const auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second.get();
  // addClips reports no failure, so the second lookup is what tells whether the clip was made.
  addClips({std::string(name)});
  const auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second.get();
}

const SoundMixer::Clip* SoundMixer::find(std::string_view name) const {
  const auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second.get();
}

bool SoundMixer::hasClip(std::string_view clip) const { return find(clip) != nullptr; }

// An id out of range, negative included, gives null, which callers treat as nothing to do. The
// pointer must not be kept across CreateSource, whose push_back may move the sources.
SoundMixer::Source* SoundMixer::at(services::AudioSourceId id) {
  return id >= 0 && static_cast<size_t>(id) < sources_.size() ? &sources_[static_cast<size_t>(id)] : nullptr;
}

const SoundMixer::Source* SoundMixer::at(services::AudioSourceId id) const {
  return id >= 0 && static_cast<size_t>(id) < sources_.size() ? &sources_[static_cast<size_t>(id)] : nullptr;
}

void SoundMixer::setListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  right_ = right;
}

services::AudioSourceId SoundMixer::CreateSource(std::string_view, const services::AudioSourceSettings& settings) {
  Source s;
  s.settings = settings;
  sources_.push_back(s);
  const auto id = static_cast<services::AudioSourceId>(sources_.size() - 1);
  if (opened_) Mix_AllocateChannels(static_cast<int>(sources_.size()));
  return id;
}

void SoundMixer::SetClip(services::AudioSourceId id, std::string_view clip) {
  if (Source* s = at(id)) {
    s->clip = std::string(clip);
    clipNamed(clip);  // made now, so that the play does not wait for the synthesiser
  }
}

void SoundMixer::SetPitch(services::AudioSourceId id, float pitch) {
  if (Source* s = at(id)) s->pitch = pitch;
}

// A source at volume 0.5, with the listener at 0.8 and a distance gain of 0.5, gets 0.2, which
// mixVolume turns into 26. Non-positional sources skip the distance factor.
float SoundMixer::sourceGain(services::AudioSourceId id) const {
  const Source* s = at(id);
  if (!s) return 0.0f;
  return std::clamp(s->volume, 0.0f, 1.0f) * std::clamp(listenerVolume_, 0.0f, 1.0f) *
         (s->settings.positional ? s->distanceGain : 1.0f);
}

void SoundMixer::applyVolume(services::AudioSourceId id) {
  if (opened_) Mix_Volume(id, mixVolume(sourceGain(id)));
}

void SoundMixer::SetVolume(services::AudioSourceId id, float volume) {
  Source* s = at(id);
  if (!s) return;
  s->volume = volume;
  applyVolume(id);
}

void SoundMixer::SetEnabled(services::AudioSourceId id, bool enabled) {
  Source* s = at(id);
  if (!s) return;
  s->enabled = enabled;
  if (!enabled) {
    // Forgetting the pause makes a Play after re-enabling start the clip from its beginning.
    s->paused = false;
    if (opened_) Mix_HaltChannel(id);
  }
}

void SoundMixer::SetPosition(services::AudioSourceId id, const glm::vec3& position) {
  if (Source* s = at(id)) s->position = position;
}

void SoundMixer::Play(services::AudioSourceId id) {
  Source* s = at(id);
  if (!s || !s->enabled || !opened_) return;
  // Resuming continues with the panning and distance gain of the original start; neither is worked
  // out again.
  if (s->paused) {
    s->paused = false;
    Mix_Resume(id);
    return;
  }
  Clip* clip = clipNamed(s->clip);
  if (!clip) return;
  if (s->settings.positional) {
    // Keeps the far end from falling inside the full-volume radius.
    const float reach = std::max(s->settings.maxDistance, s->settings.minDistance);
    const services::WorldGain g =
        services::ComputeWorldGain(listener_, right_, s->position, s->settings.minDistance, reach);
    s->distanceGain = g.volume;
    if (s->settings.rolloff == services::AudioRolloff::Logarithmic) {
      // Inverse distance beyond the full-volume radius, silent past the far end.
      const glm::vec3 d = s->position - listener_;
      // Height is ignored. With a minDistance of 2 and a reach of 20, a source 8 units away gets 2
      // / 8 = 0.25. The small floor on the divisor avoids dividing by zero when the source is at
      // the listener.
      const float distance = std::sqrt(d.x * d.x + d.z * d.z);
      s->distanceGain = distance >= reach ? 0.0f : std::min(1.0f, s->settings.minDistance / std::max(distance, 1e-3f));
    }
    s->pan = g.pan;
    if (s->distanceGain <= 0.0f) {
      Mix_HaltChannel(id);  // out of earshot: it cuts what the source played, as a play does
      return;
    }
  }
  const float pan = s->settings.positional ? s->pan : 0.0f;
  // Only the side away from the sound is turned down: pan 0.5 gives left 128 and right 255, and
  // pan 0 leaves both at 255. Pan has to lie within -1 to 1 for the results to fit a Uint8.
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  // SDL_mixer drops a channel's effects when its sound ends, and starting over a busy channel ends
  // the old sound. Halting first lets the panning set next survive into the new clip.
  Mix_HaltChannel(id);
  Mix_SetPanning(id, left, right);
  applyVolume(id);
  Mix_PlayChannel(id, clip->chunk, s->settings.loop ? -1 : 0);
}

void SoundMixer::Pause(services::AudioSourceId id) {
  Source* s = at(id);
  // Without the Mix_Playing test, pausing an idle source would set the flag and its next Play
  // would resume nothing instead of starting the clip.
  if (!s || !opened_ || !Mix_Playing(id)) return;
  Mix_Pause(id);
  s->paused = true;
}

bool SoundMixer::IsPlaying(services::AudioSourceId id) const {
  const Source* s = at(id);
  // Mix_Playing also counts paused channels, hence the separate flag.
  return s && opened_ && !s->paused && Mix_Playing(id) != 0;
}

void SoundMixer::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (size_t i = 0; i < sources_.size(); ++i) applyVolume(static_cast<services::AudioSourceId>(i));
}

}  // namespace volley::desktop
