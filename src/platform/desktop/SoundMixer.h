// SoundMixer: the AudioOutput of the desktop client, on SDL2_mixer, playing synthesised clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/AudioOutput.h"

struct Mix_Chunk;

namespace volley::desktop {

class SoundMixer : public services::AudioOutput {
 public:
  static constexpr int Channels = 14;  // 4 interface + 10 world sources; the theme has its own

  SoundMixer() = default;
  ~SoundMixer() override;
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens the sound device; without one it falls back to SDL's silent "dummy" driver and says so
  // in one warning. False only when not even that works (the mixer then stays silent).
  bool open();
  bool silent() const { return silent_; }
  // Synthesises each named clip (names already made are skipped).
  void addClips(const std::vector<std::string>& names);

  int channelCount() const override { return Channels; }
  bool hasClip(std::string_view clip) const override;
  void play(int channel, std::string_view clip, float volume, float pan, float pitch) override;
  void setListener(const glm::vec3& position, const glm::vec3& right) override;
  void playAt(int channel, std::string_view clip, const glm::vec3& position, float minDistance,
              float maxDistance) override;
  void playTheme(std::string_view clip) override;
  void setThemeVolume(float volume) override;
  void setMasterVolume(float volume) override;
  void setEffectsEnabled(bool on) override { effectsOn_ = on; }

 private:
  struct Clip {
    std::vector<uint8_t> bytes;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  Clip* find(std::string_view name);
  const Clip* find(std::string_view name) const;

  bool opened_ = false, silent_ = true, effectsOn_ = true;
  int rate_ = 44100;
  int deviceChannels_ = 2;
  uint16_t format_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
  std::string theme_;
  float themeVolume_ = 1.0f, master_ = 1.0f;
  glm::vec3 listener_{0.0f}, right_{1.0f, 0.0f, 0.0f};
};

}  // namespace volley::desktop
