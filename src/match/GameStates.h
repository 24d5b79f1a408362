// GameStates: the three states every match goes through (created, waiting, running).
#pragma once

#include "match/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace volley {

// Sits on the "GameCore" object beside the registry. None → (first initialised frame) Waiting →
// (waiting time used up) Game; Game lasts until the scene is replaced. Fighters move, count time
// and take poison, and the modes check their end, only in Game.
class GameStates : public engine::Component {
 public:
  bool initialized = false;  // half a second after the match scene started
  GameState state = GameState::None;
  float waitingTime = 0.0f;  // seconds left in Waiting; 0, so Waiting lasts one frame
  bool battleRoyaleCountdownInited = false;
  // Bots asked of the roster when the match left None (0 with DebugWithoutBots or online).
  int botsRequested = 0;

  // Waiting: clears the countdown flag, switches the UI to the in-match state and, with `spawn`,
  // gives the local player its first spawn.
  void setState(GameState newState, bool spawn);

  // How many bots a match of the target mode starts with: BotsNumberBattleRoyale for Battle
  // Royale, else BotsNumberTutorial on a first launch and BotsNumber otherwise; 0 with
  // DebugWithoutBots or without the game settings.
  static int BotsNumberForMatch();

  void start() override;
  void update() override;

 private:
  engine::Routine initAfterHalfASecond();
  void leaveNone();
  void countDownWaiting(float dt);
};

}  // namespace volley
