// LastStandingMode: the running-match set-up and the end-check clock of the ring modes.
#include "match/LastStandingMode.h"

#include "combat/Character.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/MatchServices.h"
#include "platform/engine/Time.h"

namespace volley {

namespace {

// The match runs and the local player is in it, off the rest island.
bool matchRunning() {
  if (!GameCore::Match.States || GameCore::Match.States->state != GameState::Game) return false;
  return GameCore::Match.Me && !GameCore::Match.Me->isCharOnIsland;
}

}  // namespace

void LastStandingMode::ShowNumbers(int alive) {
  MatchServices::UpdateBattleRoyaleNumbers(alive, GameCore::MinePlayerStats ? GameCore::MinePlayerStats->Kills : 0);
}

void LastStandingMode::update() {
  if (!matchRunning()) return;
  if (!inited) {
    if (BattleRoyaleRing* r = sceneRing()) r->Show(true);
    ShowNumbers(shownAlive());
    for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom)
      if (Character* c = ref.get()) c->onDead.add(this, &LastStandingMode::fighterDead);
    inited = true;
  }
  if (gameFinished) return;
  updateArenaFinishTimer += engine::Time::deltaTime();
  if (updateArenaFinishTimer > EndCheckPeriod) {
    updateArenaFinishTimer = 0.0f;
    endCheck();
  }
}

void LastStandingMode::onDestroy() {
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom)
    if (Character* c = ref.get()) c->onDead.remove(this, &LastStandingMode::fighterDead);
}

}  // namespace volley
