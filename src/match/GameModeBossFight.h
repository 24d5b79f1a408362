// GameModeBossFight: the fourth mode; no rules of its own, only its type.
#pragma once

#include "match/GameModeBase.h"

namespace volley {

// A common match: bots do not respawn, no ring, no end check; it ends only through the local
// player's own end (giving up or dying without a second life).
class GameModeBossFight : public GameModeBase {
 public:
  GameMode Type() const override { return GameMode::BossFight; }
};

}  // namespace volley
