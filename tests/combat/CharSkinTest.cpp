// Tests of the skin: the pooled skin and hand models, the animator parameters, the lobby pose,
// the hand model's size and level by perks, the hand model during a throw, footfalls, screen.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "catalogues/SkinData.h"
#include "catalogues/WeaponView.h"
#include "catalogues/WeaponsData.h"
#include "combat/CharStep.h"
#include "combat/WeaponEffectPivot.h"
#include "combat/WeaponPivot.h"
#include "combat/WeaponTestSupport.h"
#include "core/PoolController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"

namespace volley::testing {
namespace {

using CharSkinTest = WeaponFightTest;

// Checks how a fighter's skin borrows its body, hand model and effects from pools, and how it
// drives the animator and shows or hides the hand model around a throw. Each test creates a
// fighter, changes it through a perk, a throw or a direct call on the skin, and reads the
// resulting objects. Models are swapped and not destroyed, so pointers kept from before a change
// are used to check what became of the old one.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST_F(CharSkinTest, ASkinModelComesFromItsPoolAndGoesBackWhenReplaced) {
  Character& me = createPlayer();
  CharSkin& skin = *me.skin;
  ASSERT_TRUE(skin.initialized);
  ASSERT_NE(skin.skinView, nullptr);
  EXPECT_EQ(skin.skinView->transform().parent(), &skin.transform());
  EXPECT_TRUE(near(skin.skinView->transform().localPosition(), glm::vec3(0.0f)));
  EXPECT_NE(skin._animator, nullptr);
  EXPECT_NE(skin.rend, nullptr);
  EXPECT_NE(skin.stepper, nullptr);
  ASSERT_NE(skin.weaponPivot, nullptr);
  ASSERT_NE(skin.weaponView, nullptr);
  EXPECT_EQ(skin.weaponView->transform().parent(), skin.weaponPivot) << "the hand model sits at the hand point";
  EXPECT_EQ(skin.SkinId(), skin.SkinData()->id);

  // The swap proves something only if the last skin of the catalogue is not the one already worn,
  // hence the check below.
  const SkinData& other = Core::GameData->Skins.back();
  ASSERT_NE(other.id, skin.SkinId());
  engine::GameObject* previous = skin.skinView;
  // The pool is looked up by the model's object name, so a pooled model has to keep its template's
  // name.
  PoolController* pool = Core::FindPool(previous->name());
  ASSERT_NE(pool, nullptr);
  const int freeBefore = pool->freeCount();
  // Kept to show that changing the body moves the same hand model over instead of fetching
  // another.
  engine::GameObject* hand = skin.weaponView;
  skin.SetSkin(other.id);
  EXPECT_EQ(skin.SkinId(), other.id);
  EXPECT_EQ(skin.skinView->name(), other.templateName);
  EXPECT_FALSE(previous->activeSelf());
  EXPECT_EQ(pool->freeCount(), freeBefore + 1);
  EXPECT_EQ(skin.weaponView, hand) << "the hand model is kept";
  EXPECT_EQ(hand->transform().parent(), skin.weaponPivot) << "and moves to the new hand point";
  EXPECT_TRUE(hand->transform().isChildOf(skin.skinView->transform()));
}

TEST_F(CharSkinTest, AnimatorParametersFollowDeathRunVictoryThrowAndLobby) {
  Character& me = createPlayer();
  CharSkin& skin = *me.skin;
  engine::Animator& a = *skin._animator;
  skin.SetDeath(true);
  EXPECT_TRUE(a.GetBool("Dead"));
  skin.UpdateRun(true);
  EXPECT_TRUE(a.GetBool("Run"));
  // Cleared behind the skin's back: if the next call wrote to the animator, Run would be true
  // again. The skin remembers its last value, so a change made directly on the animator is not
  // repaired by repeating the call.
  a.SetBool("Run", false);
  skin.UpdateRun(true);  // no change from the last call: nothing set
  EXPECT_FALSE(a.GetBool("Run"));
  skin.SetVictory(true);
  EXPECT_TRUE(a.GetTrigger("Victory"));
  // Passing false takes back a trigger that is still waiting, so a victory pose cannot start late.
  skin.SetVictory(false);
  EXPECT_FALSE(a.GetTrigger("Victory"));
  // Counting the sets shows that exactly one throw was started, which a plain look at the trigger
  // would not.
  const int throwsBefore = a.TriggerCount(engine::Animator::ParameterId("Throw"));
  skin.SetThrow();
  EXPECT_EQ(a.TriggerCount(engine::Animator::ParameterId("Throw")), throwsBefore + 1);
  skin.SetSpeedFactor(1.0f);
  EXPECT_FLOAT_EQ(a.GetFloat("SpeedFactor"), 1.0f);

  skin.UpdateRun(true);
  // Dead was switched on at the top and no SetDeath(false) has followed, so the lobby pose must
  // start from cleared parameters.
  skin.SetLobby(true);
  EXPECT_TRUE(a.GetBool("Lobby_b"));
  EXPECT_FALSE(a.GetBool("Run"));
  EXPECT_FALSE(a.GetBool("Dead"));
  const WeaponView& view = *skin.weaponViewData;
  engine::Transform& hand = skin.weaponView->transform();
  EXPECT_TRUE(near(hand.localPosition(), view.lobbyPosition));
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_GT(std::fabs(glm::dot(hand.localRotation(), engine::Transform::eulerToRotation(view.lobbyRotation))), 0.9999f);
  skin.SetLobby(false);
  EXPECT_FALSE(a.GetBool("Lobby_b"));
  // Leaving the lobby must put both position and rotation back to the view's default pose, or the
  // fighter would enter a match with the lobby grip.
  EXPECT_TRUE(near(hand.localPosition(), view.defPosition));
  EXPECT_GT(std::fabs(glm::dot(hand.localRotation(), engine::Transform::eulerToRotation(view.defRotation))), 0.9999f);
}

TEST_F(CharSkinTest, TheHandModelsSizeAndLevelEffectFollowThePerks) {
  Character& me = createPlayer();
  CharSkin& skin = *me.skin;
  const glm::vec3 defScale = skin.weaponViewData->defScale;
  EXPECT_TRUE(near(skin.weaponView->transform().localScale(), defScale));
  upgrade(me, PerkType::BulletSize);  // 1.2
  EXPECT_TRUE(near(skin.weaponView->transform().localScale(), defScale * 1.2f));
  ASSERT_NE(skin.weaponEffectPivot, nullptr);
  EXPECT_EQ(skin.weaponEffectPivot->level(), 0);
  // The level is also the index into the effect list, so level 2 shows the entry at index 2.
  upgrade(me, PerkType::Damage, 2);
  EXPECT_EQ(skin.weaponEffectPivot->level(), 2);
  ASSERT_NE(skin.weaponEffectPivot->spawnedEffect, nullptr);
  EXPECT_EQ(skin.weaponEffectPivot->spawnedEffect->name(), Core::GameSettings->Templates.weaponLevelEffects[2]);
  upgrade(me, PerkType::Damage, 10);
  EXPECT_EQ(skin.weaponEffectPivot->spawnedEffect->name(), Core::GameSettings->Templates.weaponLevelEffects.back())
      << "levels past the list use its last effect";

  skin.SetQuadDamageGlow(true);
  ASSERT_NE(skin.weaponEffectPivot->spawnedQuadPowerUpEffect, nullptr);
  EXPECT_TRUE(skin.weaponEffectPivot->spawnedQuadPowerUpEffect->activeSelf());
  skin.SetQuadDamageGlow(false);
  // Switching the glow off only deactivates it. The pointer stays set, so its presence does not
  // mean that the glow is showing.
  EXPECT_FALSE(skin.weaponEffectPivot->spawnedQuadPowerUpEffect->activeSelf());
}

// Filled before the match, the effect pools hand every level and the glow out without building.
TEST_F(CharSkinTest, WarmedEffectPoolsGiveLevelsAndTheGlowWithoutBuildingAnObject) {
  Character& me = createPlayer();
  CharSkin& skin = *me.skin;
  const TemplateSettings& t = Core::GameSettings->Templates;
  // Must run before the count of built objects is taken, because filling the pools creates objects
  // itself.
  WeaponEffectPivot::WarmLevelEffects(3);
  for (size_t level = 0; level < t.weaponLevelEffects.size(); ++level) {
    const PoolController* pool = Core::FindPool(t.weaponLevelEffects[level]);
    ASSERT_NE(pool, nullptr) << level;
    EXPECT_GE(static_cast<int>(pool->instanses.size()), level == 0 ? 30 : 6) << level;
  }
  const PoolController* glows = Core::FindPool(t.quadPowerUpEffect);
  ASSERT_NE(glows, nullptr);
  EXPECT_GE(static_cast<int>(glows->instanses.size()), 6);

  // Taken after the fighter and the pools exist, so only the level change and the glow are
  // measured. A pool that ran dry would build an object and raise the count.
  const int64_t built = engine().objectsCreated();
  upgrade(me, PerkType::Damage, 3);
  skin.SetQuadDamageGlow(true);
  EXPECT_EQ(engine().objectsCreated(), built);
  ASSERT_NE(skin.weaponEffectPivot->spawnedQuadPowerUpEffect, nullptr);
  // A pooled effect must be attached to this hand's pivot, or it would not follow the weapon.
  EXPECT_EQ(skin.weaponEffectPivot->spawnedQuadPowerUpEffect->transform().parent(),
            &skin.weaponEffectPivot->transform());
  EXPECT_TRUE(skin.weaponEffectPivot->spawnedQuadPowerUpEffect->activeSelf());
}

TEST_F(CharSkinTest, AWeaponViewWithoutAModelLeavesTheFighterEmptyHanded) {
  Character& me = createPlayer();
  engine::LogCapture log;
  // An id without view data. The model held so far must be let go as well, not left in the hand.
  me.skin->SetWeapon(987654);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Weapon view data is null"));
  // Both pointers are null after this, so code that uses the hand model or its effect pivot has to
  // allow for a fighter without them.
  EXPECT_EQ(me.skin->weaponView, nullptr);
  EXPECT_EQ(me.skin->weaponEffectPivot, nullptr);
}

TEST_F(CharSkinTest, TheHandModelIsAwayFromTheVolleyUntilATenthOfASecondOfReloadIsLeft) {
  Character& me = createPlayer();
  standAt(me, {0, 0, -8}, {0, 0, 1});
  throwOnce(me);
  engine::GameObject* hand = me.skin->weaponView;
  // The hand model is hidden as soon as the throw is out, since the weapon is now in flight.
  EXPECT_FALSE(hand->activeSelf());
  float shownAt = -1.0f;
  ASSERT_TRUE(runUntil(
      [&] {
        if (!hand->activeSelf()) return false;
        // Read in the same check that first sees the model active, so no further frame can lower
        // the counter in between.
        shownAt = me.weapon->chosenSlot().shotDelayCounter;
        return true;
      },
      4.0));  // longer than a reload of the starting axe
  // The counter runs down, so the model may appear at the threshold or a little below it. The
  // state is sampled once a frame, which is why up to two frames of lateness are accepted.
  EXPECT_LE(shownAt, CharSkin::ShowWeaponBefore);
  EXPECT_GT(shownAt, CharSkin::ShowWeaponBefore - 2 * FightFrame);
}

TEST_F(CharSkinTest, FootfallsOfTheModelReachTheFightersLeftAndRightFootprints) {
  Character& me = createPlayer();
  ASSERT_NE(me.stepsParticles[0], nullptr);
  ASSERT_NE(me.stepsParticles[1], nullptr);
  // Starting values are kept because footprints may already have been emitted; only the
  // differences matter.
  const int64_t left = me.stepsParticles[0]->emittedCount(), right = me.stepsParticles[1]->emittedCount();
  me.skin->stepper->StepLeft();
  EXPECT_EQ(me.stepsParticles[0]->emittedCount(), left + 1);
  EXPECT_EQ(me.stepsParticles[1]->emittedCount(), right);
  me.skin->stepper->StepRight();
  EXPECT_EQ(me.stepsParticles[1]->emittedCount(), right + 1);

  // Taken before the swap, since the skin's own pointer then refers to the new model's stepper.
  CharStep* old = me.skin->stepper;
  me.skin->SetSkin(Core::GameData->Skins.back().id);
  // The old model returns to its pool and may be worn again, so its footfalls must be cut off from
  // this fighter.
  old->StepLeft();  // the previous model no longer speaks for this fighter
  EXPECT_EQ(me.stepsParticles[0]->emittedCount(), left + 1);
}

TEST_F(CharSkinTest, ASkinFarFromEveryCameraIsOffScreen) {
  Character& me = createPlayer();
  Character& bot = createBot();
  placeAt(me, {0, 0, 0});
  placeAt(bot, {2, 0, 2});
  // A frame runs after each move before the answer is read, so that it reflects the new positions.
  runFrames(1);
  EXPECT_FALSE(bot.skin->IsOffScreen());
  // About 283 units from the player, against less than 3 before, so the bot is far outside the
  // view.
  placeAt(bot, {200, 0, 200});
  runFrames(1);
  EXPECT_TRUE(bot.skin->IsOffScreen());
}

}  // namespace
}  // namespace volley::testing
