// NetworkSettings: match timing and the cloud save's patience, of the game settings.
#pragma once

namespace volley {

// Neither match value limits a match: gameTime is copied into a timer nothing counts down, and
// nothing reads waitForPlayersTime.
struct NetworkSettings {
  float waitForPlayersTime = 10.0f;  // seconds
  float gameTime = 120.0f;           // seconds
  // Seconds a cloud save may wait for the backend's answer before it counts as failed and the
  // save throttle goes on (local saves never wait for the cloud). A mobile connection that has
  // not answered in half a minute is not going to.
  float cloudSaveTimeoutSeconds = 30.0f;
};

}  // namespace volley
