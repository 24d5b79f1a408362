// AudioManager: every sound of the game through one theme source, four interface sources and
// ten positional world sources, over a mixer the platform provides.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/services/AudioMixer.h"

namespace volley {

class LocalSettings;

// Interface sounds, in their stored order.
enum class UISoundType : int32_t {
  Click = 0,
  PopupShow = 1,
  PopupHide = 2,
  Upgrade = 3,
  WeaponChoose = 4,
  Death = 5,
  Respawn = 6,
  Reward = 7,
  ClickPlay = 8,
  LevelUp = 9,
  ChestOpen = 10,
  ChestShow = 11,
  CollectGem = 12,
  AddExp = 13,
};

// The type named as in the enumeration ("CollectGem"); false for any other name.
bool UISoundTypeFromName(std::string_view name, UISoundType& out);

// The clips the manager plays by kind (names of the catalogue's audio record; an empty name or
// list plays nothing). The start-up fills it from the game settings' audio record.
struct SoundClips {
  std::vector<std::string> LobbyClips, Clicks, PopupShow, PopupHide;
  std::string WeaponChoose, Upgrade, Reward, ClickPlay, LevelUp, ChestOpen, ChestShow, CollectGem, AddExp, Death,
      Respawn;
};

// The registry's Core::Audio, created at start-up and initialised once; lives for the run.
// Interface and world sources are taken round robin, so a new sound on a busy source cuts the
// one before. The local setting Sound switches interface and world sources; the theme is not
// governed by it. Before Init every call does nothing. Main thread only.
class AudioManager : public engine::Component {
 public:
  static constexpr int UiSourceCount = 4;
  static constexpr int WorldSourceCount = 10;
  static constexpr float WorldMinDistance = 5.0f;   // metres
  static constexpr float WorldMaxDistance = 15.0f;  // metres
  // A touch brings the sound back this long after a mute that nothing undid (seconds).
  static constexpr float TouchUnmuteSeconds = 1.0f;

  // The mixer to play through; before Init. Without one, Init makes a RecordingAudioMixer.
  void SetMixer(std::unique_ptr<services::IAudioMixer> mixer);
  void SetClips(SoundClips clips) { clips_ = std::move(clips); }
  const SoundClips& Clips() const { return clips_; }
  // Null before Init when no mixer was set.
  services::IAudioMixer* Mixer() const { return mixer_.get(); }
  // The recording mixer in use, or null when another mixer plays (tests read it).
  services::RecordingAudioMixer* Recording() const;

  // Makes the sources "theme audio", four "ui audios" and ten "world audio source", subscribes
  // to Core::LocalSettings (when it exists) and applies the settings once. A second call does
  // nothing.
  void Init();

  // A random clip of LobbyClips on the theme source, rising to maxThemeVolume × themeVolume.
  // Nothing with an empty list.
  void PlayLobbyTheme();
  void SetThemeVolume(float volume);
  // The theme fades out (half a volume unit per second) and pauses at 0.
  void PauseLobbyTheme() { themeIsPlaying = false; }

  void PlayUI(UISoundType type);
  // By name ("CollectGem", "LevelUp", …); false, playing nothing, for an unknown name.
  bool PlayUI(std::string_view typeName);
  // A missing clip logs "Clip is null" and the next world source plays nothing.
  void PlayWorldAudio(const std::string& clip, const glm::vec3& position);

  // Silences everything (the listener) and notes when; Unmute brings the listener back.
  void Mute();
  void Unmute();

  // The per-frame step (update calls it with the frame time).
  void Step(float deltaTime);

  float ThemeSourceVolume() const { return themeSourceVolume_; }
  services::AudioSourceId ThemeSource() const { return themeSource_; }
  const std::array<services::AudioSourceId, UiSourceCount>& UiSources() const { return uiSources_; }
  const std::array<services::AudioSourceId, WorldSourceCount>& WorldSources() const { return worldSources_; }

  // --- state, named as the game's other code reads it
  int lastUiSource = 0;     // plays so far; the next source is this modulo 4
  int lastWorldSource = 0;  // plays so far; the next source is this modulo 10
  float themeVolume = 1.0f;
  float maxThemeVolume = 0.65f;
  bool adjustThemeVol = true;
  bool themeIsPlaying = false;
  bool inited = false;
  float muteTime = 0.0f;  // engine seconds of the last mute

  void update() override;
  void onDestroy() override;

 private:
  void onSettingsChanged();
  void applySound(bool on);
  services::AudioSourceId nextUiSource();

  std::unique_ptr<services::IAudioMixer> mixer_;
  SoundClips clips_;
  LocalSettings* settings_ = nullptr;  // subscribed to; Core::LocalSettings outlives the manager
  services::AudioSourceId themeSource_ = -1;
  std::array<services::AudioSourceId, UiSourceCount> uiSources_{};
  std::array<services::AudioSourceId, WorldSourceCount> worldSources_{};
  float themeSourceVolume_ = 0.0f;
};

}  // namespace volley
