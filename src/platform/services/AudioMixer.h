// AudioMixer: the sound sources and the listener behind one interface, and the headless mixer
// that records what would play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace volley::services {

using AudioSourceId = int32_t;

enum class AudioRolloff { Logarithmic = 0, Linear = 1 };

struct AudioSourceSettings {
  bool loop = false;
  bool positional = false;  // fully positional (3D) when true, flat otherwise
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  float minDistance = 1.0f;    // metres
  float maxDistance = 500.0f;  // metres
};

// Sources play one clip at a time: a new play cuts what the source was playing. A disabled
// source is silent: disabling stops it, and it refuses plays until enabled. Clips are catalogue
// names; an empty clip plays nothing. Main thread only.
class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;

  virtual AudioSourceId CreateSource(std::string_view name, const AudioSourceSettings& settings) = 0;
  virtual void SetClip(AudioSourceId source, std::string_view clip) = 0;
  virtual void SetPitch(AudioSourceId source, float pitch) = 0;
  virtual void SetVolume(AudioSourceId source, float volume) = 0;  // 0 … 1
  virtual void SetEnabled(AudioSourceId source, bool enabled) = 0;
  virtual void SetPosition(AudioSourceId source, const glm::vec3& position) = 0;
  virtual void Play(AudioSourceId source) = 0;
  virtual void Pause(AudioSourceId source) = 0;
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  // The global listener volume, 0 … 1 (0 mutes everything, the theme too).
  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;
};

// Keeps every source's state and a record of each play, for tests and the headless game. A
// source plays until it is paused, disabled or played again (it has no clip lengths).
class RecordingAudioMixer : public IAudioMixer {
 public:
  struct Source {
    std::string name;
    AudioSourceSettings settings;
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool enabled = true;
    bool playing = false;
    glm::vec3 position{0.0f};
  };
  struct PlayRecord {
    AudioSourceId source = -1;
    std::string clip;
    float pitch = 1.0f;
    glm::vec3 position{0.0f};
    float listenerVolume = 1.0f;  // 0: the play was muted
    bool cut = false;             // the source was still playing something and was cut
  };

  AudioSourceId CreateSource(std::string_view name, const AudioSourceSettings& settings) override;
  void SetClip(AudioSourceId source, std::string_view clip) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  void SetVolume(AudioSourceId source, float volume) override;
  void SetEnabled(AudioSourceId source, bool enabled) override;
  void SetPosition(AudioSourceId source, const glm::vec3& position) override;
  void Play(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }

  // Null for an unknown id.
  const Source* Find(AudioSourceId source) const;
  const std::vector<Source>& Sources() const { return sources_; }
  // Plays that sounded (enabled source, a clip), in order, the latest PlayLimit of them at most;
  // plays a disabled source refused are counted in RefusedPlays. Do not keep the span past the
  // next play.
  std::span<const PlayRecord> Plays() const { return {plays_.data(), playCount_}; }
  int RefusedPlays() const { return refused_; }
  void ClearPlays() {
    playCount_ = 0;
    refused_ = 0;
  }
  // A headless game plays for hours: the record keeps this many plays, dropping the older half
  // when full; its entries and their text room are made with the mixer, so a play allocates
  // nothing.
  static constexpr size_t PlayLimit = 1024;
  static constexpr size_t ClipNameRoom = 64;  // no clip name of the catalogue is longer

  RecordingAudioMixer();

 private:
  Source* at(AudioSourceId source);

  std::vector<Source> sources_;
  std::vector<PlayRecord> plays_;  // entries past playCount_ keep their room for the next plays
  size_t playCount_ = 0;
  int refused_ = 0;
  float listenerVolume_ = 1.0f;
};

}  // namespace volley::services
