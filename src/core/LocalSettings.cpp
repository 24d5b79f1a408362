// LocalSettings: device settings read from and written to the preference store.
#include "core/LocalSettings.h"

#include "platform/engine/Application.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley {

namespace {

constexpr const char* kFps60Key = "FPS60";
constexpr const char* kSoundKey = "Sound";
constexpr const char* kSensKey = "SENS";
constexpr const char* kLanguageKey = "LANGUAGE";

// Only a stored 1 reads as on; any other stored value reads as off.
bool readSwitch(const char* key, bool fallback) {
  if (!storage::PlayerPrefs::HasKey(key)) return fallback;
  return storage::PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1;
}

void applyFrameRate(bool fps60) { engine::Application::setTargetFrameRate(fps60 ? 60 : 30); }

}  // namespace

LocalSettings::LocalSettings() {
  fps60_ = readSwitch(kFps60Key, true);
  sound_ = readSwitch(kSoundKey, true);
  sens_ = storage::PlayerPrefs::GetFloat(kSensKey, kDefaultSens);
  language_ = storage::PlayerPrefs::GetInt(kLanguageKey, 0);
  applyFrameRate(fps60_);
}

void LocalSettings::SetFPS60(bool on) {
  storage::PlayerPrefs::SetInt(kFps60Key, on ? 1 : 0);
  fps60_ = on;
  applyFrameRate(on);
  onSettingsChanged.raise();
}

void LocalSettings::SetSound(bool on) {
  storage::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
  sound_ = on;
  onSettingsChanged.raise();
}

void LocalSettings::SetSens(float value) {
  // Written so that NaN lands on the lower bound too.
  if (!(value >= kMinSens)) value = kMinSens;
  if (value > kMaxSens) value = kMaxSens;
  storage::PlayerPrefs::SetFloat(kSensKey, value);
  sens_ = value;
  onSettingsChanged.raise();
}

void LocalSettings::SetLanguage(int code) {
  storage::PlayerPrefs::SetInt(kLanguageKey, code);
  language_ = code;
  onSettingsChanged.raise();
}

}  // namespace volley
