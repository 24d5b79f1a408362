// GameStates: the match-state machine's routine and per-frame steps.
#include "match/GameStates.h"

#include "catalogues/GameSettings.h"
#include "combat/Character.h"
#include "combat/WeaponEffectPivot.h"
#include "core/Core.h"
#include "match/BotsManager.h"
#include "match/GameCore.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "platform/engine/Time.h"

namespace volley {

namespace {

// One bot asked of the roster; the bot object spawns itself on its own next frame. Skipped while
// the match has no roster.
void spawnBot() {
  if (GameCore::Match.Bots) GameCore::Match.Bots->SpawnBot();
}

bool meOffIsland() { return GameCore::Match.Me && !GameCore::Match.Me->isCharOnIsland; }

}  // namespace

// The order of the tests matters: Battle Royale is asked before the first launch, so a first
// launch in that mode still gets the Battle Royale number. Missing settings give 0 bots.
int GameStates::BotsNumberForMatch() {
  const GameSettings* settings = Core::GameSettings;
  if (!settings || settings->DebugWithoutBots) return 0;
  if (GameCore::TargetGameMode == GameMode::BattleRoyale) return settings->Bots.BotsNumberBattleRoyale;
  return Core::FirstLaunch ? settings->Bots.BotsNumberTutorial : settings->Bots.BotsNumber;
}

// Only Waiting has entry work: it re-arms the countdown, shows the match screen and can spawn the
// local player.
void GameStates::setState(GameState newState, bool spawn) {
  state = newState;
  if (newState != GameState::Waiting) return;
  battleRoyaleCountdownInited = false;
  MatchServices::SetUiState(MatchUiState::Game);
  if (spawn && GameCore::Match.Me) GameCore::Match.Me->SpawnRandom(true);
}

void GameStates::start() { startRoutine(initAfterHalfASecond()); }

// update() does nothing until this half second has passed, so neither spawns nor the countdown
// start earlier.
engine::Routine GameStates::initAfterHalfASecond() {
  co_await engine::WaitSeconds{0.5f};
  initialized = true;
}

void GameStates::update() {
  if (!initialized) return;
  switch (state) {
    case GameState::None:
      leaveNone();
      break;
    case GameState::Waiting:
      countDownWaiting(engine::Time::deltaTime());
      break;
    case GameState::Game:
      break;
  }
}

void GameStates::leaveNone() {
  // The state changes first, so this step runs once per match and the local player is spawned
  // ahead of the bots.
  setState(GameState::Waiting, true);
  if (!RoomConnection::ONLINE_MODE) {
    const int bots = BotsNumberForMatch();
    // Warmed before the first bot is requested, for one more than the bots: 10 bots give 11.
    WeaponEffectPivot::WarmLevelEffects(bots + 1);
    for (int i = 0; i < bots; ++i) {
      ++botsRequested;
      spawnBot();
    }
  }
  if (GameCore::TargetGameMode == GameMode::BattleRoyale && meOffIsland()) MatchServices::BattleRoyaleWait();
}

void GameStates::countDownWaiting(float dt) {
  waitingTime -= dt;
  if (waitingTime <= 2.5f && !battleRoyaleCountdownInited && GameCore::TargetGameMode == GameMode::BattleRoyale) {
    // Set even if the player is on the island, so the announcement gets one chance, on the first
    // frame at or below 2.5 seconds.
    battleRoyaleCountdownInited = true;
    if (meOffIsland()) MatchServices::BattleRoyaleCountDown();
  }
  if (waitingTime <= 0.0f) state = GameState::Game;
}

}  // namespace volley
