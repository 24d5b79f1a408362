// SoundMixer: the audio service's mixer in the desktop client, on SDL2_mixer, playing clips the
// game's own synthesiser makes from their names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/services/AudioMixer.h"

struct Mix_Chunk;

namespace volley::desktop {

// Each source owns one SDL_mixer channel. Clips are synthesised the first time a source is given
// their name (or ahead of time by addClips) and kept for the run. Positional sources take their
// loudness and side from the listener when they start. SDL_mixer has no per-channel pitch, so
// SetPitch is kept but not heard; the synthesiser's variants carry the variety instead.
class SoundMixer : public services::IAudioMixer {
 public:
  SoundMixer() = default;
  ~SoundMixer() override;
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens the sound device; without one it falls back to SDL's silent "dummy" driver and says so
  // in one warning. False only when not even that works (every call then does nothing).
  bool open();
  bool opened() const { return opened_; }
  bool silent() const { return silent_; }
  // Synthesises each named clip ahead of its first play (names already made are skipped).
  void addClips(const std::vector<std::string>& names);
  bool hasClip(std::string_view clip) const;

  // Where world sounds are heard from: the player's fighter, facing along the camera's right.
  void setListener(const glm::vec3& position, const glm::vec3& right);

  services::AudioSourceId CreateSource(std::string_view name, const services::AudioSourceSettings& settings) override;
  void SetClip(services::AudioSourceId source, std::string_view clip) override;
  void SetPitch(services::AudioSourceId source, float pitch) override;
  void SetVolume(services::AudioSourceId source, float volume) override;
  void SetEnabled(services::AudioSourceId source, bool enabled) override;
  void SetPosition(services::AudioSourceId source, const glm::vec3& position) override;
  void Play(services::AudioSourceId source) override;
  void Pause(services::AudioSourceId source) override;
  bool IsPlaying(services::AudioSourceId source) const override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }

  // The loudness a source plays at now (its volume, the listener's, distance), 0 … 1.
  float sourceGain(services::AudioSourceId source) const;

 private:
  struct Clip {
    std::vector<uint8_t> bytes;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct Source {
    services::AudioSourceSettings settings;
    std::string clip;
    float volume = 1.0f, pitch = 1.0f;
    bool enabled = true;
    bool paused = false;  // paused mid-clip: Play resumes it
    glm::vec3 position{0.0f};
    float distanceGain = 1.0f, pan = 0.0f;
  };
  Clip* clipNamed(std::string_view name);  // synthesised on first use; null when it cannot be
  const Clip* find(std::string_view name) const;
  Source* at(services::AudioSourceId id);
  const Source* at(services::AudioSourceId id) const;
  void applyVolume(services::AudioSourceId id);

  bool opened_ = false, silent_ = true;
  int rate_ = 44100;
  int deviceChannels_ = 2;
  uint16_t format_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
  std::vector<Source> sources_;  // the id is the index and the SDL_mixer channel
  float listenerVolume_ = 1.0f;
  glm::vec3 listener_{0.0f}, right_{1.0f, 0.0f, 0.0f};
};

}  // namespace volley::desktop
