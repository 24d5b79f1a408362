// GameCore: the per-match registry. For now only its static face, which the application core reads;
// the per-match registry (fighters, statistics, match services) grows here with the match work.
#pragma once

#include "match/GameMode.h"

namespace volley {

struct ArenaData;

class GameCore {
 public:
  // True while a match scene with its registry exists; the save throttle holds saves back then.
  static bool IsHere;
  // The mode the next match starts in; set by the lobby before StartGame.
  static GameMode TargetGameMode;
  // The arena being played in the Arena mode; a catalogue record, never owned here.
  static const ArenaData* CurrentArenaData;
};

}  // namespace volley
