// RoomConnection: opens and closes the room of one match; every match is played on the device.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley {

// Created once by start-up into Core::Connection and kept for the process. Joining the room
// spawns the local player and starts the match; leaving it ends the match and goes to the lobby.
class RoomConnection : public engine::Component {
 public:
  static bool ONLINE_MODE;      // false for the whole run: matches are filled with bots
  static bool GameEnded;        // the current match is over; cleared when a room is joined
  static bool ForceDisconnect;  // the player backed out of the connecting screen: drop the join

  bool Connected = false;  // nothing sets it after creation

  // Called once the match scene has loaded: logs, clears ForceDisconnect, then joins (a join
  // that finds ForceDisconnect set does nothing).
  void JoinRoom();
  // Ends the match if it has not ended yet: with a local player it pays the results screen in
  // the lobby; without one it only goes back to the lobby.
  void LeftRoom();

  // The values of "player_battle_start", in the event's order: game_mode, online_mode, weapon,
  // skin, battle_count, armor, ring1, ring2, weapon_level, skin_level, armor_level, ring1_level,
  // ring2_level.
  static std::vector<std::string> BattleStartValues();

 private:
  void onJoinedRoom();
};

}  // namespace volley
