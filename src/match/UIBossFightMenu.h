// UIBossFightMenu: the Boss Fight mode's small menu; its play button starts the match.
#pragma once

namespace volley {

// Hidden at creation; shown by the lobby's mode chooser.
class UIBossFightMenu {
 public:
  bool visible = false;

  void Show() { visible = true; }
  void Hide() { visible = false; }
  // btnPlay: the next match is a Boss Fight, started the way the lobby starts one.
  void OnPlayClicked();
};

}  // namespace volley
