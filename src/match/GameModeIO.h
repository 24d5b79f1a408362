// GameModeIO: the free-for-all; no rules of its own beyond the mode base.
#pragma once

#include "match/GameModeBase.h"

namespace volley {

// Bots respawn for as long as the match lasts; the match lasts until the local player gives up
// or dies without taking a second life.
class GameModeIO : public GameModeBase {
 public:
  GameMode Type() const override { return GameMode::IO; }
};

}  // namespace volley
