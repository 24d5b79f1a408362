// UIMatchButton: a button that starts a match of one mode, the way the lobby starts one.
#pragma once

#include "match/GameMode.h"
#include "platform/engine/Component.h"

namespace volley {

// On an object with an engine::Button (the mode chooser's and the world list's play buttons).
// A click makes `mode` the next match's mode and starts it through the lobby (UILobby's
// StartTheGame: the play button waits, the match starts 0.2 s later). An arena match plays the
// arena of the running world run, else the first arena of world 1.
class UIMatchButton : public engine::Component {
 public:
  GameMode mode = GameMode::IO;

  void awake() override;
  void OnClick();
};

}  // namespace volley
