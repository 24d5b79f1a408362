// EquipTutorial: the lobby's steps.
#include "ui/EquipTutorial.h"

#include "core/Core.h"
#include "profile/PlayerData.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UIOutlets.h"

namespace volley {

namespace {

UILobby* lobby() { return Core::UI ? Core::UI->lobby : nullptr; }

}  // namespace

bool EquipTutorial::KeyAndNoChestYet() {
  if (!Core::Player) return false;
  PlayerBalanceNew& balance = Core::Player->NewBalance();
  return balance.Key1() > 0 && balance.Stats().Chest1Opened() == 0;
}

bool EquipTutorial::FirstChestOpened() { return Core::Player && Core::Player->NewBalance().Stats().Chest1Opened() > 0; }

void EquipTutorial::awake() {
  UIOutlets::EquipTutorialAfterGameResult = [self = gameObject().getComponentRef<EquipTutorial>()] {
    if (EquipTutorial* t = self.get()) t->TriggerLobbyAfterGameResult();
  };
}

void EquipTutorial::onDestroy() { UIOutlets::EquipTutorialAfterGameResult = nullptr; }

void EquipTutorial::TriggerLobbyAfterGameResult() {
  if (!KeyAndNoChestYet()) return;
  IsActive = true;
  if (UILobby* l = lobby()) l->SetTutorialOverlayShop();
}

void EquipTutorial::TriggerLobbyAfterChestTutorial() {
  if (FirstChestOpened()) {
    if (UILobby* l = lobby()) l->SetTutorialOverlayEquip();
    return;
  }
  // Without a key left to open the first chest the path cannot go on: it ends rather than leave
  // the lobby without popups and the currency bar without effect for the rest of the run.
  if (!KeyAndNoChestYet()) {
    IsActive = false;
    return;
  }
  TriggerLobbyAfterGameResult();
}

}  // namespace volley
