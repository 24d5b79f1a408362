// UIStateScreen: its states.
#include "ui/UIStateScreen.h"

#include "match/GameCore.h"

namespace volley {

// Passes a state only if its mask bit is set, a non-zero mode mask includes the target mode, and
// the arena exception does not apply.
bool UIStateScreen::ShownIn(UIState s) const {
  if ((states & (uint32_t{1} << static_cast<uint32_t>(s))) == 0) return false;
  if (modes != 0 && (modes & (uint32_t{1} << static_cast<uint32_t>(GameCore::TargetGameMode))) == 0) return false;
  return !exceptArena || GameCore::TargetGameMode != GameMode::Arena;
}

}  // namespace volley
