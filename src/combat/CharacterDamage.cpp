// Character: hits, damage, death, kill credit, second life, giving up, bumping and the
// finished-game report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "catalogues/ArenaData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/QuestType.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/HealthsItemsManager.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/InGameLeaderboard.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

// Turns hits into lost health and carries out what follows. ApplyHit looks up the target and hands
// the hit to its ApplyDamage, which scales the damage, lowers health and, at zero, runs myDeath
// before scheduling the kill credit and raising onDead. For the player, myDeath either revives,
// ends the match or opens the second-life offer, whose answer arrives in AdsForLife. The health
// and second-life marks in perksProgress, together with suicied and adsForLifeType, link these
// steps.
bool (*Character::IsVideoReady)() = &MatchServices::IsRewardedVideoReady;

namespace {

// Normalised on the ground plane; a vector not longer than 0.00001 gives zero.
glm::vec3 planarDirection(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  // Dividing by a zero length would give NaN, which bump would then store as a velocity.
  return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// Ends the player's match: after 1 s the lobby loads and then shows the rewards.
void endMatchAfterASecond(bool setPlace) {
  Core::WaitBefore(1.0f, [setPlace] {
    // Match is read when the second is over, not when the wait starts, so Me and Mode are tested
    // here. The place is stored before the lobby starts to load.
    if (setPlace && GameCore::Match.Me && GameCore::Match.Mode)
      GameCore::SetBattleRoyalePlace(GameCore::Match.Me->viewID, GameCore::Match.Mode->LeftPlayers);
    GameCore::WorldProgress.reset();
    GameCore::WorldStats.reset();
    Core::LoadLobbyScene([] { MatchServices::SetUiState(MatchUiState::GameRewards); });
  });
}

// Gives a punch's effect back to its pool after `seconds`, unless it is gone by then. A routine of
// its own rather than Core::WaitBefore: a lambda holding the weak handle would not fit
// std::function's inline room, and bumps happen all match long.
engine::Routine returnToPoolAfter(float seconds, engine::ObjectRef effect) {
  co_await engine::WaitSeconds{seconds};
  if (engine::GameObject* obj = effect.get()) Core::ReturnToPool(*obj);
}

}  // namespace

// --- hits and damage

void Character::ApplyHit(int toCharViewId, const Hit& hit) {
  Character* target = GameCore::GetPlayer(toCharViewId);
  if (!target) {
    engine::Log::error("RpcApplyHit view not found " + std::to_string(toCharViewId));
    return;
  }
  if (isMine()) MatchServices::QuestTrigger(QuestType::q_make_n_hits, 1);
  // The caller's hit is const, so a copy takes the new source, which decides the reduction factor
  // in ApplyDamage.
  Hit weaponHit = hit;
  weaponHit.source = DamageSource::Weapon;
  target->ApplyDamage(weaponHit, this);
  GameCore::AddHit(viewID);
}

namespace {

// The kill is counted a moment after the death, as Core::WaitBefore would; a routine of its own
// holds the weak handle in its pooled frame, where a std::function would allocate for it.
engine::Routine countKillSoon(engine::Ref<Character> victim, int killerId) {
  co_await engine::WaitSeconds{0.01f};
  // The killer travels as an id and is looked up again after the wait, so no pointer to it has to
  // stay valid.
  if (Character* c = victim.get()) c->RpcCountKillFor(killerId, false);
}

}  // namespace

void Character::ApplyDamage(const Hit& hit, Character* from) {
  int64_t damage = hit.damage;
  const bool isCritical = hit.critical;
  const bool poisonAttack = hit.poison;
  const bool candyPoisonAttack = hit.candyPoison;
  const DamageSource damageSource = hit.source;
  // Only the giving-up damage reaches a dead fighter (or one on the island).
  if ((isDead() || isCharOnIsland) && !(suicied && damageSource == DamageSource::Suicide)) return;

  float factor = 1.0f;
  switch (damageSource) {
    case DamageSource::Weapon:
      factor = weaponDamageReductionFactor;
      break;
    case DamageSource::Trap:
      factor = trapsDamageReductionFactor;
      break;
    case DamageSource::Poison:
      factor = poisonDamageReductionFactor;
      break;
    case DamageSource::Punch:
      factor = punchDamageReductionFactor;
      break;
    case DamageSource::Suicide:
      break;
  }
  // The fraction is dropped: 25 damage at factor 0.5 gives 12.5, stored as 12. Giving up skips the
  // trip through float, so its damage still equals the health exactly, however large.
  if (damageSource != DamageSource::Suicide) damage = static_cast<int64_t>(static_cast<float>(damage) * factor);

  const bool fromOther = from && from != this;
  // The amount credited is after reduction but before health stops at zero: a 50-point hit on a
  // fighter with 30 health credits 50.
  if (fromOther) GameCore::AddDamage(from->viewID, damage);
  const glm::vec3 p = position();
  MatchServices::ShowDamage(damage, isCritical, p);
  if (cloudParticles) cloudParticles->Emit(5);

  // Health never goes below zero here, which is why the tests below can compare with exactly 0.
  perksProgress->health = std::max<int64_t>(0, perksProgress->health - damage);
  if (Core::GameSettings) MatchServices::PlayClipAt(Core::GameSettings->Audio.HitSound(), p);

  if (from && !from->isBot()) {
    // Poison is kept out of the long-shot test and has its own quest instead, which advances only
    // when this damage brings health to zero.
    if (damageSource != DamageSource::Poison) {
      if (IsLongShot(from->position(), p)) {
        MatchServices::ShowEffect(EffectType::Bullseye);
        MatchServices::QuestTrigger(QuestType::q_get_n_bullseye, 1);
      }
    } else if (perksProgress->health == 0) {
      MatchServices::QuestTrigger(QuestType::q_kill_by_poison, 1);
    }
  }
  raiseHealthChanged();

  if (perksProgress->health == 0) {
    myDeath();
    // Damage from nobody or from the fighter itself brings no kill credit. onDead is raised
    // without waiting for the delayed count, so its listeners run before onKill.
    if (fromOther) {
      Core::StartRoutineGlobal(countKillSoon(ref(), from->viewID));
    }
    if (!onDead.empty()) onDead.raise(this);
    return;
  }
  // Reached only by survivors, so a fatal hit starts no poison. The strength comes from the
  // attacker's perk, cut to a whole number, and is 0 without an attacker.
  const int bulletPoison = from ? static_cast<int>(from->perksProgress->GetPerkValue(PerkType::BulletPoison)) : 0;
  if (poisonAttack) {
    poisonDamage = bulletPoison;
    poisonTimer = timeBeforePoison;
    poisonAttacker = from ? from->ref() : engine::Ref<Character>();
  }
  if (candyPoisonAttack) {
    // A perk value of 10 gives 60, and a hit from nobody still gives 50. A new dose replaces the
    // damage, timer and attacker of the previous one.
    candyPoisonDamage = bulletPoison + 50;
    candyPoisonTimer = timeBeforePoison;
    candyPoisonAttacker = from ? from->ref() : engine::Ref<Character>();
  }
}

bool Character::IsLongShot(const glm::vec3& from, const glm::vec3& to) {
  return !Utils::CheckPlanarDistance(from, to, 7.0f);
}

// --- death

void Character::myDeath() {
  if (isMine() && GameCore::TargetGameMode == GameMode::Arena)
    MatchServices::SendDeathEvent(GameCore::CurrentArenaData ? GameCore::CurrentArenaData->id : 0);
  if (GameCore::CurrentArenaData && engine::Random::value() < GameCore::CurrentArenaData->healDropChance &&
      GameCore::Match.Healths)
    GameCore::Match.Healths->SpawnHealthItem(position() + glm::vec3(0.0f, 1.0f, 0.0f), 1);
  if (rotationWeapon) rotationWeapon->ResetWeapon();

  // Applies with 0 or 1 kills. Returning here leaves the collider, body and skin as they were, and
  // no second-life offer opens.
  if (isMine() && Core::FirstLaunch && Kills < 2) {
    // The guided game forgives: the player is back at full health a moment later.
    engine::Ref<Character> self = ref();
    // The weak handle covers a fighter destroyed during the wait. Health is refilled before the
    // spawn.
    Core::WaitBefore(0.1f, [self] {
      Character* c = self.get();
      if (!c) return;
      c->perksProgress->health = c->perksProgress->maxHealth;
      c->SpawnRandom(false);
    });
    return;
  }

  if (skin) skin->SetDeath(true);
  if (col) col->setEnabled(false);
  if (rb) {
    rb->setIsKinematic(true);
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(0.0f);
  }
  if (skin) skin->DestroyBullets();
  // Bots are finished here; the rest decides how the player's match goes on.
  if (isBot()) return;

  MatchServices::PlayInterfaceSound("Death");
  if (suicied) {
    RoomConnection::GameEnded = true;
    GameCore::WorldProgress.reset();
    GameCore::WorldStats.reset();
    endMatchAfterASecond(false);
    return;
  }
  const GameMode mode = GameCore::Match.Mode ? GameCore::Match.Mode->Type() : GameCore::TargetGameMode;
  // Without a mode object the count is 0, so battle royale and arena cannot offer a video, while
  // IO still can. Otherwise those two need at least 5 fighters left.
  const int left = GameCore::Match.Mode ? GameCore::Match.Mode->LeftPlayers : 0;
  const bool modeAllowsAds =
      mode == GameMode::IO || ((mode == GameMode::BattleRoyale || mode == GameMode::Arena) && left > 4);
  // The advertising service is asked only once the mode and the unused video life allow it. When
  // any test fails, the offer still opens, for hard money.
  const bool ads = modeAllowsAds && !perksProgress->adsRespawnTaken && IsVideoReady && IsVideoReady();
  adsForLifeType = ads ? LifeOfferType::Ads : LifeOfferType::HardMoney;
  meWaitingForAdsLife = true;
  MatchServices::ShowLifeForAds(*this, adsForLifeType, perksProgress->hardRespawnsTaken);
}

// Runs on the victim. If the killer is no longer registered, nothing is counted, not even the
// death. onKill comes after both fighters' counts, so its listeners run once those calls are done.
void Character::RpcCountKillFor(int killerViewId, bool /*isCriticalDamage*/) {
  Character* killer = GameCore::GetPlayer(killerViewId);
  if (!killer) return;
  killer->addKill(true);
  killer->AddKillExp(perksProgress->gameLevel, false);
  addDeath();
  if (!onKill.empty()) onKill.raise(killer, this);
  if (killer->isMine()) MatchServices::LevelProgressEmit(10, position());
}

// --- second life and giving up

void Character::AdsForLife(bool success) {
  if (adsForLifeType == LifeOfferType::HardMoney) ++perksProgress->hardRespawnsTaken;
  meWaitingForAdsLife = false;
  if (!GameCore::Match.Mode) return;
  if (success) {
    // Set after either kind of second life, so later deaths on this perk record are offered hard
    // money only.
    perksProgress->adsRespawnTaken = true;
    perksProgress->health = perksProgress->maxHealth;
    raiseHealthChanged();
    SpawnRandom(false);
    GameCore::Match.Mode->AddFakePlayerLeft();
    if (respawnParticle) respawnParticle->Play();
    return;
  }
  // The report reads the match statistics, so it goes out before the delayed ending resets the
  // world data and loads the lobby.
  sendFinishGameAnalytics();
  RoomConnection::GameEnded = true;
  endMatchAfterASecond(true);
}

void Character::Suicide() {
  // Must be set first: ApplyDamage lets this damage reach a dead fighter only when the flag is up,
  // and myDeath uses it to end the match without an offer. With health already 0 the damage is 0,
  // yet myDeath still runs.
  suicied = true;
  ApplyDamage(Hit{.damage = perksProgress->health, .source = DamageSource::Suicide}, this);
}

// --- bumping

void Character::bump(Character& other) {
  if (&other == this || isDead() || other.isDead()) return;
  const glm::vec3 own = position();
  const glm::vec3 theirs = other.position();
  const glm::vec3 m = (own + theirs) * 0.5f;
  // Both fighters are pushed away from their midpoint. At x = 0 and x = 2 the midpoint is 1, so
  // with force 10 they get -10 and +10 along x. On the same ground spot both get zero.
  collisionVelocity = planarDirection(own - m) * collisionForce;
  other.collisionVelocity = planarDirection(theirs - m) * other.collisionForce;

  // The push needs no perk; the damage, sound and effect below do.
  if (perksProgress->GetPerkLevel(PerkType::Punch) <= 0) return;
  ApplyHit(other.viewID,
           Hit{.damage = static_cast<int64_t>(static_cast<int>(perksProgress->GetPerkValue(PerkType::Punch)))});
  if (!Core::GameSettings) return;
  if (const std::string& clip = Core::GameSettings->Audio.PunchSound(); !clip.empty())
    MatchServices::PlayClipAt(clip, theirs);
  const std::string& effect = Core::GameSettings->Templates.GetPunchEffect();
  if (effect.empty()) return;
  engine::GameObject* fx = Core::GetFromPool(effect);
  if (!fx) return;
  fx->transform().setPosition(theirs);
  Core::StartRoutineGlobal(returnToPoolAfter(2.0f, fx->ref()));
}

// --- the finished-game report

void Character::sendFinishGameAnalytics() {
  // Either lookup may find nothing, as may the leaderboard; the report then carries zeros in those
  // places.
  const CharacterStats* stats = GameCore::MinePlayerStats ? GameCore::MinePlayerStats : GameCore::StatsOf(viewID);
  const InGameLeaderboard* board = engine::Engine::current().findObjectOfType<InGameLeaderboard>();
  // The loadout part is the same as the start report's: weapon, skin, matches, then the slots.
  const std::vector<std::string> start = RoomConnection::BattleStartValues();
  std::vector<std::string> v;
  v.reserve(17);
  v.push_back(GameModeName(GameCore::TargetGameMode));
  v.push_back(Core::IsLastRequestedGameOnline ? "True" : "False");
  v.push_back(std::to_string(stats ? stats->Level : 0));
  v.push_back(std::to_string(board ? board->PlayerPlace : 0));
  v.push_back(std::to_string(stats ? stats->Kills : 0));
  // In the default rounding mode, halves go to the even second: 62.5 is sent as 62 and 63.5 as 64.
  v.push_back(std::to_string(static_cast<int64_t>(std::nearbyint(stats ? stats->GameTime : 0.0f))));
  // The first two start values are skipped, and the rest follow the six written above. With 13
  // start values that makes 6 + 11 = 17, the room reserved.
  for (size_t i = 2; i < start.size(); ++i) v.push_back(start[i]);
  MatchServices::SendEvent("player_battle_finish", v.data(), static_cast<int>(v.size()));
}

}  // namespace volley
