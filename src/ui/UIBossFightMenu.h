// UIBossFightMenu: the Boss Fight mode's small menu; its play button starts the match.
#pragma once

#include "ui/UIStateScreen.h"

namespace volley::engine {
class Button;
}

namespace volley {

// Shown in UIState::BossFightMenu (the mode chooser's boss-fight button). Child: "btnPlay".
class UIBossFightMenu : public UIStateScreen {
 public:
  engine::Button* btnPlay = nullptr;
  bool started = false;  // one start per opening: a second tap within the start's delay is ignored

  UIBossFightMenu() { AddState(UIState::BossFightMenu); }
  void Init() override;
  void Show() override;
  // The next match is a Boss Fight, started offline the way the lobby starts one.
  void OnPlay();
};

}  // namespace volley
