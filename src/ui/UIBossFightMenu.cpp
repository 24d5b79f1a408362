// UIBossFightMenu: the play button.
#include "ui/UIBossFightMenu.h"

#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Log.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UIWidgets.h"

namespace volley {

// Starts a boss-fight match through the lobby, at most once per opening: Show clears the latch
// that OnPlay sets.
void UIBossFightMenu::Init() {
  btnPlay = WireButton(gameObject(), "btnPlay", [this] { OnPlay(); });
}

void UIBossFightMenu::Show() {
  const bool wasActive = Active;
  UIBase::Show();
  // A repeated Show on an open menu keeps the latch.
  if (!wasActive) started = false;
}

void UIBossFightMenu::OnPlay() {
  if (started) return;
  UILobby* lobby = Core::UI ? Core::UI->lobby : nullptr;
  if (!lobby) {
    engine::Log::warning("UIBossFightMenu: no lobby to start the match from");
    return;
  }
  // Set only once a lobby is found, so a failed tap can be repeated.
  started = true;
  GameCore::TargetGameMode = GameMode::BossFight;
  lobby->StartTheGame(false, false);
}

}  // namespace volley
