// Tests of hits, damage, death, kill credit, the second life, giving up and bumping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "catalogues/ArenaData.h"
#include "combat/FightTestSupport.h"
#include "combat/HealthItem.h"
#include "combat/HealthsItemsManager.h"
#include "core/Utils.h"
#include "platform/engine/Log.h"

namespace volley::testing {
namespace {

using CharacterDamage = FightTest;
using Source = Character::DamageSource;

// Every row changes one factor and uses one source, so damage scaled by the wrong factor would
// show as the full, unreduced amount.
TEST_F(CharacterDamage, EachSourceIsScaledByItsOwnFactorAndGivingUpIsNot) {
  Character& me = createPlayer();
  Character& bot = createBot();
  const struct {
    Source source;
    // The pointer to member lets a row name the factor it sets, so that one loop body serves all
    // four sources.
    float Character::*factor;
    float value;
    int64_t damage, taken;
  } cases[] = {
      {Source::Weapon, &Character::weaponDamageReductionFactor, 0.8f, 150, 120},
      {Source::Trap, &Character::trapsDamageReductionFactor, 0.6f, 50, 30},
      {Source::Poison, &Character::poisonDamageReductionFactor, 0.4f, 33, 13},  // 13.2 truncated
      {Source::Punch, &Character::punchDamageReductionFactor, 0.7f, 99, 69},    // 69.3 truncated
  };
  for (const auto& c : cases) {
    // The factors go back to 1 before a row sets its own; otherwise the reductions of earlier rows
    // would stay and could hide a mix-up of sources.
    bot.weaponDamageReductionFactor = bot.trapsDamageReductionFactor = bot.poisonDamageReductionFactor =
        bot.punchDamageReductionFactor = 1.0f;
    bot.*c.factor = c.value;
    // Refilling to 1000 keeps the rows independent and leaves the bot alive, since the largest
    // loss in the table is 120.
    setHealth(bot, 1000, 1000);
    bot.ApplyDamage(Hit{.damage = c.damage, .source = c.source}, nullptr);
    EXPECT_EQ(bot.perksProgress->health, 1000 - c.taken) << static_cast<int>(c.source);
  }
  // With a factor of 0.5, a scaled loss of 200 would leave 100 health and a living fighter, so
  // death shows that the factor was not applied.
  setHealth(me, 200, 200);
  me.weaponDamageReductionFactor = 0.5f;
  me.Suicide();
  EXPECT_TRUE(me.isDead()) << "giving up takes all the health, unscaled";
}

TEST_F(CharacterDamage, AWeaponHitCountsTheScaledDamageForTheAttacker) {
  Character& me = createPlayer();
  Character& bot = createBot();
  bot.weaponDamageReductionFactor = 0.8f;
  setHealth(bot, 500, 500);
  // The hit names no source, yet the weapon factor applies: 150 * 0.8 = 120, which takes the bot
  // from 500 to 380.
  me.ApplyHit(bot.viewID, Hit{.damage = 150});
  EXPECT_EQ(bot.perksProgress->health, 380);
  ASSERT_NE(GameCore::StatsOf(me.viewID), nullptr);
  // The attacker's record holds the 120 that the victim lost and not the 150 that was sent.
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Damage, 120);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Hits, 1);
}

TEST_F(CharacterDamage, TheDamageFactorsFollowThePerkValuesAtEveryUpgrade) {
  Character& bot = createBot();
  EXPECT_FLOAT_EQ(bot.weaponDamageReductionFactor, 1.0f);
  bot.perksProgress->Upgrade(PerkType::LowerDamageFromWeapons);
  bot.perksProgress->Upgrade(PerkType::LowerDamageFromWeapons);
  bot.perksProgress->Upgrade(PerkType::Damage);  // any upgrade refreshes all four
  const PerksProgress& p = *bot.perksProgress;
  EXPECT_FLOAT_EQ(bot.weaponDamageReductionFactor, p.GetPerkValue(PerkType::LowerDamageFromWeapons));
  // The check against the perk value would also hold if both sides stayed at 1. The literal 0.8
  // after two upgrades shows that the perk really moved.
  EXPECT_FLOAT_EQ(bot.weaponDamageReductionFactor, 0.8f);
  EXPECT_FLOAT_EQ(bot.trapsDamageReductionFactor, p.GetPerkValue(PerkType::LowerDamageFromTraps));
  EXPECT_FLOAT_EQ(bot.poisonDamageReductionFactor, p.GetPerkValue(PerkType::LowerDamageFromPoison));
  EXPECT_FLOAT_EQ(bot.punchDamageReductionFactor, p.GetPerkValue(PerkType::LowerDamageFromPunches));
}

TEST(CharacterLongShot, SevenUnitsOrMoreOnTheGroundPlaneIsALongShot) {
  const struct {
    glm::vec3 to;
    bool longShot;
  } cases[] = {
      {{7.0f, 0, 0}, true},      {{6.99f, 0, 0}, false},
      {{0, 0, -7.0f}, true},     {{4.95f, 0, 4.95f}, true},  // 7.0004 on the diagonal
      {{6.5f, 30.0f, 0}, false},                             // height does not count
  };
  for (const auto& c : cases)
    EXPECT_EQ(Character::IsLongShot({0, 0, 0}, c.to), c.longShot) << c.to.x << ", " << c.to.y << ", " << c.to.z;
}

TEST_F(CharacterDamage, AHitOnAnUnknownViewIdIsLoggedAndChangesNothing) {
  Character& me = createPlayer();
  // The capture has to exist before the hit, because the error is logged during the ApplyHit call.
  engine::LogCapture log;
  // The player is the one fighter created here, so the next id is expected to belong to nobody.
  me.ApplyHit(me.viewID + 1, Hit{.damage = 50});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "RpcApplyHit view not found " + std::to_string(me.viewID + 1)));
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Hits, 0);
}

TEST_F(CharacterDamage, HealthNeverGoesBelowZeroAndADeadFighterIgnoresFurtherHits) {
  Character& me = createPlayer();
  Character& bot = createBot();
  int deaths = 0;
  bot.onDead.add(this, [&deaths](Character*) { ++deaths; });
  setHealth(bot, 35, 100);
  // 35 - 50 would be -15, and the health must stop at 0. The trap has no attacker, hence the null.
  bot.ApplyDamage(Hit{.damage = 50, .source = Source::Trap}, nullptr);
  // No frame runs between the two hits, so the bot must count as dead as soon as ApplyDamage
  // returns. If death waited for the next update, this hit would raise a second onDead and add to
  // the player's damage.
  me.ApplyHit(bot.viewID, Hit{.damage = 50});  // the same frame
  EXPECT_EQ(bot.perksProgress->health, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Damage, 0) << "the ignored hit counts no damage";
  // Kill credit comes a little after the death, so the counters mean nothing until some frames
  // have passed.
  runFrames(3);
  EXPECT_EQ(me.Kills, 0) << "a trap kill is nobody's";
  EXPECT_EQ(bot.Deaths, 0);
}

TEST_F(CharacterDamage, AKillIsCreditedAHundredthOfASecondLaterAndRaisesOnKillOnTheVictim) {
  Character& me = createPlayer();
  Character& bot = createBot();
  std::vector<std::pair<Character*, Character*>> kills;
  // The listener sits on the victim, not on the killer, and receives the killer first and the
  // victim second.
  bot.onKill.add(this, [&kills](Character* killer, Character* victim) { kills.emplace_back(killer, victim); });
  kill(me, bot);
  EXPECT_TRUE(bot.isDead());
  // A dead body leaves the physics at once: its collider is off and its rigid body is kinematic
  // before another frame runs.
  EXPECT_TRUE(bot.col && !bot.col->enabled());
  EXPECT_TRUE(bot.rb->isKinematic());
  // The kill is still uncounted in the frame of the death. The next frame is long enough to cover
  // the hundredth of a second, and then the counters, the event and the registry all have it.
  EXPECT_EQ(me.Kills, 0);
  runFrames(1);
  EXPECT_EQ(me.Kills, 1);
  EXPECT_EQ(bot.Deaths, 1);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].first, &me);
  EXPECT_EQ(kills[0].second, &bot);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Kills, 1);
}

TEST_F(CharacterDamage, AnArenaWithAHealDropChanceDropsAHealthItemWhereAFighterDies) {
  ArenaData arena;
  // A chance of 1 and later of 0 takes the luck out of the drop, so both outcomes can be checked
  // exactly.
  arena.healDropChance = 1.0f;
  GameCore::CurrentArenaData = &arena;
  Character& me = createPlayer();
  Character& bot = createBot();
  kill(me, bot);
  ASSERT_NE(GameCore::Match.Healths, nullptr);
  ASSERT_EQ(GameCore::Match.Healths->healthOnBoard.size(), 1u);
  EXPECT_TRUE(Utils::CheckPlanarDistance(GameCore::Match.Healths->healthOnBoard[0]->transform().position(),
                                         bot.position(), 0.5f));
  arena.healDropChance = 0.0f;
  // The bot has to be alive again to die a second time. The count then stays at 1: the first item
  // still lies there and the second death added none.
  bot.SpawnRandom(false);
  kill(me, bot);
  EXPECT_EQ(GameCore::Match.Healths->healthOnBoard.size(), 1u);
}

TEST_F(CharacterDamage, APoisonedHitThatKillsStartsNoPoisoning) {
  Character& me = createPlayer();
  Character& bot = createBot();
  me.perksProgress->Upgrade(PerkType::BulletPoison);
  // The damage equals the bot's whole health, so the hit kills, while both poison flags ask for a
  // poisoning. The two timers must stay at 0 because the victim is dead by then.
  me.ApplyHit(bot.viewID, Hit{.damage = bot.perksProgress->health, .poison = true, .candyPoison = true});
  EXPECT_TRUE(bot.isDead());
  EXPECT_FLOAT_EQ(bot.poisonTimer, 0.0f);
  EXPECT_FLOAT_EQ(bot.candyPoisonTimer, 0.0f);
}

// The second-life offer: which kind, by the mode, the fighters left and the video.
TEST_F(CharacterDamage, TheSecondLifeOfferIsAdsOnlyWhileTheModeAllowsItAndAVideoIsReady) {
  // The offer depends on this static hook. With no video ready the player is offered hard money,
  // as the refusal test below shows, and the Ads rows could not pass.
  Character::IsVideoReady = [] { return true; };
  // The rows sit on both sides of the limit: in BattleRoyale and Arena 4 fighters left give
  // HardMoney and 5 give Ads. IO offers Ads even with 0 left, and BossFight gives HardMoney even
  // with 20.
  const struct {
    GameMode mode;
    int left;
    LifeOfferType offer;
  } cases[] = {
      {GameMode::IO, 0, LifeOfferType::Ads},           {GameMode::BattleRoyale, 4, LifeOfferType::HardMoney},
      {GameMode::BattleRoyale, 5, LifeOfferType::Ads}, {GameMode::Arena, 4, LifeOfferType::HardMoney},
      {GameMode::Arena, 5, LifeOfferType::Ads},        {GameMode::BossFight, 20, LifeOfferType::HardMoney},
  };
  Character& me = createPlayer();
  Character& bot = createBot();
  for (const auto& c : cases) {
    // The mode and the number left must be in place before the kill, because the kind of offer is
    // settled when the player dies.
    installMode(c.mode).LeftPlayers = c.left;
    // Accepting an ads life sets this flag, and the next death would then offer HardMoney whatever
    // the mode. Clearing it keeps one row from deciding the next.
    me.perksProgress->adsRespawnTaken = false;
    me.SpawnRandom(false);
    kill(bot, me);
    EXPECT_TRUE(Character::meWaitingForAdsLife);
    EXPECT_EQ(me.adsForLifeType, c.offer) << static_cast<int>(c.mode) << " with " << c.left << " left";
    me.adsForLifeType = LifeOfferType::Ads;  // the answer below must not count a paid life
    me.AdsForLife(true);
  }
}

TEST_F(CharacterDamage, AfterTakingTheAdsLifeTheNextDeathOffersHardMoney) {
  Character::IsVideoReady = [] { return true; };
  Character& me = createPlayer();
  Character& bot = createBot();
  // Without a mode object an answer just clears the waiting flag and revives nobody, so the checks
  // below depend on this.
  ASSERT_NE(GameCore::Match.Mode, nullptr) << "the IO mode object";
  kill(bot, me);
  EXPECT_EQ(me.adsForLifeType, LifeOfferType::Ads);
  // The wait shows that no timer revives the player or withdraws the offer while the question is
  // open.
  runSeconds(3.5f);
  EXPECT_TRUE(me.isDead()) << "the player waits for the answer";
  EXPECT_TRUE(Character::meWaitingForAdsLife);

  me.AdsForLife(true);
  EXPECT_FALSE(me.isDead());
  EXPECT_TRUE(me.Spawned);
  EXPECT_TRUE(me.perksProgress->adsRespawnTaken);
  EXPECT_FALSE(Character::meWaitingForAdsLife);
  EXPECT_EQ(me.respawnParticle->playCount(), 1);

  // The video is still ready, so the change of offer comes from adsRespawnTaken, which the first
  // answer set.
  kill(bot, me);
  EXPECT_EQ(me.adsForLifeType, LifeOfferType::HardMoney);
  me.AdsForLife(true);
  EXPECT_EQ(me.perksProgress->hardRespawnsTaken, 1);
  EXPECT_FALSE(me.isDead());
}

TEST_F(CharacterDamage, RefusingTheSecondLifeEndsTheMatch) {
  Character& me = createPlayer();
  Character& bot = createBot();
  kill(bot, me);
  EXPECT_EQ(me.adsForLifeType, LifeOfferType::HardMoney) << "no video is ready without the advertising service";
  // The records are put in place before the refusal so that the last check has something to find:
  // they must outlive the end of the match by more than half a second.
  GameCore::WorldStats = std::make_unique<CharacterStats>();
  me.AdsForLife(false);
  EXPECT_EQ(me.perksProgress->hardRespawnsTaken, 1);
  EXPECT_FALSE(Character::meWaitingForAdsLife);
  EXPECT_TRUE(RoomConnection::GameEnded);
  EXPECT_TRUE(me.isDead());
  runSeconds(0.5f);
  EXPECT_NE(GameCore::WorldStats, nullptr) << "the world-run records go a second later";
}

TEST_F(CharacterDamage, TheAnswerAfterTheMatchIsGoneOnlyClearsTheWaitingFlag) {
  Character& me = createPlayer();
  Character& bot = createBot();
  kill(bot, me);
  // The mode goes away between the death and the answer. The same accepting answer would revive
  // the player in a running match; here it neither revives nor ends anything.
  GameCore::Match.Mode = nullptr;
  me.adsForLifeType = LifeOfferType::Ads;
  me.AdsForLife(true);
  EXPECT_FALSE(Character::meWaitingForAdsLife);
  EXPECT_TRUE(me.isDead());
  EXPECT_FALSE(RoomConnection::GameEnded);
}

TEST_F(CharacterDamage, GivingUpKillsThePlayerEndsTheMatchAndCreditsNobody) {
  Character& me = createPlayer();
  Character& bot = createBot();
  // Both objects are filled first so that the null checks prove they were dropped. Giving up drops
  // them within the call, while a refused second life keeps them for a while.
  GameCore::WorldProgress = std::make_unique<PerksProgress>(me.charConfigs);
  GameCore::WorldStats = std::make_unique<CharacterStats>();
  me.Suicide();
  EXPECT_TRUE(me.isDead());
  EXPECT_TRUE(me.suicied);
  EXPECT_TRUE(RoomConnection::GameEnded);
  EXPECT_EQ(GameCore::WorldProgress, nullptr);
  EXPECT_EQ(GameCore::WorldStats, nullptr);
  EXPECT_FALSE(Character::meWaitingForAdsLife) << "no second life is offered";
  // The frames outlast the delay of the kill credit, so a wrongly credited kill or death would
  // have shown up by now.
  runFrames(5);
  EXPECT_EQ(bot.Kills + me.Kills, 0);
  EXPECT_EQ(me.Deaths, 0);
}

// Two bots walking into each other along x, 3 units apart.
class Bumping : public FightTest {
 protected:
  // Leaves the two fighters in the frame where the push-back of a first shows. The ASSERT ends
  // this helper alone, so a calling test goes on with its own checks even if they did not meet.
  void walkIntoEachOther(Character& a, Character& b) {
    placeAt(a, {-1.5f, 0, -6});
    placeAt(b, {1.5f, 0, -6});
    // An unturned fighter faces +z, so 90 degrees about y turns a towards +x and -90 degrees turns
    // b towards it.
    a.t->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
    b.t->setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    inputOf(a).Move = {1, 0};
    inputOf(b).Move = {-1, 0};
    ASSERT_TRUE(runUntil([&] { return glm::length(a.collisionVelocity) > 0.0f; }, 2.0));
    // The sticks are released at once; otherwise the fighters would walk back into each other and
    // a new bump could restart the fading push.
    inputOf(a).Move = inputOf(b).Move = {0, 0};
  }
};

TEST_F(Bumping, EachFighterIsPushedAwayFromTheMidpointAtTenFadingToZeroIn0_4Seconds) {
  Character& a = createBot();
  Character& b = createBot();
  walkIntoEachOther(a, b);
  // a came from the side of negative x, so away from the midpoint means -x for a and +x for b. The
  // z part is 0 because both walk on the line z = -6.
  EXPECT_NEAR(a.collisionVelocity.x, -10.0f, 1e-3f);
  EXPECT_NEAR(b.collisionVelocity.x, 10.0f, 1e-3f);
  EXPECT_NEAR(a.collisionVelocity.z, 0.0f, 1e-3f);
  // 18 frames stay just short of the 0.4 seconds and 3 more pass them, so the pair of checks holds
  // the end of the fading between frames 18 and 21.
  runFrames(18);
  EXPECT_GT(glm::length(a.collisionVelocity), 0.0f);
  runFrames(3);
  EXPECT_EQ(glm::length(a.collisionVelocity), 0.0f);
  EXPECT_EQ(glm::length(b.collisionVelocity), 0.0f);
  EXPECT_LT(a.position().x, b.position().x - 1.0f) << "the push-back parted them";
}

TEST_F(Bumping, APunchingBotHitsAsAWeaponReducedByTheVictimsWeaponFactor) {
  Character& me = createPlayer();
  Character& bot = createBot();
  bot.perksProgress->Upgrade(PerkType::Punch);
  // The player raises the weapon perk and leaves the punch perk alone, so the expected loss
  // depends on which factor the punch is given.
  me.perksProgress->Upgrade(PerkType::LowerDamageFromWeapons);
  const int punch = static_cast<int>(bot.perksProgress->GetPerkValue(PerkType::Punch));
  ASSERT_GT(punch, 0);
  const int64_t before = me.perksProgress->health;
  // The sum repeats the path of a hit: the punch is cut to a whole number, multiplied by the
  // factor and truncated again. It must come after the upgrade, which refreshes the factor.
  const int64_t expected = static_cast<int64_t>(static_cast<float>(punch) * me.weaponDamageReductionFactor);
  // The bot goes first because the helper waits for the push-back of its first argument.
  walkIntoEachOther(bot, me);
  EXPECT_EQ(before - me.perksProgress->health, expected);
  EXPECT_EQ(GameCore::StatsOf(bot.viewID)->Hits, 1);
  // A bump could hurt both sides, but the player has no Punch upgrade and so the bot keeps its
  // full health.
  EXPECT_EQ(bot.perksProgress->health, bot.perksProgress->maxHealth) << "the player has no punch";
}

}  // namespace
}  // namespace volley::testing
