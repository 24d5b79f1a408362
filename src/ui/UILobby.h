// UILobby: the home screen between matches: the buttons to every other screen and the match start.
#pragma once

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
}

namespace volley {

class OffersContainer;

// The buttons are children of the same names. The opening sequence (automatic popups, pointing
// hands, attention markers) and the equipment tutorial's overlays come with the lobby's own work;
// this screen wires every button so that nothing in the lobby is a dead end.
class UILobby : public UIBase {
 public:
  static constexpr float StartDelay = 0.2f;    // seconds between the play tap and the match start
  static constexpr float CloseUpDelay = 0.1f;  // before the weapons and skins close-ups

  engine::Button* btnPlay = nullptr;
  bool lastIsOnline = true;
  OffersContainer* offersContainer = nullptr;  // shop: the child "offersContainer"

  void Init() override;
  void Show() override;
  // The play button is unclickable until the match starts StartDelay later.
  void StartTheGame(bool isOnline, bool silent);
  void StartTheGame() { StartTheGame(lastIsOnline, false); }
  void StartTheGameSilent() { StartTheGame(lastIsOnline, true); }
  // shop: the automatic offer popup of the lobby's opening: only past level 1 and outside the
  // equipment tutorial. True when an offer popped up.
  bool TriggerOfferPopup();
};

}  // namespace volley
