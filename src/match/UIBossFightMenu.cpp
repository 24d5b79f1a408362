// UIBossFightMenu: the play button.
#include "match/UIBossFightMenu.h"

#include "match/GameCore.h"
#include "match/MatchServices.h"

namespace volley {

void UIBossFightMenu::OnPlayClicked() {
  GameCore::TargetGameMode = GameMode::BossFight;
  MatchServices::StartTheGame();
}

}  // namespace volley
