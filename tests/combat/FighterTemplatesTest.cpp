// Tests of the fighter templates: what the player's and the bots' fighter objects are made of.
#include <gtest/gtest.h>

#include "ai/BotController.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/FightTestSupport.h"
#include "combat/PlayerController.h"
#include "platform/engine/Layers.h"

namespace volley::testing {
namespace {

using FighterTemplates = FightTest;

// Builds one object from each of the two fighter templates named in the game settings and checks
// it field by field: first the physics body, then the Character component and the companions it
// points to. The same expectations run for both names; only the bot flag and the kind of input
// differ. The first failed assertion ends the whole test, so a broken player template hides the
// state of the bot's.
TEST_F(FighterTemplates, BothFightersHaveTheBodyCompanionsAndEffectsTheFighterLooksFor) {
  for (const std::string& name :
       {Core::GameSettings->Templates.PlayerTemplate, Core::GameSettings->Templates.BotTemplate}) {
    engine::GameObject* obj = engine().instantiate(name);
    ASSERT_NE(obj, nullptr) << name;
    EXPECT_EQ(obj->tag(), "Player");
    EXPECT_EQ(obj->layer(), engine::Layers::NameToLayer("Player"));
    const auto* rb = obj->getComponent<physics::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), physics::RigidbodyType::Dynamic);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(rb->mass(), 70.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.0f);
    const auto* capsule = obj->getComponent<physics::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);

    Character* c = obj->getComponent<Character>();
    ASSERT_NE(c, nullptr);
    // The pointer must lead to the weapon on this same object, not just to some weapon; since both
    // sides could be null and still be equal, the next check rules that out.
    EXPECT_EQ(c->weapon, obj->getComponent<CharWeapon>());
    EXPECT_NE(c->weapon, nullptr);
    EXPECT_NE(c->skin, nullptr);
    EXPECT_NE(c->skin->cameraTarget, nullptr);
    EXPECT_EQ(c->rotationWeapon, obj->getComponent<CharacterRotatingWeapon>()) << "added at creation";
    const bool bot = name == Core::GameSettings->Templates.BotTemplate;
    EXPECT_EQ(c->isBot(), bot);
    // For the bot the whole condition has to be false, which holds for another kind of input and
    // for no input at all.
    EXPECT_EQ(c->input != nullptr && dynamic_cast<PlayerController*>(c->input) != nullptr, !bot);
    for (engine::ParticleSystem* ps :
         {c->poisonParticles, c->candyPoisonParticles, c->cloudParticles, c->stepsParticles[0], c->stepsParticles[1],
          c->collectParticles, c->healParticle, c->perkParticle, c->respawnParticle})
      EXPECT_NE(ps, nullptr);
    ASSERT_NE(c->powerUpHasteEffect, nullptr);
    ASSERT_NE(c->powerUpRegenerateEffect, nullptr);
    EXPECT_FALSE(c->powerUpHasteEffect->activeSelf()) << "hidden until a haste power-up runs";
    EXPECT_FALSE(c->powerUpRegenerateEffect->activeSelf());
  }
}

}  // namespace
}  // namespace volley::testing
