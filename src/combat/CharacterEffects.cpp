// Character: poisonings, traps, healing, power-ups, bottles, health items and the rest island.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogues/GameSettings.h"
#include "catalogues/QuestType.h"
#include "combat/BonusesSpawner.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "combat/HealthItem.h"
#include "combat/HealthsItemsManager.h"
#include "combat/PowerUp.h"
#include "combat/Trap.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/IslandMarkers.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace volley {

namespace {

// x truncated toward zero, then an odd value moved one further from zero (3 → 4, −3 → −4).
int evenCell(float v) {
  // The remainder takes the sign of the dividend, so -3 % 2 is -1 and the sum moves away from zero
  // on both sides: 3.4 gives 3 and then 4, -3.5 gives -3 and then -4, and 2.7 gives 2 and stays
  // there.
  const int i = static_cast<int>(v);
  return i + i % 2;
}

// Hides the scene object with that tag, if there is one.
void hideLabel(const char* tag) {
  for (engine::GameObject* obj : engine::Engine::current().findGameObjectsWithTag(tag)) obj->setActive(false);
}

void playParticles(engine::ParticleSystem* ps) {
  if (ps) ps->Play();
}

}  // namespace

// --- healing

void Character::addHealth(int number) {
  // The cap applies to the health only. At 950 of 1000, addHealth(100) ends at 1000, yet the quest
  // trigger below still receives the full 100.
  perksProgress->health = std::min(perksProgress->maxHealth, perksProgress->health + number);
  if (isMine()) MatchServices::QuestTrigger(QuestType::q_get_n_lives, number);
  raiseHealthChanged();
}

// Heals by the perk's value, cut to a whole number, each time the counter passes 1. The counter
// restarts at 0, so the time beyond 1 is dropped and not carried into the next round.
void Character::updateHealOverTime(float dt) {
  healOverTimeCounter += dt;
  if (healOverTimeCounter <= 1.0f) return;
  // Reset ahead of the full-health test, so a fighter hurt after a round at full health waits for
  // the next round and gets no stored heal.
  healOverTimeCounter = 0.0f;
  if (perksProgress->health >= perksProgress->maxHealth) return;
  const int n = static_cast<int>(perksProgress->GetPerkValue(PerkType::HealOverTime));
  if (n > 0) addHealth(n);
}

// --- poisonings

void Character::updatePoison(float dt) {
  // A timer at or below zero means no poisoning is running. Because the later steps are skipped
  // from then on, the survival quest below fires once per poisoning, in the call that takes the
  // timer past zero.
  if (poisonTimer <= 0.0f) return;
  poisonTimer -= dt;
  poisonParticlesTimer += dt;
  poisonApplyTimer -= dt;
  if (poisonApplyTimer <= 0.0f) {
    // The fighter's very first tick deals nothing: the counter is never reset.
    if (poisonsApplyed > 0 && !isDead())
      ApplyDamage(Hit{.damage = poisonDamage / 4, .source = DamageSource::Poison}, poisonAttacker.get());
    // Counted even when the tick dealt nothing, which is what lets the following tick deal damage.
    ++poisonsApplyed;
    poisonApplyTimer = poisonStep;
  }
  // Tested after the tick, so a last tick that kills the fighter no longer counts as surviving the
  // poison.
  if (poisonTimer <= 0.0f) {
    if (isMine() && !isDead()) MatchServices::QuestTrigger(QuestType::q_be_alive_after_poison, 1);
  } else if (poisonParticlesTimer > 0.1f) {
    if (poisonParticles) poisonParticles->Emit(1);
    poisonParticlesTimer = 0.0f;
  }
}

// Works as updatePoison does but on its own timers, counter and attacker, so both poisonings can
// run side by side. A tick deals an eighth of the damage by integer division (100 gives 12); only
// poisonStep is shared.
void Character::updateCandyPoison(float dt) {
  if (candyPoisonTimer <= 0.0f) return;
  candyPoisonTimer -= dt;
  candyPoisonParticlesTimer += dt;
  candyPoisonApplyTimer -= dt;
  if (candyPoisonApplyTimer <= 0.0f) {
    if (candyPoisonsApplied > 0 && !isDead())
      ApplyDamage(Hit{.damage = candyPoisonDamage / 8, .source = DamageSource::Poison}, candyPoisonAttacker.get());
    ++candyPoisonsApplied;
    candyPoisonApplyTimer = poisonStep;
  }
  if (candyPoisonTimer <= 0.0f) {
    if (isMine() && !isDead()) MatchServices::QuestTrigger(QuestType::q_be_alive_after_poison, 1);
  } else if (candyPoisonParticlesTimer > 0.1f) {
    if (candyPoisonParticles) candyPoisonParticles->Emit(1);
    candyPoisonParticlesTimer = 0.0f;
  }
}

// Starts a poisoning when the fighter stands outside the ring, in the two modes tested here. It
// only fills in the timer and the damage; updatePoison deals the ticks.
void Character::ringPoison() {
  GameModeBase* mode = GameCore::Match.Mode;
  if (!mode) return;
  const GameMode type = mode->Type();
  if (type != GameMode::BattleRoyale && type != GameMode::Arena) return;
  const std::optional<RingArea> ring = mode->Ring();
  if (!ring || !ring->IsOutside(position())) return;
  if (poisonTimer > 0.0f) return;  // a running poisoning is not replaced
  poisonTimer = timeBeforePoison;
  // With a maximum health of 1000 this is 300, and updatePoison then takes 300 / 4 = 75 per tick.
  poisonDamage = static_cast<int>(static_cast<float>(perksProgress->maxHealth) * 0.3f);
  // The ring has no attacker. Without the reset, its ticks would be credited to whoever poisoned
  // the fighter before.
  poisonAttacker.reset();
}

// --- traps

void Character::applyTrapDamage(float dt) {
  // The timer stands still while no trap is touched. That does no harm, since onTriggerEnter sets
  // it to zero on the next contact.
  if (activeTraps.empty() || isDead()) return;
  applyTrapDamageTimer -= dt;
  if (applyTrapDamageTimer > 0.0f) return;
  // Index loop: a trap that kills may end the fighter's life, never the list.
  for (size_t i = 0; i < activeTraps.size() && !isDead(); ++i) {
    Trap* trap = activeTraps[i].get();
    // The list holds references that can go empty when a trap disappears; onTriggerExit removes
    // such entries.
    if (!trap) continue;
    // The trap's damage is a percentage of the victim's maximum health: 15 against 1000 gives 150.
    // Each trap in the list deals its own hit, so two such traps take two hits of 150 in one
    // round.
    const float amount = static_cast<float>(trap->damage) / 100.0f * static_cast<float>(perksProgress->maxHealth);
    ApplyDamage(Hit{.damage = static_cast<int64_t>(std::nearbyint(amount)), .source = DamageSource::Trap}, nullptr);
  }
  applyTrapDamageTimer = 1.0f;
}

// --- power-ups

void Character::activatePowerUp(PowerUp& powerup) {
  // Keeps at most one entry per type: a repeated pick-up refills the running entry instead of
  // adding a second. With 3 left of a duration of 10 the result is 10, not 13. IsPowerUpActive and
  // GetPowerUpTimeLeft rely on this, as they stop at the first match.
  const PowerUpConfig* config = powerup.currentConfig;
  if (!config) return;
  for (PowerUpActive& active : activePowerUps) {
    if (active.type != config->type) continue;
    active.timeLeft = config->duration;
    active.totalTime = config->duration;
    return;
  }
  activePowerUps.push_back(PowerUpActive{config->type, config->duration, config->duration});
}

bool Character::IsPowerUpActive(PowerUpType type) const {
  return std::any_of(activePowerUps.begin(), activePowerUps.end(),
                     [type](const PowerUpActive& p) { return p.type == type; });
}

float Character::GetPowerUpTimeLeft(PowerUpType type) const {
  // Returns the remaining share, not a time: 3 left of 12 gives 0.25. The test for a zero total
  // avoids a division by zero, and an inactive type gives 0.
  for (const PowerUpActive& p : activePowerUps)
    if (p.type == type) return p.totalTime == 0.0f ? 0.0f : p.timeLeft / p.totalTime;
  return 0.0f;
}

void Character::updatePowerUpTimers(float dt) {
  // Runs from the back, so erasing an entry moves only those already handled and none is skipped.
  for (size_t i = activePowerUps.size(); i-- > 0;) {
    activePowerUps[i].timeLeft -= dt;
    if (activePowerUps[i].timeLeft <= 0.0f)
      activePowerUps.erase(activePowerUps.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The three flags are those last stored by updateRegeneration and updateHasteAndQuad, while the
  // shares are read from the list just trimmed.
  MatchServices::PanelPowerUps(playerUI, isRegenPowerUpActive, GetPowerUpTimeLeft(PowerUpType::Regenerate),
                               isHastePowerUpActive, GetPowerUpTimeLeft(PowerUpType::Haste), isQuadDamagePowerUpActive,
                               GetPowerUpTimeLeft(PowerUpType::QuadDamage));
}

void Character::updateRegeneration(float dt) {
  isRegenPowerUpActive = IsPowerUpActive(PowerUpType::Regenerate);
  // Switched only when the state differs, so a running effect is not activated again on every
  // call.
  if (powerUpRegenerateEffect && powerUpRegenerateEffect->activeSelf() != isRegenPowerUpActive)
    powerUpRegenerateEffect->setActive(isRegenPowerUpActive);
  if (!isRegenPowerUpActive) return;
  timeFromRegeneration += dt;
  // Pulses of 5 health, each once more than 0.3 has built up. Unlike updateHealOverTime it calls
  // addHealth at full health too, where the cap absorbs the gain.
  if (timeFromRegeneration > 0.3f) {
    timeFromRegeneration = 0.0f;
    addHealth(5);
  }
}

void Character::updateHasteAndQuad() {
  isHastePowerUpActive = IsPowerUpActive(PowerUpType::Haste);
  if (powerUpHasteEffect && powerUpHasteEffect->activeSelf() != isHastePowerUpActive)
    powerUpHasteEffect->setActive(isHastePowerUpActive);
  const bool quad = IsPowerUpActive(PowerUpType::QuadDamage);
  // Compares with the flag of the previous call, so the glow is set only when the state changes.
  // The flag must therefore be overwritten after this test, not before it.
  if (quad != isQuadDamagePowerUpActive && skin) skin->SetQuadDamageGlow(quad);
  isQuadDamagePowerUpActive = quad;
}

// --- bottles

bool Character::tryCell(int x, int z, const glm::vec3& p) {
  // The result says whether the cell is within reach, not whether a bottle was there;
  // collectBottles uses it to decide whether to look one ring further.
  if (!Utils::CheckPlanarDistance(glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)), p, 1.0f)) return false;
  collectCell(x, z);
  return true;
}

void Character::collectBottles() {
  if (!GameCore::Match.Bonuses) return;
  const glm::vec3 p = position();
  const int x0 = evenCell(p.x);
  const int z0 = evenCell(p.z);
  // Rings of cells outwards from (x0, z0) until a ring has no cell within reach; a bottle is
  // never further than one ring away, so this ends after two or three rings.
  for (int i = 0;; ++i) {
    bool any = false;
    // Ring i covers the cells (x0 + i, z0 + j) and (x0 + j, z0 + i). From p = (3.4, 0, 2.3) the
    // start is (4, 2), about 0.67 away. In ring 1 only (4, 3) is in reach, about 0.92 away, and
    // ring 2 has none, which ends the loop.
    for (int j = 0; j <= i; ++j) {
      if (tryCell(x0 + i, z0 + j, p)) any = true;
      // In ring 0 both calls would name the same cell, so the second is left out.
      if (i > 0 && tryCell(x0 + j, z0 + i, p)) any = true;
    }
    if (!any) break;
  }
}

void Character::collectCell(int x, int z) {
  // Asked first, because everything below is a reward: a refusal must give neither experience nor
  // a bottle.
  if (!GameCore::Match.Bonuses || !GameCore::Match.Bonuses->TryToGetPoint(x, z)) return;
  AddExp(5);
  GameCore::AddBottle(viewID, 1);
  playParticles(collectParticles);
  // Experience, the bottle count and the particles apply to every fighter that collects; the
  // sound, the pooled effect and the sparks only to the one that is mine.
  if (!isMine()) return;
  MatchServices::PlayInterfaceSound("CollectGem");
  const glm::vec3 p = position();
  if (Core::GameSettings && !Core::GameSettings->Templates.gemPickUpFX.empty())
    if (engine::GameObject* fx = Core::GetFromPool(Core::GameSettings->Templates.gemPickUpFX))
      fx->transform().setPosition(p);
  // The number of sparks is for the eye only.
  MatchServices::LevelProgressEmit(engine::Random::cosmetic().range(1, 3), p);
}

// --- contacts: traps, power-up stands, health items, island markers, other fighters

void Character::onTriggerEnter(physics::Collider& other) {
  if (isDead()) return;
  engine::GameObject& obj = other.gameObject();
  if (other.compareTag("Trap")) {
    if (Trap* trap = obj.getComponent<Trap>()) {
      const bool known = std::any_of(activeTraps.begin(), activeTraps.end(),
                                     [trap](const engine::Ref<Trap>& r) { return r.get() == trap; });
      // A trap is listed once however often it is entered, since applyTrapDamage deals one hit per
      // entry.
      if (!known) activeTraps.push_back(obj.getComponentRef<Trap>());
      // Makes the next applyTrapDamage hit at once instead of waiting out the current round. The
      // timer is shared, so the other traps in the list hit then as well.
      applyTrapDamageTimer = 0.0f;
    }
    return;
  }
  takeIslandMarker(obj);
}

void Character::onTriggerStay(physics::Collider& other) {
  // Handled on stay and not on entry, so a fighter already standing there receives the power-up as
  // soon as the stand becomes ready.
  if (!other.compareTag("PowerUp") || isDead() || !Spawned) return;
  PowerUp* stand = other.gameObject().getComponentInParent<PowerUp>();
  if (!stand || !stand->isReady) return;
  activatePowerUp(*stand);
  stand->PowerUpTaken();
}

void Character::onTriggerExit(physics::Collider& other) {
  // There is no test for death here, so the list is also trimmed for a dead fighter.
  if (!other.compareTag("Trap")) return;
  const Trap* trap = other.gameObject().getComponent<Trap>();
  std::erase_if(activeTraps, [trap](const engine::Ref<Trap>& r) { return !r || r.get() == trap; });
}

void Character::onCollision(physics::Collision& collision) {
  physics::Collider* other = collision.collider;
  if (!other) return;
  if (other->compareTag(HealthItem::Tag)) {
    HealthItem* item = other->gameObject().getComponentInParent<HealthItem>();
    // An item stays in the scene for a while after it is used; the taken flag keeps such a
    // leftover from healing again.
    if (!item || item->taken) return;
    item->TakeEffect();
    // The removal runs 1.5 later, when the item or the manager may be gone. The callback therefore
    // holds a reference and tests both before using them.
    engine::Ref<HealthItem> ref = item->gameObject().getComponentRef<HealthItem>();
    Core::WaitBefore(1.5f, [ref] {
      if (HealthItem* it = ref.get())
        if (GameCore::Match.Healths) GameCore::Match.Healths->RemoveItem(*it);
    });
    addHealth(100);
    return;
  }
  if (other->compareTag("Player"))
    if (Character* c = other->gameObject().getComponentInParent<Character>()) bump(*c);
}

void Character::takeIslandMarker(engine::GameObject& marker) {
  if (isDead()) return;
  // A second touch of the teleport must not start the game again, so the flag is part of the
  // condition.
  if (!teleportTaken && marker.getComponent<NextArenaTeleport>()) {
    sendFinishGameAnalytics();
    teleportTaken = true;
    MatchServices::StartTheGame();
    MatchServices::HideAdsLoading();
    MatchServices::HideGameBonusAds();
    return;
  }
  // The bonus callbacks below may run after this fighter has gone, so they capture a reference
  // instead of this. Each sets its taken flag itself, so a bonus counts as used only once its
  // callback has run.
  engine::Ref<Character> self = ref();
  if (!islandBonusHealTaken && marker.getComponent<HealPoint>()) {
    MatchServices::ShowGameBonusAds(GameBonusType::Heal, [self] {
      Character* c = self.get();
      if (!c) return;
      c->islandBonusHealTaken = true;
      // Written directly and not through addHealth, so no healing quest is triggered; the change
      // therefore has to be announced by hand.
      c->perksProgress->health = c->perksProgress->maxHealth;
      c->raiseHealthChanged();
      playParticles(c->healParticle);
      hideLabel("HealForAdLabel");
    });
    return;
  }
  if (!islandBonusPerkTaken && marker.getComponent<PerkPoint>()) {
    MatchServices::ShowGameBonusAds(GameBonusType::Perk, [self] {
      Character* c = self.get();
      if (!c) return;
      c->islandBonusPerkTaken = true;
      MatchServices::ChoosePerkShow(*c->perksProgress, *c);
      playParticles(c->perkParticle);
      hideLabel("PerkForAdLabel");
    });
    return;
  }
  const bool damage = !islandBonusDamageTaken && marker.getComponent<DamagePoint>();
  // Tested only when the damage bonus does not apply, so at most one of the two is true. That is
  // why the callback can capture damage alone and read false as maximum health.
  const bool maxHealth = !damage && !islandBonusMaxHealthTaken && marker.getComponent<MaxHealthPoint>();
  if (!damage && !maxHealth) return;
  MatchServices::ShowGameBonusAds(damage ? GameBonusType::Damage : GameBonusType::MaxHealth, [self, damage] {
    Character* c = self.get();
    if (!c) return;
    const PerkType perk = damage ? PerkType::Damage : PerkType::MaxHealth;
    (damage ? c->islandBonusDamageTaken : c->islandBonusMaxHealthTaken) = true;
    // Read before Upgrade, because the animation shows the old value next to the new one.
    const std::string before = c->perksProgress->GetValueForUI(perk, c->charConfigs);
    c->perksProgress->Upgrade(perk);
    MatchServices::ShowPerkAnimation(perk, before, c->perksProgress->GetValueForUI(perk, c->charConfigs));
    playParticles(c->perkParticle);
    hideLabel(damage ? "DamageForAdLabel" : "MaxHealthForAdLabel");
  });
}

}  // namespace volley
