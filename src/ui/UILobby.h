// UILobby: the home screen between matches: the buttons to every other screen and the match start.
#pragma once

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
}

namespace volley {

// The buttons are children of the same names. The opening sequence (automatic popups, pointing
// hands, attention markers) and the equipment tutorial's overlays come with the lobby's own work;
// this screen wires every button so that nothing in the lobby is a dead end.
class UILobby : public UIBase {
 public:
  static constexpr float StartDelay = 0.2f;    // seconds between the play tap and the match start
  static constexpr float CloseUpDelay = 0.1f;  // before the weapons and skins close-ups

  engine::Button* btnPlay = nullptr;
  bool lastIsOnline = true;

  void Init() override;
  void Show() override;
  // The play button is unclickable until the match starts StartDelay later.
  void StartTheGame(bool isOnline, bool silent);
  void StartTheGame() { StartTheGame(lastIsOnline, false); }
  void StartTheGameSilent() { StartTheGame(lastIsOnline, true); }
};

}  // namespace volley
