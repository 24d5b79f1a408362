// LocalSettings: the settings that belong to this device, not to the player's profile.
#pragma once

#include "platform/engine/Event.h"

namespace volley {

// Frame rate, sound, sensitivity and the chosen language, kept in the device's preference store
// ("FPS60", "Sound", "SENS", "LANGUAGE") and never sent to the cloud. Read once when created;
// every setter stores its value at once.
class LocalSettings {
 public:
  static constexpr float kMinSens = 0.05f;
  static constexpr float kMaxSens = 1.0f;
  static constexpr float kDefaultSens = 0.5f;

  // Reads the four keys (an absent key gives the default) and sets the target frame rate.
  LocalSettings();

  // 60 frames per second when on, 30 when off.
  bool FPS60() const { return fps60_; }
  void SetFPS60(bool on);
  bool Sound() const { return sound_; }
  void SetSound(bool on);
  // Always within kMinSens … kMaxSens once set through SetSens.
  float Sens() const { return sens_; }
  void SetSens(float value);
  // A Localization::PseudoLanguage code; 0 means none chosen (the device language is used).
  int Language() const { return language_; }
  void SetLanguage(int code);

  // Raised after any setter has stored its value.
  engine::Event<> onSettingsChanged;

 private:
  bool fps60_ = true;
  bool sound_ = true;
  float sens_ = kDefaultSens;
  int language_ = 0;
};

}  // namespace volley
