// Character: creation, spawn, the per-frame, physics-step and per-second updates, the guided
// first game, activation and the small setters.
#include "combat/Character.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "catalogues/GameData.h"
#include "catalogues/SkinData.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WorldsData.h"
#include "combat/BotInput.h"
#include "combat/CharCamera.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/PlayerInput.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/Utils.h"
#include "match/ArenaManager.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "match/SpawnPoints.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "profile/PlayerData.h"

namespace volley {

bool Character::meWaitingForAdsLife = false;

namespace {

// Gives null both for a missing child and for a child without a particle system, so a model may
// lack an effect and users of the result must test it.
engine::ParticleSystem* particlesOf(engine::Transform& root, const char* name) {
  engine::Transform* child = root.find(name);
  return child ? child->gameObject().getComponent<engine::ParticleSystem>() : nullptr;
}

engine::GameObject* objectOf(engine::Transform& root, const char* name) {
  engine::Transform* child = root.find(name);
  return child ? &child->gameObject() : nullptr;
}

// The first `maxChars` characters of UTF-8 text (a cut never splits a character).
std::string firstCharacters(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0u) == 0x80u) continue;  // a continuation byte
    // Stops at the first byte of the character that is one too many. With maxChars 1, the two
    // bytes of "é" count once, and in "éa" the cut falls at index 2.
    if (chars == maxChars) return text.substr(0, i);
    ++chars;
  }
  return text;
}

// Equal bit for bit (a -0 is not a 0): a result worked out from one is the other's, exactly.
template <typename T>
bool sameBits(const T& a, const T& b) {
  // Comparing bytes suits only types without padding. The callers use it to decide whether a
  // remembered result still holds for the same stick and frame.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool matchRunning() { return GameCore::Match.States && GameCore::Match.States->state == GameState::Game; }

// The first active object tagged "ForwardDirection": the scene's one camera-aligned frame. Every
// fighter of a match asks for it as it is built, and a full walk of the engine's objects each
// time made building n fighters cost n times the objects; the last answer is kept while it still
// qualifies (alive, active, tagged), so the walk runs once per scene.
engine::GameObject* forwardDirectionObject() {
  static engine::ObjectRef last;
  if (engine::GameObject* o = last.get();
      o && !o->isDestroyed() && o->compareTag("ForwardDirection") && o->activeInHierarchy())
    return o;
  const auto forwards = engine::Engine::current().findGameObjectsWithTag("ForwardDirection");
  // When no object qualifies an empty reference is kept, so the next call searches again rather
  // than remembering the failure.
  last = forwards.empty() ? engine::ObjectRef{} : forwards.front()->ref();
  return last.get();
}

}  // namespace

// --- read-only properties

bool Character::isDead() const { return !perksProgress || perksProgress->health <= 0; }

// The perk's value is added after the factor and is not scaled by it: factor 1, base 5 and perk
// 0.5 give 5.5.
float Character::GetMoveSpeed() const {
  const float perk = perksProgress ? perksProgress->GetPerkValue(PerkType::MoveSpeed) : 0.0f;
  return moveSpeedFactor * charConfigs.moveSpeed + perk;
}

float Character::BulletSpeed() const {
  // Thrown weapons gain half of what the fighter gains over the base speed. With a base of 5 and a
  // current speed of 6 this is 7 + 0.5 = 7.5. Haste does not count, as moveByInput adds it outside
  // moveSpeed.
  return charConfigs.moveSpeed * 1.4f + (moveSpeed - charConfigs.moveSpeed) * 0.5f;
}

glm::vec3 Character::position() const { return t ? t->position() : transform().position(); }

// --- creation

void Character::awake() { create(); }

// Creates the record on the first call and resets it on later ones. The handler is added only on
// creation, so a respawn cannot subscribe twice.
void Character::newPerksProgress() {
  // A respawn renews the record in place (and stays subscribed): a bot's respawn allocates nothing.
  if (perksProgress) {
    perksProgress->Reset(charConfigs);
    return;
  }
  perksProgress = std::make_unique<PerksProgress>(charConfigs);
  perksProgress->onUpgraded.add(this, &Character::onPerksUpgradedCall);
}

// Builds the fighter and leaves it hidden until SpawnRandom. Configuration comes before the perk
// record made from it, components before the code that uses them, and skin->Init before the first
// skin and weapon, since CharSkin reads the owner's perks while setting up the hand model.
void Character::create() {
  // This id is the key under which GameCore keeps the fighter's statistics and by which a hit
  // names its target.
  viewID = engine::Random::Range(0, 2147483647);
  t = &transform();
  charConfigs = CharConfig{};
  charConfigs.SetBaseValues();
  newPerksProgress();
  // Reserved once: the lists are emptied at every spawn and never grow in the steady state.
  activeTraps.reserve(8);
  activePowerUps.reserve(4);

  engine::GameObject* forward = forwardDirectionObject();
  // moveByInput needs this frame to turn the stick into a world direction. Leaving here also skips
  // SetCharSkin, which sets Initialized, so the per-frame update has nothing to run on.
  if (!forward) {
    MatchServices::GameFailed(5);
    gameObject().setActive(false);
    return;
  }
  forwardDirection = &forward->transform();

  poisonParticles = particlesOf(*t, "PoisonParticles");
  candyPoisonParticles = particlesOf(*t, "CandyPoisonParticles");
  cloudParticles = particlesOf(*t, "CloudParticles");
  stepsParticles[0] = particlesOf(*t, "StepLeft");
  stepsParticles[1] = particlesOf(*t, "StepRight");
  collectParticles = particlesOf(*t, "CollectParticles");
  healParticle = particlesOf(*t, "HealParticle");
  perkParticle = particlesOf(*t, "PerkParticle");
  respawnParticle = particlesOf(*t, "RespawnParticle");
  powerUpHasteEffect = objectOf(*t, "PowerUpHasteEffect");
  powerUpRegenerateEffect = objectOf(*t, "PowerUpRegenerateEffect");
  if (powerUpHasteEffect) powerUpHasteEffect->setActive(false);
  if (powerUpRegenerateEffect) powerUpRegenerateEffect->setActive(false);

  rotationWeapon = &gameObject().addComponent<CharacterRotatingWeapon>();
  rotationWeapon->SetChar(*this);
  col = gameObject().getComponent<physics::CapsuleCollider>();
  bot = gameObject().getComponent<BotInput>();
  weapon = gameObject().getComponent<CharWeapon>();
  rb = gameObject().getComponent<physics::Rigidbody>();
  input = gameObject().getComponent<PlayerInput>();
  skin = gameObject().getComponentInChildren<CharSkin>(true);

  playerUI = MatchServices::GetPlayerUI(*this);
  MatchServices::PanelShow(playerUI, true);

  if (weapon) {
    weapon->character = this;
    weapon->Init();
  }
  if (skin) skin->Init(this);

  moveSpeedFactor = 1.0f;
  if (isMine()) {
    if (Core::Player) SetCharSkin(Core::Player->NewBalance().CurrentSkin());
    // The slot must be filled before chooseWeaponSlot, which takes the hand model's id from it.
    if (weapon && Core::Player) weapon->SetWeapon(Core::Player->CurrentWeapon());
    chooseWeaponSlot(0);
    SetActive(false);
    SetPlayerName(Core::Player ? Core::Player->PlayerName : std::string());
    GameCore::AddPlayer(*this);
    // In degrees per second: a half turn takes the player 0.18 s, against a third of a second for
    // a bot at 540.
    turnSpeed = 1000.0f;
  } else {
    // The bot's look, weapon and name are read further down, so it has to be randomized before
    // them.
    bot->Init();
    bot->RandomizeBot(true);
    bot->GetEquipStats();
    SetCharSkin(bot->skinId);
    if (weapon) weapon->SetWeapon(bot->weaponId);
    chooseWeaponSlot(0);
    SetActive(false);
    SetPlayerName(bot->botName);
    GameCore::AddPlayer(*this);
    turnSpeed = 540.0f;
  }
}

// Subscribed while enabled and removed again in onDisable, so a disabled fighter gets no updates
// at all.
void Character::onEnable() {
  GlobalEvents::onUpdateDelta.add(this, &Character::onUpdateDelta);
  GlobalEvents::onPhysicsStep.add(this, &Character::onPhysicsStep);
  GlobalEvents::onSecondUpdate.add(this, &Character::onSecondUpdate);
}

void Character::onDisable() {
  GlobalEvents::onUpdateDelta.remove(this, &Character::onUpdateDelta);
  GlobalEvents::onPhysicsStep.remove(this, &Character::onPhysicsStep);
  GlobalEvents::onSecondUpdate.remove(this, &Character::onSecondUpdate);
}

void Character::onDestroy() { MatchServices::PanelShow(playerUI, false); }

// --- spawn

void Character::SpawnRandom(bool firstSpawn) {
  // 1. A new configuration and perk record; a respawn of the player keeps both.
  if (isBot() || firstSpawn) {
    // Both are renewed in place, keeping the room of their perk lists: a bot's respawn allocates nothing.
    std::vector<EquipPerk> perkRoom = std::move(charConfigs.perks);
    perkRoom.clear();
    charConfigs = CharConfig{};
    charConfigs.perks = std::move(perkRoom);
    charConfigs.SetBaseValues();
    // The record is made from the base values here, before the equipment is known; the assignment
    // of charConfig at the end of this block brings it up to date.
    newPerksProgress();
    StatsContainer& stats = spawnStats_;
    if (bot) {
      bot->CopyEquipStats(stats);
    } else if (Core::Player && Core::Player->Equipment) {
      stats = Core::Player->Equipment->GetStats();
    } else {
      stats = StatsContainer{};
    }
    // Replaces the damage from either source, and so has to stand before setStats.
    if (GameCore::TutorialGame) stats.damage = 400;
    charConfigs.setStats(stats);
    // The record keeps its own copy of the configuration: it must see the equipment too.
    perksProgress->charConfig = charConfigs;
  }
  // 2.
  activeTraps.clear();
  activePowerUps.clear();
  // 3.–5.
  if (isMine()) meWaitingForAdsLife = false;
  if (GameCore::Match.Mode) GameCore::Match.Mode->AddSpawnedPlayer();
  if (isMine() && Core::FirstLaunch && !MatchServices::InputTutorialMoveDone())
    Core::WaitBefore(0.5f, [] { MatchServices::InputTutorialShowMoveStep(); });
  // 6. A world run carries the player's record and statistics into its next arena.
  if (isMine() && firstSpawn) {
    // Copied before the perks of step 7, which then add to the carried record instead of being
    // overwritten by it.
    if (GameCore::WorldProgress) perksProgress->CopyFrom(*GameCore::WorldProgress);
    if (GameCore::WorldStats)
      if (CharacterStats* mine = GameCore::StatsOf(viewID)) mine->CopyFrom(GameCore::WorldStats.get());
  }
  // 7. The skin's and the equipment's perks, except in later arenas of a world run.
  if (firstSpawn) {
    // Modes other than Arena always grant the starting perks. In Arena they are granted only at
    // index 0 of a world, because in later arenas the carried record already holds them; without
    // arena data they are left out.
    bool givePerks = GameCore::TargetGameMode != GameMode::Arena;
    if (!givePerks && GameCore::CurrentArenaData && Core::GameData)
      givePerks = Core::GameData->Worlds.GetArenaIndex(GameCore::CurrentArenaData->id) == 0;
    if (givePerks) {
      if (skin && skin->SkinData())
        for (const SkinPerk& p : skin->SkinData()->perks)
          for (int i = 0; i < p.level; ++i) perksProgress->Upgrade(p.perk);
      for (const EquipPerk& p : charConfigs.perks)
        for (int i = 0; i < p.level; ++i) perksProgress->Upgrade(p.perk);
    }
  }
  // 8.–11.
  updateMaxHealth();
  if (rotationWeapon) rotationWeapon->ResetWeapon();
  if (isMine() && !firstSpawn) MatchServices::ChoosePerkResetOrder();
  deathTimer = 0.0f;
  // 12. The look and the weapon.
  if (bot) {
    bot->RandomizeBot(firstSpawn);
    SetCharSkin(bot->skinId);
    if (weapon) weapon->SetWeapon(bot->weaponId);
    // Must follow both calls above: it builds the hand model from the slot just set and hangs it
    // on the new skin's hand point.
    chooseWeaponSlot(0);
    SetPlayerName(bot->botName);
  } else {
    if (Core::Player) SetCharSkin(Core::Player->NewBalance().CurrentSkin());
    if (weapon && Core::Player) weapon->SetWeapon(Core::Player->CurrentWeapon());
    chooseWeaponSlot(0);
  }
  // 13.–14.
  MatchServices::PanelSetName(playerUI, playerName);
  chooseSpawnPosition();
  // 15. A Battle Royale bot starts from nothing.
  if (bot && firstSpawn) {
    if (GameCore::TargetGameMode == GameMode::BattleRoyale) {
      perksProgress->gameLevel = 0;
      Kills = 0;
    }
    GameCore::SetLevel(viewID, perksProgress->gameLevel);
    GameCore::AddKills(viewID, Kills);
  }
  // 16.
  raiseHealthChanged();
  // Clears the reload and tells the listeners of onSlotsUpdated, which SetWeapon alone does not
  // do.
  if (weapon) weapon->Reset();
  SetActive(true);
  if (rb) rb->setIsKinematic(false);
  if (isMine()) MatchServices::PlayInterfaceSound("Respawn");
  // 17.
  updateScale();
  AddExp(0);
  if (skin) {
    skin->SetDeath(false);
    // Reads isVictory before it is cleared below; the other way round a winner would keep a
    // waiting victory trigger into the next life.
    if (isVictory) skin->SetVictory(false);
  }
  if (col) col->setEnabled(true);
  MatchServices::PanelSetPoison(playerUI, 0.0f, 0.0f);
  poisonTimer = 0.0f;
  candyPoisonTimer = 0.0f;
  isVictory = false;
  // 18.
  if (rotationWeapon) rotationWeapon->CheckLevel();
  // The speed is kept in a member and worked out here, once configuration and perks are final for
  // this life; onPerksUpgradedCall refreshes it later.
  moveSpeed = GetMoveSpeed();
}

void Character::chooseSpawnPosition() {
  if (!GameCore::Match.Spawns) return;
  const glm::vec3 p =
      Core::FirstLaunch ? GameCore::Match.Spawns->GetTutorialSpawnPoint() : GameCore::Match.Spawns->GetRandomPoint();
  t->setPosition(p);
  // Both remembered positions move with the jump. Otherwise the way from the old place would count
  // as metres walked, and the first physics step would see a run.
  lastPosition = p;
  prevPosition = p;
  if (bot) {
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    // Gives a bot a random heading on the ground. Two zeros would make the target equal the
    // position and leave no direction to look in.
    if (r1 != 0.0f || r2 != 0.0f) t->lookAt(p + glm::vec3(r1, 0.0f, r2));
  }
}

// --- per-frame update

void Character::onUpdateDelta(float dt) {
  // A frame reads input first, then sets velocity, then lets the weapon reload and fire, and last
  // runs the timed effects. The movement itself happens in onPhysicsStep, which uses the velocity
  // left here.
  if (isVictory || !Initialized) return;
  if (input) input->update(dt);
  if (!matchRunning()) {
    // Input is still read outside a running match, but the velocity is cleared so that the physics
    // step does not carry the fighter on.
    velocity = glm::vec3(0.0f);
    return;
  }
  if (!Spawned || isDead()) return;
  moveByInput(dt);
  // moveByInput assigns velocity anew on every frame, so the push is added once per frame and does
  // not pile up.
  velocity += collisionVelocity;
  if (weapon) weapon->update(dt);
  const glm::vec3 p = t->position();
  // Uses lastPosition, which moves on per frame; prevPosition belongs to the physics step, and the
  // two must not be mixed.
  GameCore::AddMeters(viewID, Utils::GetPlanarDistance(lastPosition, p));
  lastPosition = p;
  updateHealOverTime(dt);
  updatePoison(dt);
  updateCandyPoison(dt);
  updateRegeneration(dt);
  updateHasteAndQuad();
  updateDustCloud(dt);
}

void Character::moveByInput(float dt) {
  const glm::vec2 m = input ? input->Move : glm::vec2(0.0f);
  if (glm::length(m) <= 0.0f) {
    velocity = glm::vec3(0.0f);
    return;
  }
  const glm::quat frame = forwardDirection->rotation();
  // Direction and target rotation are worked out again only when the stick or the camera frame has
  // changed by a bit; a stick held still reuses them.
  if (!turnMemo_.facing || !sameBits(turnMemo_.move, m) || !sameBits(turnMemo_.frame, frame)) {
    glm::vec3 wanted = frame * glm::vec3(m.x, 0.0f, m.y);
    wanted.y = 0.0f;
    // False when the direction has no part on the ground plane. The fighter then keeps its facing
    // and still moves forward.
    turnMemo_.turned = glm::length(wanted) > 0.0f;
    if (turnMemo_.turned) {
      wanted = glm::normalize(wanted);
      // With x first, atan2 gives a yaw measured from +z: (0, 0, 1) is 0 degrees and (1, 0, 0) is
      // 90.
      turnMemo_.target = glm::angleAxis(std::atan2(wanted.x, wanted.z), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    turnMemo_.move = m;
    turnMemo_.frame = frame;
    turnMemo_.facing = true;
  }
  if (turnMemo_.turned) {
    const glm::quat target = turnMemo_.target;
    glm::quat current = t->rotation();
    float dot = glm::dot(current, target);
    // A dot this near 1 or -1 means less than about 0.16 degrees is left, and the turn is skipped.
    if (std::fabs(dot) < 0.999999f) {
      // A quaternion and its negative are the same rotation; flipping the sign makes slerp take
      // the short way round.
      if (dot < 0.0f) {
        current = -current;
        dot = -dot;
      }
      const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
      // Limits the turn to turnSpeed. With 90 degrees to go at 1000 degrees per second and a frame
      // of 0.016 s, the fraction is 16 / 90, about 0.18, and the fighter turns 16 degrees.
      const float fraction = angle > 0.0f ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
      const glm::quat turned = glm::normalize(glm::slerp(current, target, fraction));
      t->setRotation(turned);
      if (rb) rb->MoveRotation(turned);
    }
  }
  // Runs along the facing, not the stick, so a turn bends the path until the facing catches up.
  // The stick's length does not matter; any push gives full speed.
  velocity = t->forward() * (moveSpeed + (isHastePowerUpActive ? 1.5f : 0.0f));
  if (isMine() && Core::FirstLaunch && !tutorialMoveReported) {
    tutorialMoveReported = true;
    MatchServices::TutorialStepEvent("2_moveEnd");
    Core::WaitBefore(0.5f, [] {
      MatchServices::InputTutorialHide();
      Core::WaitBefore(0.5f, [] { MatchServices::InputTutorialShowFireStep(); });
    });
  }
}

void Character::updateDustCloud(float dt) {
  // Puffs every 0.07 s during the first 0.3 s of a run and after every turn of the stick sharper
  // than 50 degrees; none while standing.
  const glm::vec2 m = input ? input->Move : glm::vec2(0.0f);
  float a = 0.0f;
  if (dustKnown_ && sameBits(m, dustMove_)) {
    a = dustAngle_;
  } else if (glm::length(m) > 0.0f) {
    const float cosine = std::clamp(glm::dot(glm::normalize(m), glm::vec2(0.0f, 1.0f)), -1.0f, 1.0f);
    // The stick's angle from straight up in degrees, negative to the left: right is 90, left is
    // -90. acos alone cannot tell the sides apart, hence the sign from x.
    a = glm::degrees(std::acos(cosine));
    if (m.x < 0.0f) a = -a;
  }
  dustMove_ = m;
  dustAngle_ = a;
  dustKnown_ = true;
  const bool still = glm::dot(velocity, velocity) < 1e-10f;
  const bool freshlyMoving = !still && std::fabs(a - prevAngle) <= 50.0f;
  // Standing still or a sharp turn starts the 0.3 s window over. Going from 0 to 90 degrees gives
  // no puff on that frame, but the next steady frame counts as the start of a run.
  if (!freshlyMoving) nonZeroVelocityTimer = 0.0f;
  prevAngle = a;
  nonZeroVelocityTimer += dt;
  // Runs on while no puffs are made, so after a longer pause the first one comes without waiting
  // 0.07 s.
  cloudParticlesTimer += dt;
  if (cloudParticlesTimer > 0.07f && nonZeroVelocityTimer < 0.3f && freshlyMoving) {
    if (cloudParticles) cloudParticles->Emit(1);
    cloudParticlesTimer = 0.0f;
  }
}

void Character::SpawnStepParticles(int stepType) {
  // Left = 1 takes the first footprint effect, right = 0 the second.
  engine::ParticleSystem* ps = stepsParticles[stepType == 1 ? 0 : 1];
  ++steps;
  if (ps) {
    const glm::vec3 f = t->forward();
    ps->startRotation = std::atan2(f.x, f.z);  // the fighter's yaw, radians
    ps->startSize = 0.6f;
    ps->Emit(1);
  }
  if (cloudParticles) cloudParticles->Emit(1);
}

// --- physics-step update

void Character::onPhysicsStep() {
  if (isVictory) return;
  const float step = engine::Time::fixedDeltaTime();
  // Flips on every step, even for a dead fighter, and lets collectBottles run on every second one.
  skipPhysicsStep = !skipPhysicsStep;
  const float c = glm::length(collisionVelocity);
  if (c > 0.0f) {
    // The push fades by a fixed amount per second and keeps its direction. At speed 3 with a
    // decrease of 10 and a step of 0.02 s it becomes 2.8; stopping at 0 prevents it from turning
    // round.
    const float faded = std::max(0.0f, c - collisionVelocityDecrease * step);
    collisionVelocity = faded > 0.0f ? collisionVelocity * (faded / c) : glm::vec3(0.0f);
  }
  if (!Spawned || isDead()) return;
  if (rb) {
    rb->setAngularVelocity(0.0f);
    // The body's own velocity is cleared each step, so contacts cannot leave it drifting and it
    // moves by MovePosition alone.
    rb->setVelocity(glm::vec3(0.0f));
    if (velocity != glm::vec3(0.0f)) rb->MovePosition(t->position() + velocity * step);
  }
  if (!skipPhysicsStep && (isMine() || (skin && !skin->IsOffScreen()))) collectBottles();
  applyTrapDamage(step);
  updatePowerUpTimers(step);
  const glm::vec3 p = t->position();
  // Judged by the distance really covered since the last step, not by the velocity, so a fighter
  // held back by a wall does not play the run.
  if (skin) skin->UpdateRun(Utils::GetPlanarDistance(prevPosition, p) > 0.01f);
  prevPosition = p;
  if (skin) skin->UpdateBullets();
}

// --- per-second update

void Character::onSecondUpdate() {
  // Stands before the early returns, so the guided game can end whatever the state of the match or
  // the fighter.
  guidedGameEndCheck();
  if (isVictory || !Initialized || !matchRunning()) return;
  GameCore::AddTime(viewID, 1.0f);
  if (!isDead()) {
    if (RoomConnection::GameEnded || isCharOnIsland) return;
    ringPoison();
    return;
  }
  deathTimer += 1.0f;
  // The timer reads 1, 2 and then 3, so the body disappears on the third tick after the death.
  if (deathTimer > 2.0f) SetActive(false);
}

void Character::guidedGameEndCheck() {
  if (!Core::FirstLaunch || !isMine() || Kills <= 1) return;
  // Cleared at once, which also keeps the next tick from coming in here again while the waits
  // below are running.
  Core::FirstLaunch = false;
  RoomConnection::GameEnded = true;
  MatchServices::InputTutorialHide();
  MatchServices::TutorialStepEvent("6_killsEnd");
  Core::WaitBefore(0.2f, [] {
    Core::WaitBefore(1.0f, [] {
      if (Core::GameData) {
        const WorldData* world = Core::GameData->Worlds.GetWorld(1);
        // Points into the world's own list of arenas, so that list must stay in place as long as
        // CurrentArenaData is used.
        if (world && !world->arenas.empty()) GameCore::CurrentArenaData = &world->arenas.front();
      }
      GameCore::TargetGameMode = GameMode::Arena;
      MatchServices::StartTheGame();
    });
  });
}

// --- activation and setters

void Character::SetActive(bool active) {
  if (isMine()) CharCamera::SetCharacter(active ? this : nullptr);
  if (skin) skin->SetActive(active);
  // Spawned is what the frame and physics updates test, so hiding a fighter also stops its
  // movement, weapon and effects.
  Spawned = active;
}

void Character::SetHealthPercent(float percent) {
  // The fraction is cut off: half of 333 is 166. A negative percent ends at 0 below, while one
  // above 1 is not capped at the maximum.
  perksProgress->health = static_cast<int32_t>(static_cast<float>(perksProgress->maxHealth) * percent);
  perksProgress->health = std::max<int64_t>(0, perksProgress->health);
  raiseHealthChanged();
}

void Character::SetCharSkin(int skinId) {
  if (skin) skin->SetSkin(skinId);
  Initialized = true;
}

void Character::SetCharWeapons(int weaponId) {
  if (weapon) weapon->SetWeapon(weaponId);
}

void Character::chooseWeaponSlot(int /*slotIndex*/) {
  if (!skin || !weapon) return;
  const WeaponInSlot& slot = weapon->chosenSlot();
  // An empty slot asks for id 0, so the previous hand model is released in any case.
  skin->SetWeapon(slot.data ? slot.data->id : 0);
}

void Character::SetPlayerName(const std::string& name) {
  playerName = name.empty() ? std::string("Player") : firstCharacters(name, maxPlayerNameLength);
}

void Character::onPerksUpgradedCall(PerkType perkType, int perkLevel) {
  // A dead fighter is left out; SpawnRandom calls updateMaxHealth itself for the next life.
  if (perkType == PerkType::MaxHealth && !isDead()) updateMaxHealth();
  // The four factors are read again after any upgrade, so no case per perk type is needed here.
  poisonDamageReductionFactor = perksProgress->GetPerkValue(PerkType::LowerDamageFromPoison);
  trapsDamageReductionFactor = perksProgress->GetPerkValue(PerkType::LowerDamageFromTraps);
  punchDamageReductionFactor = perksProgress->GetPerkValue(PerkType::LowerDamageFromPunches);
  weaponDamageReductionFactor = perksProgress->GetPerkValue(PerkType::LowerDamageFromWeapons);
  if (isMine()) {
    const int64_t games = Core::Player ? Core::Player->NewBalance().Stats().GamesPlayed() : 0;
    MatchServices::SendSkillUpgrade(perkType, static_cast<int>(GameCore::TargetGameMode),
                                    Core::IsLastRequestedGameOnline, perksProgress->gameLevel, static_cast<int>(games));
  }
  moveSpeed = GetMoveSpeed();
  // Raised last, when the factors and moveSpeed already hold their new values. CharSkin listens
  // here to update the hand model.
  if (!onPerksUpgraded.empty()) onPerksUpgraded.raise(perkType, perkLevel);
}

void Character::raiseHealthChanged() {
  if (!onChangeHealth.empty()) onChangeHealth.raise(perksProgress->health, perksProgress->maxHealth);
  MatchServices::PanelSetHealth(playerUI, perksProgress->health, perksProgress->maxHealth, isMine());
}

MatchExpRules Character::expRules() const {
  // Starts from the defaults, so without an arena manager or world data the experience modifier
  // keeps its default value.
  MatchExpRules rules;
  rules.mode = GameCore::TargetGameMode;
  if (GameCore::Match.ArenaManager && GameCore::Match.ArenaManager->worldData)
    rules.worldExpModificator = GameCore::Match.ArenaManager->worldData->expModificator;
  rules.tutorialGame = GameCore::TutorialGame;
  return rules;
}

}  // namespace volley
