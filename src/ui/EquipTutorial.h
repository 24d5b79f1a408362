// EquipTutorial: the equipment tutorial's flag and the lobby's steps of it, a component of the UI root.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// The guided path shop → first chest → equipment screen → equip, for a new player after an arena
// match. The currency bar, the daily bonus, the lobby's popups and hands, the shop and the
// equipment screens read the flag; equipping from the item card clears it.
class EquipTutorial : public engine::Component {
 public:
  bool IsActive = false;  // in memory only: a restart of the application drops it

  // With a first-kind key held and no first-kind chest ever opened: the tutorial runs and the
  // lobby darkens except the shop button.
  void TriggerLobbyAfterGameResult();
  // Back from the shop: once a first-kind chest has been opened the lobby points at the
  // equipment button; otherwise the shop step again.
  void TriggerLobbyAfterChestTutorial();

  // The arena results' call after going home (UIOutlets::EquipTutorialAfterGameResult).
  void awake() override;
  void onDestroy() override;

  // The start condition of the tutorial on the profile (Core::Player).
  static bool KeyAndNoChestYet();
  static bool FirstChestOpened();
};

}  // namespace volley
