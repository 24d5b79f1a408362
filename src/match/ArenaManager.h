// ArenaManager: the arena being played and its world, taken when the match is created.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

struct ArenaData;
struct WorldData;

// Added to the registry's object at every match creation (GameCore::Match.ArenaManager). Both records
// point into the catalogue, which lives for the process.
class ArenaManager : public engine::Component {
 public:
  const ArenaData* arenaData = nullptr;  // GameCore::CurrentArenaData at creation; may be null
  const WorldData* worldData = nullptr;  // the world holding arenaData; set only in the Arena mode

  // Takes the current arena and, in the Arena mode, its world (null when the catalogue does
  // not know the arena in the player's league).
  void Init();

  // Fighters the arena is played with (its targetBotsNumber); 0 without an arena.
  int TargetBotsNumber() const;
  // The arena's position in its world (−1 when unknown) and the number of arenas in that world.
  int ArenaIndex() const;
  int ArenasInWorld() const;
};

}  // namespace volley
