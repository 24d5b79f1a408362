// UIGameModes: the buttons, the lock and the online toggle.
#include "ui/UIGameModes.h"

#include <string>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Offers the match modes and starts the chosen one through the lobby. IO and Battle Royale go
// through startMode, which sets the target mode and hands the stored online choice to the lobby;
// the boss fight and the campaign only switch the UI state. The `started` flag, cleared when the
// screen opens, lets one start or boss menu through per opening. The online choice lives in
// PlayerPrefs, and the toggle only mirrors it.
int unlockLevel() { return Core::GameData ? Core::GameData->Gameplay.battleRoyaleModeUnlockLevel : 0; }
int profileLevel() { return Core::Player ? Core::Player->NewBalance().lv : 0; }

}  // namespace

// Closed storage counts as offline, and so does a stored value other than 1.
bool UIGameModes::StoredOnline() {
  return storage::PlayerPrefs::IsOpen() && storage::PlayerPrefs::GetInt(OnlineKey, 0) == 1;
}

void UIGameModes::Init() {
  engine::GameObject& obj = gameObject();
  btnIO = WireButton(obj, "btnIO", [this] { OnIO(); });
  btnBattleRoyale = WireButton(obj, "btnBattleRoyale", [this] { OnBattleRoyale(); });
  btnBossFight = WireButton(obj, "btnBossFight", [this] { OnBossFight(); });
  btnCampaign = WireButton(obj, "btnCampaign", [this] { OnCampaign(); });
  battleRoyaleLockObject = engine::WidgetTree::Find(obj, "btnBattleRoyale/lock");
  battleRoyaleLockField = WidgetAt<engine::Text>(obj, "btnBattleRoyale/lock/text");
  onlineToggle = WidgetAt<engine::Toggle>(obj, "onlineToggle");
  if (onlineToggle) {
    // The stored value is set silently and before the listener is added; OnToggle is then called
    // directly to colour the labels and set the marker.
    onlineToggle->setIsOnWithoutNotify(StoredOnline());
    onlineToggle->addListener([this](bool on) { OnToggle(on); });
    OnToggle(onlineToggle->isOn());
  }
}

void UIGameModes::Show() {
  // Read before UIBase::Show, to tell an opening from a repeated call. A repeated call must not
  // clear `started`, or a second match could be started.
  const bool wasActive = Active;
  UIBase::Show();
  if (wasActive) return;
  if (onlineToggle) {
    onlineToggle->setIsOnWithoutNotify(StoredOnline());
    OnToggle(onlineToggle->isOn());
  }
  started = false;
  // Both levels count from 0, so an unlock level of 4 is written as 5 on the lock and is met by a
  // profile level of 4.
  const bool unlocked = profileLevel() >= unlockLevel();
  if (btnBattleRoyale) btnBattleRoyale->interactable = unlocked;
  SetText(battleRoyaleLockField, FormatText("{0} {1}", {Tr("game_result_level"), std::to_string(unlockLevel() + 1)}));
  SetShown(battleRoyaleLockObject, !unlocked);
}

void UIGameModes::OnToggle(bool online) {
  engine::GameObject& obj = gameObject();
  if (auto* t = WidgetAt<engine::Text>(obj, "onlineToggle/online")) t->color = online ? toggleOnColor : toggleOffColor;
  if (auto* t = WidgetAt<engine::Text>(obj, "onlineToggle/offline")) t->color = online ? toggleOffColor : toggleOnColor;
  SetShown(engine::WidgetTree::Find(obj, "onlineToggle/on"), online);
  if (storage::PlayerPrefs::IsOpen()) storage::PlayerPrefs::SetInt(OnlineKey, online ? 1 : 0);
}

void UIGameModes::startMode(GameMode mode) {
  if (started) return;
  UILobby* lobby = Core::UI ? Core::UI->lobby : nullptr;
  if (!lobby) {
    engine::Log::warning("UIGameModes: no lobby to start the match from");
    return;
  }
  // Set only once a lobby is found, so a failed attempt leaves the buttons usable. The target mode
  // must be in place before StartTheGame runs.
  started = true;
  GameCore::TargetGameMode = mode;
  lobby->StartTheGame(StoredOnline(), false);
}

void UIGameModes::OnIO() { startMode(GameMode::IO); }

void UIGameModes::OnBattleRoyale() {
  // The button is unclickable below the unlock level; a call from elsewhere is held to it too.
  if (profileLevel() < unlockLevel()) return;
  startMode(GameMode::BattleRoyale);
}

void UIGameModes::OnBossFight() {
  if (started) return;
  started = true;
  if (Core::UI) Core::UI->SetState(UIState::BossFightMenu);
}

void UIGameModes::OnCampaign() {
  if (Core::UI) Core::UI->SetState(UIState::GameWorlds);
}

}  // namespace volley
