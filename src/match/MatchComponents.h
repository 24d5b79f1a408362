// MatchComponents: makes the match components nameable in scene files.
#pragma once

namespace volley {

// Registers the match registry, the match states, spawn points, waypoints, the leaderboard, the
// room's small screens and the arena markers. Safe to call again.
void RegisterMatchComponents();

}  // namespace volley
