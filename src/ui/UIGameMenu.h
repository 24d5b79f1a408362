// UIGameMenu: the in-match pause menu: settings, leaving the match, continuing.
#pragma once

#include "ui/UIBase.h"

namespace volley {

// Children "panel/btnSettings", "panel/btnQuit", "panel/btnContinue" and "background".
class UIGameMenu : public UIBase {
 public:
  UIGameMenu() { animType = AnimationType::Popup; }
  void Init() override;
  // Asks "leave_game_confirm"; yes hides the menu and the player's fighter gives up (its death
  // ends the match the normal way).
  void OnQuit();
};

}  // namespace volley
