// UIStateScreen: a screen that presents states the state table gives no main screen of their own.
#pragma once

#include <cstdint>

#include "match/GameMode.h"
#include "ui/UIBase.h"
#include "ui/UIState.h"

namespace volley {

// Shown by UICore::SetState, after the table's rules, exactly in the states of its mask (the
// player card, the mode chooser, the weapons, info, boss-fight and disconnected screens, and the
// plain results screen of the modes other than the arena).
class UIStateScreen : public UIBase {
 public:
  uint32_t states = 0;       // a bit per UIState value
  bool exceptArena = false;  // not after an arena match (the arena has a results screen of its own)
  uint32_t modes = 0;        // a bit per GameMode of the current match; 0: any mode

  void AddState(UIState s) { states |= uint32_t{1} << static_cast<uint32_t>(s); }
  void AddMode(GameMode m) { modes |= uint32_t{1} << static_cast<uint32_t>(m); }
  bool ShownIn(UIState s) const;
};

}  // namespace volley
