// NetworkSettings: match timing of the game settings.
#pragma once

namespace volley {

// Neither value limits a match: gameTime is copied into a timer nothing counts down, and
// nothing reads waitForPlayersTime.
struct NetworkSettings {
  float waitForPlayersTime = 10.0f;  // seconds
  float gameTime = 120.0f;           // seconds
};

}  // namespace volley
