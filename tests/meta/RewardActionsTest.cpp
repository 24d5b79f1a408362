// Rewards: what each type grants, its final number, quality, picture and random resolution.
#include "meta/RewardActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "meta/RewardTestSupport.h"
#include "platform/engine/Random.h"
#include "profile/ProfileJson.h"

namespace volley::testing {
namespace {

using T = RewardType;
using I = PlayerEquipmentItemType;

// Hands rewards to RewardActions::Take and compares what the profile holds afterwards, and checks
// the helpers that work out a reward's amount, quality, icon, name and random draw. Balances,
// skins and inventory are read from the fixture's player, while the popup outlet appends what
// would be displayed to `shown`. Where nothing may be granted, profileJson turns the
// PlayerDataRecord part of the player into text before and after the call, and the two must match,
// so a snapshot has to follow the last setup step.
std::string profileJson(const PlayerData& p) { return ToJson(static_cast<const PlayerDataRecord&>(p)); }

TEST_F(RewardTest, TakeGrantsWhatEachTypeNamesAndQueuesThePopupWhereItShould) {
  struct Case {
    const char* what;
    Reward reward;
    bool showPopup;
    std::function<void(RewardTest&)> check;
    std::vector<std::pair<T, int32_t>> popups;  // type and valueInt of each reward shown
  };
  const Case cases[] = {
      {"soft",
       reward(T::MoneySoft, 100),
       true,
       [](RewardTest& t) { EXPECT_EQ(t.player->NewBalance().sm, 100); },
       {{T::MoneySoft, 0}}},
      {"hard",
       reward(T::MoneyHard, 7),
       true,
       [](RewardTest& t) { EXPECT_EQ(t.player->NewBalance().hm, 7); },
       {{T::MoneyHard, 0}}},
      {"keys 1", reward(T::Key1, 2), false, [](RewardTest& t) { EXPECT_EQ(t.player->NewBalance().k1, 2); }, {}},
      {"keys 2",
       reward(T::Key2, 3),
       true,
       [](RewardTest& t) { EXPECT_EQ(t.player->NewBalance().k2, 3); },
       {{T::Key2, 0}}},
      {"soft by level",
       reward(T::MoneySoftByLevel, 10),
       true,
       [](RewardTest& t) { EXPECT_EQ(t.player->NewBalance().sm, 50); },
       {{T::MoneySoftByLevel, 0}}},
      {"skin",
       reward(T::SkinUnlock, 0, 3),
       true,
       [](RewardTest& t) {
         EXPECT_TRUE(t.player->HasSkin(3));
         EXPECT_EQ(t.player->NewBalance().CurrentSkin(), 3);
       },
       {{T::SkinUnlock, 3}}},
      {"weapon",
       reward(T::WeaponUnlock, 0, 5),
       true,
       [](RewardTest& t) {
         ASSERT_EQ(t.items(I::w), std::vector<int32_t>{5});
         EXPECT_EQ(t.player->CurrentWeapon(), 5) << "equipped";
       },
       {{T::WeaponUnlock, 5}}},
      {"random weapon, resolved",
       Reward{T::RandomWeapon, 0, 7, true},
       true,
       [](RewardTest& t) {
         // Take's own draw skips weapons priced in hard currency, and weapon 7 is one, so it can
         // only have come from the reward's valueInt: the set flag stops a second draw.
         EXPECT_EQ(t.items(I::w), std::vector<int32_t>{7});
         EXPECT_EQ(t.player->Equipment->wep, 0) << "not equipped";
       },
       {{T::WeaponUnlock, 7}}},
      {"random hero",
       reward(T::RandomHero),
       true,
       [](RewardTest& t) {
         // Skin 1 is owned from the start and skin 10 costs hard currency, which leaves skin 3, so
         // the random draw has a fixed result here.
         EXPECT_TRUE(t.player->HasSkin(3)) << "the one eligible skin";
         EXPECT_EQ(t.player->NewBalance().CurrentSkin(), 3);
       },
       {{T::SkinUnlock, 3}}},
      {"no ads, shown whatever is asked",
       reward(T::NoAds),
       false,
       [](RewardTest& t) { EXPECT_TRUE(t.player->NewBalance().NoAds()); },
       {{T::NoAds, 0}}},
      {"offer 1",
       reward(T::Offer, 0, 1),
       true,
       [](RewardTest& t) {
         // The popup is asked for, yet the expected list is empty: what an offer contains is
         // granted without a popup from Take.
         EXPECT_TRUE(t.player->HasSkin(3));
         EXPECT_EQ(t.player->NewBalance().hm, 50);
       },
       {}},
      {"unknown offer", reward(T::Offer, 0, 77), true, nullptr, {}},
      {"energy while disabled", reward(T::Energy, 10), true, nullptr, {}},
      {"ring 3, not three items",
       reward(T::EquipItem, 1, 3),
       true,
       [](RewardTest& t) {
         // For EquipItem the number selects the kind and valueInt the id. Armour 3 exists too, so
         // the empty armour list shows that 1 meant a ring and not a count.
         EXPECT_EQ(t.items(I::r), std::vector<int32_t>{3});
         EXPECT_TRUE(t.items(I::a).empty());
       },
       {{T::EquipItem, 3}}},
      {"unknown item", reward(T::EquipItem, 1, 99), true, nullptr, {}},
      {"miner",
       reward(T::Miner),
       true,
       [](RewardTest& t) {
         EXPECT_EQ(t.player->NewBalance().MinerStart(), t.now);
         EXPECT_EQ(t.player->NewBalance().MinerLastClaim(), 0);
         EXPECT_EQ(t.player->NewBalance().MinerTotalCollected(), 0);
       },
       {}},
      {"vip", reward(T::Vip), true, [](RewardTest& t) { EXPECT_TRUE(t.player->NewBalance().VipActive()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->SetDefaults();
    player->Init();
    // Level 8 gives the factor 1 + 8 / 2 = 5, hence the 50 soft expected from a by-level reward of
    // 10.
    player->NewBalance().lv = 8;
    player->NewBalance().p = 5;
    player->NewBalance().o = 9;
    // Called ahead of the snapshot, so that anything the accessor sets up itself is in both texts
    // and does not look like a grant.
    player->NewBalance().Skins();
    shown.clear();
    const std::string before = profileJson(*player);
    RewardActions::Take(c.reward, c.showPopup, "dailybonus");
    if (c.check)
      c.check(*this);
    else
      EXPECT_EQ(profileJson(*player), before) << "nothing granted";
    std::vector<std::pair<T, int32_t>> popups;
    for (const Reward& r : shown) popups.emplace_back(r.type, r.valueInt);
    EXPECT_EQ(popups, c.popups);
  }
}

TEST_F(RewardTest, TypesThatGrantNothingLeaveTheProfileAsItWas) {
  for (T type : {T::WeaponPoint, T::AbilityUnlock, T::AbilityPoint, T::SlotUnlock, T::SimpleCase, T::MedKit, T::Empty,
                 T::UnlockWeaponInApp, T::UnlockSkinInApp, T::NewWorldUnlocked, T::LeagueUnlock, static_cast<T>(26),
                 static_cast<T>(-1)}) {
    SCOPED_TRACE(static_cast<int>(type));
    player->NewBalance().Skins();
    const std::string before = profileJson(*player);
    // Number and valueInt are nonzero, so a grant made by mistake would alter the JSON. The
    // profile is not reset between types, because each pass must leave it as it was.
    RewardActions::Take(reward(type, 5, 1), true, "unknown");
    EXPECT_EQ(profileJson(*player), before);
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(RewardTest, CurrencyRewardsReportTheirSourceAndTheGrantingPlace) {
  std::vector<std::string> reports;
  ProfileOutlets::SoftCurrency = [&](const std::string& source, const std::string& item, int64_t amount) {
    reports.push_back(source + "/" + item + "/" + std::to_string(amount));
  };
  RewardActions::Take(reward(T::MoneySoft, 30), false, "quest_reward");
  RewardActions::Take(reward(T::MoneySoftByLevel, 30), false, "miner");
  EXPECT_EQ(reports, (std::vector<std::string>{"reward/quest_reward/30", "reward_by_level/miner/30"}));
}

TEST_F(RewardTest, ASkinRewardForAnOwnedSkinStillSavesTheChoice) {
  player->UnlockSkin(3, "test");
  player->ChooseSkin(1);
  // Read after the choice of skin 1, so that only the reward's own change can raise it.
  const int64_t version = player->VersionNew();
  RewardActions::Take(reward(T::SkinUnlock, 0, 3), false, "trophy_road");
  EXPECT_EQ(player->NewBalance().CurrentSkin(), 3);
  EXPECT_GT(player->VersionNew(), version) << "the new choice is recorded, so it is saved";
}

TEST_F(RewardTest, FinalNumberScalesOnlySoftByLevelUpToTenfold) {
  // The expected factor is 1 + level / 2 in whole numbers, at most 10: level 17 gives 1 + 8 = 9,
  // level 18 gives 10, and level 40 would give 21 but stays at 10.
  const std::pair<int32_t, int32_t> levels[] = {{0, 10}, {1, 10}, {2, 20}, {8, 50}, {17, 90}, {18, 100}, {40, 100}};
  for (auto [level, expected] : levels) {
    player->NewBalance().lv = level;
    EXPECT_EQ(RewardActions::FinalNumber(reward(T::MoneySoftByLevel, 10)), expected) << "level " << level;
    EXPECT_EQ(RewardActions::FinalNumber(reward(T::MoneySoft, 10)), 10);
  }
  // The loop leaves the level at 40, so the factor is 10 and the product 20'000'000'000, far above
  // INT32_MAX.
  EXPECT_EQ(RewardActions::FinalNumber(reward(T::MoneySoftByLevel, 2'000'000'000)), INT32_MAX) << "kept within 32 bits";
}

TEST_F(RewardTest, QualityIconAndNameComeFromTheNamedCatalogueEntry) {
  struct Case {
    Reward reward;
    Quality quality;
    const char* icon;
    const char* name;
  };
  // An id the catalogue lacks, such as item 99, falls back to q1 with an empty icon and name.
  // By-level money shares the icon of soft money but has no name.
  const Case cases[] = {
      {reward(T::SkinUnlock, 0, 3), Quality::q2, "skin_3", ""},
      {reward(T::WeaponUnlock, 0, 5), Quality::q2, "icon_sword", ""},
      {reward(T::EquipItem, 1, 3), Quality::q2, "ring_3", ""},
      {reward(T::EquipItem, 2, 1), Quality::q1, "armor_1", ""},
      {reward(T::EquipItem, 1, 99), Quality::q1, "", ""},
      {reward(T::MoneySoft, 5), Quality::q1, "soft_b", "Dadoz Ivuro"},
      {reward(T::MoneySoftByLevel, 5), Quality::q1, "soft_b", ""},
      {reward(T::MoneyHard, 5), Quality::q1, "hard_b", "Vevuv Ovid"},
      {reward(T::MedKit), Quality::q1, "medkit", "Medkit"},
      {reward(T::Key1), Quality::q1, "key1", ""},
      {reward(T::Key2), Quality::q1, "key2", ""},
      {reward(T::Energy), Quality::q1, "energy", ""},
      {reward(T::Vip), Quality::q1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reward.type));
    EXPECT_EQ(RewardActions::GetQuality(c.reward), c.quality);
    EXPECT_EQ(RewardActions::Icon(c.reward), c.icon);
    EXPECT_EQ(RewardActions::Name(c.reward), c.name);
  }
}

TEST_F(RewardTest, RandomRewardsDrawOnlyFromTheFirstFiveEligibleEntries) {
  WeaponsData weapons;
  // The order matters, since both draws take the first five entries that qualify. Neither accepts
  // 41 and 42. Resolving then has 1 to 5; Take's own draw also drops 1 for its q5 and 2 for its
  // hard price, which moves its five to 3 to 7 and leaves 8 out of reach.
  for (int32_t id : {41, 42, 1, 2, 3, 4, 5, 6, 7, 8}) {
    WeaponData w;
    w.id = id;
    w.quality = id == 1 ? Quality::q5 : Quality::q1;
    w.price.priceType = id == 2 ? MoneyType::Hard : MoneyType::Soft;
    weapons.Weapons.push_back(w);
  }
  ::volley::WeaponsData* const catalogue = Core::WeaponsData;
  Core::WeaponsData = &weapons;
  std::set<int32_t> resolved, drawnByTake;
  for (int i = 0; i < 300; ++i) {
    Reward r = reward(T::RandomWeapon);
    RewardActions::InitRandomReward(r);
    EXPECT_TRUE(r.RandomRewardInitialized);
    resolved.insert(r.valueInt);
    // Empties the inventory, so that the item at index 0 is the one granted in this round.
    player->SetDefaults();
    RewardActions::Take(reward(T::RandomWeapon), false, "open_case");
    drawnByTake.insert(items(I::w).at(0));
  }
  EXPECT_EQ(resolved, (std::set<int32_t>{1, 2, 3, 4, 5})) << "no price or quality rule when resolving";
  EXPECT_EQ(drawnByTake, (std::set<int32_t>{3, 4, 5, 6, 7})) << "Take's own draw skips hard, offer and above q2";

  weapons.Weapons.resize(2);  // only 41 and 42
  Reward none = reward(T::RandomWeapon, 0, 9);
  RewardActions::InitRandomReward(none);
  // With no candidate the old 9 is replaced by 1 and the flag stays false. The 1 is no result:
  // Take must not grant weapon 1 because of it.
  EXPECT_EQ(none.valueInt, 1);
  EXPECT_FALSE(none.RandomRewardInitialized);
  player->SetDefaults();
  RewardActions::Take(none, true, "open_case");
  EXPECT_TRUE(items(I::w).empty());
  EXPECT_TRUE(shown.empty());
  // `weapons` is a local, so the registry must point back at the loaded catalogue before it is
  // destroyed and TearDown unloads.
  Core::WeaponsData = catalogue;
}

TEST_F(RewardTest, ARandomHeroWhenEveryEligibleSkinIsOwnedGrantsNothing) {
  Reward hero = reward(T::RandomHero);
  RewardActions::InitRandomReward(hero);
  EXPECT_EQ(hero.valueInt, 3);
  EXPECT_TRUE(hero.RandomRewardInitialized);

  player->UnlockSkin(3, "test");
  Reward late = reward(T::RandomHero);
  RewardActions::InitRandomReward(late);
  EXPECT_EQ(late.valueInt, 1);
  EXPECT_FALSE(late.RandomRewardInitialized);
  const std::string before = profileJson(*player);
  RewardActions::Take(late, true, "open_case");
  RewardActions::Take(hero, true, "open_case");  // resolved earlier, owned since
  EXPECT_EQ(profileJson(*player), before);
  EXPECT_TRUE(shown.empty());
}

TEST_F(RewardTest, OffersNeedAnInitializedProfileAndStopWhenTheyHoldThemselves) {
  player->Initialized = false;
  RewardActions::Take(reward(T::Offer, 0, 1), false, "unknown");
  EXPECT_FALSE(player->HasSkin(3));
  player->Initialized = true;

  OfferData loop;
  loop.id = 99;
  // The money comes before the nested offer, so one soft is paid per level entered and the balance
  // afterwards equals the number of levels that ran.
  loop.rewards = {reward(T::MoneySoft, 1), reward(T::Offer, 0, 99)};
  Core::GameSettings->Offers.all.push_back(loop);
  engine::LogCapture log;
  RewardActions::Take(reward(T::Offer, 0, 99), false, "unknown");
  EXPECT_EQ(player->NewBalance().sm, RewardActions::MaxOfferDepth);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Offer 99 holds offers too deep"));
}

TEST_F(RewardTest, WithoutAProfileTakeOnlyWarns) {
  Core::Player = nullptr;
  engine::LogCapture log;
  RewardActions::Take(reward(T::MoneySoft, 1), true, "unknown");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "A reward cannot be taken without a profile"));
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace volley::testing
