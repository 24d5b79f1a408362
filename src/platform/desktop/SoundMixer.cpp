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

namespace volley::desktop {

namespace {
constexpr int ThemeChannel = SoundMixer::Channels;  // the last mixer channel
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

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
  const bool device = std::getenv("SDL_AUDIODRIVER") || server || std::filesystem::exists("/dev/snd", ec);
  if (device && tryOpen()) {
    const char* driver = SDL_GetCurrentAudioDriver();
    silent_ = driver && std::string_view(driver) == "dummy";
  } else {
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
  Mix_QuerySpec(&rate_, &format_, &channels);
  deviceChannels_ = channels;
  Mix_AllocateChannels(Channels + 1);
  return true;
}

void SoundMixer::addClips(const std::vector<std::string>& names) {
  if (!opened_) return;
  for (const std::string& name : names) {
    if (name.empty() || clips_.count(name)) continue;
    const std::vector<int16_t> mono = SynthesizeClip(name, rate_);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate_, format_, static_cast<Uint8>(deviceChannels_), rate_) < 0)
      continue;
    auto clip = std::make_unique<Clip>();
    const size_t inBytes = mono.size() * sizeof(int16_t);
    clip->bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(clip->bytes.data(), mono.data(), inBytes);
    cvt.buf = clip->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
    clip->bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(clip->bytes.size()));
    if (clip->chunk) clips_.emplace(name, std::move(clip));
  }
}

SoundMixer::Clip* SoundMixer::find(std::string_view name) {
  const auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second.get();
}

const SoundMixer::Clip* SoundMixer::find(std::string_view name) const {
  const auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second.get();
}

bool SoundMixer::hasClip(std::string_view clip) const { return find(clip) != nullptr; }

void SoundMixer::play(int channel, std::string_view name, float volume, float pan, float /*pitch*/) {
  // SDL_mixer has no per-channel pitch; the synthesiser's variants carry the variety instead.
  if (!opened_ || !effectsOn_ || channel < 0 || channel >= Channels) return;
  Clip* clip = find(name);
  if (!clip) return;
  pan = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_HaltChannel(channel);
  Mix_SetPanning(channel, left, right);
  Mix_Volume(channel, mixVolume(volume * master_));
  Mix_PlayChannel(channel, clip->chunk, 0);
}

void SoundMixer::setListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  right_ = right;
}

void SoundMixer::playAt(int channel, std::string_view clip, const glm::vec3& position, float minDistance,
                        float maxDistance) {
  const services::WorldGain g = services::ComputeWorldGain(listener_, right_, position, minDistance, maxDistance);
  if (g.volume <= 0.0f) return;
  play(channel, clip, g.volume, g.pan, 1.0f);
}

void SoundMixer::playTheme(std::string_view name) {
  if (!opened_) return;
  if (name == theme_) return;
  Mix_HaltChannel(ThemeChannel);
  theme_ = std::string(name);
  Clip* clip = find(name);
  if (!clip) {
    theme_.clear();
    return;
  }
  Mix_Volume(ThemeChannel, mixVolume(themeVolume_ * master_));
  Mix_PlayChannel(ThemeChannel, clip->chunk, -1);
}

void SoundMixer::setThemeVolume(float volume) {
  themeVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (opened_) Mix_Volume(ThemeChannel, mixVolume(themeVolume_ * master_));
}

void SoundMixer::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (opened_) Mix_Volume(ThemeChannel, mixVolume(themeVolume_ * master_));
}

}  // namespace volley::desktop
