// AudioManager: sources, round robin, the sound switch, the theme's fades and the mute.
#include "services/AudioManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Core.h"
#include "core/LocalSettings.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"

namespace volley {

namespace {

// The order must match the values of UISoundType: UISoundTypeFromName casts the index found here
// straight to the enum, so a name moved or inserted alone would play the wrong sound.
constexpr std::array<std::string_view, 14> SoundTypeNames = {
    "Click",  "PopupShow", "PopupHide", "Upgrade",   "WeaponChoose", "Death",      "Respawn",
    "Reward", "ClickPlay", "LevelUp",   "ChestOpen", "ChestShow",    "CollectGem", "AddExp"};

// Pitch and clip choices are cosmetic: they draw from the cosmetic generator, so the sounds never
// change how a match plays out.
const std::string& pick(const std::vector<std::string>& clips) {
  // Static, because the function returns a reference that must outlive the call. PlayUI takes the
  // empty string as "play nothing".
  static const std::string none;
  if (clips.empty()) return none;
  const int n = static_cast<int>(clips.size());
  // Relies on range leaving out its upper bound: 3 clips must give 0, 1 or 2.
  return clips[static_cast<size_t>(engine::Random::cosmetic().range(0, n))];
}

}  // namespace

// Matches the name exactly, including case; `out` is untouched when it returns false.
bool UISoundTypeFromName(std::string_view name, UISoundType& out) {
  for (size_t i = 0; i < SoundTypeNames.size(); ++i) {
    if (SoundTypeNames[i] == name) {
      out = static_cast<UISoundType>(i);
      return true;
    }
  }
  return false;
}

// Refused after Init because the source ids held by then were made by the current mixer and mean
// nothing to another.
void AudioManager::SetMixer(std::unique_ptr<services::IAudioMixer> mixer) {
  if (inited) {
    engine::Log::warning("AudioManager: the mixer is set before Init; this one is not used");
    return;
  }
  mixer_ = std::move(mixer);
}

// Null when there is no mixer yet or when it is of another type.
services::RecordingAudioMixer* AudioManager::Recording() const {
  return dynamic_cast<services::RecordingAudioMixer*>(mixer_.get());
}

void AudioManager::Init() {
  if (inited) return;
  if (!mixer_) mixer_ = std::make_unique<services::RecordingAudioMixer>();
  services::AudioSourceSettings theme;
  theme.loop = true;
  themeSource_ = mixer_->CreateSource("theme audio", theme);
  // The theme starts silent, and Step fades it in from there.
  mixer_->SetVolume(themeSource_, 0.0f);
  for (auto& source : uiSources_) source = mixer_->CreateSource("ui audios", {});
  services::AudioSourceSettings world;
  world.positional = true;
  world.rolloff = services::AudioRolloff::Linear;
  world.minDistance = WorldMinDistance;
  world.maxDistance = WorldMaxDistance;
  for (auto& source : worldSources_) source = mixer_->CreateSource("world audio source", world);
  if (Core::LocalSettings) {
    // Remembers which object was subscribed to, so that onDestroy can tell whether the registry
    // still holds the same one.
    settings_ = Core::LocalSettings;
    settings_->onSettingsChanged.add(this, &AudioManager::onSettingsChanged);
  }
  // Must come before the call below, which returns at once while this is false and would leave the
  // saved sound switch unapplied.
  inited = true;
  onSettingsChanged();
}

void AudioManager::onDestroy() {
  // The settings object may have been replaced (a restart); only the one subscribed to is touched.
  if (settings_ && settings_ == Core::LocalSettings)
    settings_->onSettingsChanged.remove(this, &AudioManager::onSettingsChanged);
  settings_ = nullptr;
}

void AudioManager::onSettingsChanged() {
  if (!inited) return;
  // With no settings object the sound counts as on.
  applySound(Core::LocalSettings ? Core::LocalSettings->Sound() : true);
}

// Switches the ui and world sources; the theme source is not among them.
void AudioManager::applySound(bool on) {
  for (auto source : uiSources_) mixer_->SetEnabled(source, on);
  for (auto source : worldSources_) mixer_->SetEnabled(source, on);
}

// Starts the clip without touching the source's volume: with the request at 1, Step brings it up
// to maxThemeVolume.
void AudioManager::PlayLobbyTheme() {
  if (!inited || clips_.LobbyClips.empty()) return;
  mixer_->SetClip(themeSource_, pick(clips_.LobbyClips));
  themeVolume = 1.0f;
  adjustThemeVol = true;
  mixer_->Play(themeSource_);
  themeIsPlaying = true;
}

// `volume` is a share of maxThemeVolume, not the source's volume; Step moves towards the product
// over the next frames.
void AudioManager::SetThemeVolume(float volume) {
  themeVolume = volume;
  adjustThemeVol = true;
}

// Hands out the sources in turn, so a new sound takes the one used longest ago, and sounds overlap
// until all UiSourceCount are in use. The counter wraps at a multiple of that count, so after the
// last source comes the first.
services::AudioSourceId AudioManager::nextUiSource() {
  const auto source = uiSources_[static_cast<size_t>(lastUiSource % UiSourceCount)];
  lastUiSource = (lastUiSource + 1) % (UiSourceCount * 1000);  // stays small, keeps the order
  return source;
}

void AudioManager::PlayUI(UISoundType type) {
  if (!inited) return;
  const services::AudioSourceId source = nextUiSource();
  // A random pitch within a tenth of normal keeps repeated sounds from being identical. Types that
  // set plainPitch below get 1 instead, which also clears the pitch an earlier sound left on this
  // source.
  mixer_->SetPitch(source, engine::Random::cosmetic().range(0.9f, 1.1f));
  const std::string* clip = nullptr;
  bool plainPitch = false;
  switch (type) {
    case UISoundType::Click:
      clip = &pick(clips_.Clicks);
      break;
    case UISoundType::PopupShow:
      clip = &pick(clips_.PopupShow);
      break;
    case UISoundType::PopupHide:
      clip = &pick(clips_.PopupHide);
      break;
    case UISoundType::Upgrade:
      clip = &clips_.Upgrade;
      break;
    case UISoundType::WeaponChoose:
      clip = &clips_.WeaponChoose;
      break;
    case UISoundType::Death:
      clip = &clips_.Death;
      break;
    case UISoundType::Respawn:
      clip = &clips_.Respawn;
      break;
    case UISoundType::LevelUp:
      clip = &clips_.LevelUp;
      break;
    case UISoundType::Reward:
      clip = &clips_.Reward;
      plainPitch = true;
      break;
    case UISoundType::ClickPlay:
      clip = &clips_.ClickPlay;
      plainPitch = true;
      break;
    case UISoundType::ChestOpen:
      clip = &clips_.ChestOpen;
      plainPitch = true;
      break;
    case UISoundType::ChestShow:
      clip = &clips_.ChestShow;
      plainPitch = true;
      break;
    case UISoundType::CollectGem:
      clip = &clips_.CollectGem;
      plainPitch = true;
      break;
    case UISoundType::AddExp:
      clip = &clips_.AddExp;
      plainPitch = true;
      break;
  }
  if (plainPitch) mixer_->SetPitch(source, 1.0f);
  // An unknown value plays the source with no clip: nothing sounds.
  mixer_->SetClip(source, clip ? *clip : std::string());
  if (clip && clip->empty()) return;  // an empty list or clip plays nothing
  mixer_->Play(source);
}

// False for an unknown name, in which case no source is used up.
bool AudioManager::PlayUI(std::string_view typeName) {
  UISoundType type{};
  if (!UISoundTypeFromName(typeName, type)) return false;
  PlayUI(type);
  return true;
}

void AudioManager::PlayWorldAudio(const std::string& clip, const glm::vec3& position) {
  if (clip.empty()) engine::Log::error("Clip is null");
  if (!inited) return;
  const auto source = worldSources_[static_cast<size_t>(lastWorldSource % WorldSourceCount)];
  lastWorldSource = (lastWorldSource + 1) % (WorldSourceCount * 1000);
  // Position and clip are set before Play, so the sound starts in the right place and not where
  // this source last played.
  mixer_->SetPosition(source, position);
  mixer_->SetClip(source, clip);
  mixer_->Play(source);
}

// Silences the listener, not the sources, so their volumes and the theme's fade carry on and are
// as they should be on Unmute. The time starts the wait before a touch may end the mute.
void AudioManager::Mute() {
  muteTime = engine::Time::time();
  if (mixer_) mixer_->SetListenerVolume(0.0f);
}

void AudioManager::Unmute() {
  if (mixer_) mixer_->SetListenerVolume(1.0f);
}

void AudioManager::update() { Step(engine::Time::deltaTime()); }

void AudioManager::Step(float deltaTime) {
  // A mute that nothing undid ends with a touch; never while an advertisement plays, whose own
  // end brings the sound back.
  const bool adShowing = Core::Ads && Core::Ads->IsShowing();
  // The wait keeps the touch that led to the mute from ending it at once: up to TouchUnmuteSeconds
  // after Mute, touches change nothing.
  if (mixer_ && !adShowing && engine::Input::touchCount() > 0 && engine::Time::time() - muteTime > TouchUnmuteSeconds)
    mixer_->SetListenerVolume(1.0f);
  // Placed after the touch check, which needs just a mixer; one can be set and muted before Init,
  // while the theme below needs its source.
  if (!inited) return;

  float volume = themeSourceVolume_;
  if (themeIsPlaying) {
    const float target = maxThemeVolume * themeVolume;
    if (adjustThemeVol) {
      if (volume < target) {
        // Rises by 1 per second, so 0 to 0.5 takes half a second; the min stops it from
        // overshooting the target.
        volume = std::min(volume + deltaTime, target);
      } else if (volume > target) {
        // Falls twice as fast as it rises. From 0.3 to a target of 0.2 with 0.02 s frames: 0.26,
        // 0.22, then 0.18, which is set to 0.2 and ends the adjustment.
        volume -= 2.0f * deltaTime;
        if (volume <= target) {
          volume = target;
          adjustThemeVol = false;
        }
      }
    }
    // Caps the result whatever was asked for: SetThemeVolume(2) still stops at maxThemeVolume.
    volume = std::clamp(volume, 0.0f, maxThemeVolume);
  } else {
    // A theme that is no longer playing fades by 0.5 per second, so 0.4 takes 0.8 s. The source is
    // paused after it reaches silence, which avoids an audible cut, and the IsPlaying check keeps
    // Pause from being repeated each frame.
    if (volume > 0) volume = std::max(0.0f, volume - 0.5f * deltaTime);
    if (volume <= 0 && mixer_->IsPlaying(themeSource_)) mixer_->Pause(themeSource_);
  }
  // The mixer is called just when the volume has changed, so a steady theme costs no call.
  if (volume != themeSourceVolume_) {
    themeSourceVolume_ = volume;
    mixer_->SetVolume(themeSource_, volume);
  }
}

}  // namespace volley
