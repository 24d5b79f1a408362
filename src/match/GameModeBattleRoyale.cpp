// GameModeBattleRoyale: the ring's set-up, deaths, the end checks and the finish.
#include "match/GameModeBattleRoyale.h"

#include "combat/Character.h"
#include "core/Core.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace volley {

engine::Ref<BattleRoyaleRing> GameModeBattleRoyale::ring;

// --- shared with the Arena mode -----------------------------------------------------------------

int GameModeBattleRoyale::AlivePlayersNumber() {
  int alive = 0;
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom)
    if (const Character* c = ref.get(); c && !c->isDead()) ++alive;
  return alive;
}

BattleRoyaleRing* GameModeBattleRoyale::FindAndInitRing() {
  BattleRoyaleRing* found = engine::Engine::current().findObjectOfType<BattleRoyaleRing>();
  if (!found) {
    // A map may go without a ring: the match then has no ring poison and no ring tests.
    engine::Log::info("The map has no BattleRoyaleRing");
    return nullptr;
  }
  found->Init();
  found->Show(false);
  return found;
}

void GameModeBattleRoyale::PlayVictoryForAlive() {
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom)
    if (Character* c = ref.get(); c && !c->isDead()) c->SetVictory(true);
}

bool GameModeBattleRoyale::MeAlive() { return GameCore::Match.Me && !GameCore::Match.Me->isDead(); }

// --- this mode ----------------------------------------------------------------------------------

void GameModeBattleRoyale::OnCreate() {
  GameModeBase::OnCreate();
  BattleRoyaleRing* r = FindAndInitRing();
  ring = r ? r->gameObject().getComponentRef<BattleRoyaleRing>() : engine::Ref<BattleRoyaleRing>();
  MatchServices::UpdateBattleRoyaleNumbers(0, 0);
  LeftPlayers = 11;
}

std::optional<RingArea> GameModeBattleRoyale::Ring() const {
  if (const BattleRoyaleRing* r = ring.get()) return r->Area();
  return std::nullopt;
}

BattleRoyaleRing* GameModeBattleRoyale::sceneRing() const { return ring.get(); }

void GameModeBattleRoyale::onCharacterDead(Character*) {
  const int alive = AlivePlayersNumber();
  ShowNumbers(alive);
  // The place of the fighter that just died.
  LeftPlayers = alive + 1;
}

void GameModeBattleRoyale::endCheck() {
  if (AlivePlayersNumber() >= 2) {
    finishCounter = 0;
    return;
  }
  finishCounter += 1;
  if (!(finishCounter > FinishChecksPlayerDead || (finishCounter > 1 && MeAlive()))) return;
  PlayVictoryForAlive();
  finish();
}

void GameModeBattleRoyale::finish() {
  gameFinished = true;
  PlayVictoryForAlive();
  Character* me = GameCore::Match.Me;
  if (!me) return;
  if (me->isDead()) {
    // The player's own death flow (second-life offer, then the results) ends the match.
    GameCore::SetBattleRoyalePlace(me->viewID, AlivePlayersNumber() + 1);
    return;
  }
  GameCore::SetBattleRoyalePlace(me->viewID, 1);
  RoomConnection::GameEnded = true;
  Core::WaitBefore(2.0f, [] { Core::LoadLobbyScene([] { MatchServices::SetUiState(MatchUiState::GameRewards); }); });
}

}  // namespace volley
