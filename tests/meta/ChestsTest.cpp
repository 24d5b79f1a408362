// Chests: the fixed first contents, the drop tables by quality and weight, and the one
// transaction that pays, grants and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponData.h"
#include "meta/ChestDrops.h"
#include "meta/ChestOpening.h"
#include "meta/RewardTestSupport.h"
#include "platform/engine/Random.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"

namespace volley::testing {
namespace {

using I = PlayerEquipmentItemType;

// The fixture's items: q1 = weapons 24 and 7, armour 1, ring 2; q2 = weapon 5, ring 3, armour 3.
class ChestsTest : public RewardTest {
 protected:
  // Gives the live settings, not a copy: a table changed through this is the one that the next
  // drop is drawn from.
  ChestsData& chests() { return Core::GameSettings->Chests; }
  PlayerStatsLight& stats() { return player->NewBalance().Stats(); }
  // Builds a drop table from pairs of quality and weight. With a single pair the quality is
  // certain, which lets a test tell from the content's quality which table was used.
  static ChestData table(MoneyType key, std::vector<std::pair<Quality, int>> chances) {
    ChestData d;
    d.keyType = key;
    for (auto [q, c] : chances) d.chances.push_back({q, c});
    return d;
  }
  // "w7", "r2", "a1": what a content is.
  static std::string what(const EquipItemContainer& c) {
    if (c.weapon) return "w" + std::to_string(c.weapon->id);
    if (c.equipItem) return std::string(c.equipItem->type == I::r ? "r" : "a") + std::to_string(c.equipItem->id);
    return "none";
  }
  // Opens a new chest on each call, because one that has been opened only answers AlreadyOpened.
  // The copy in last is taken after Open, so that the reward can be looked at.
  ChestOpening::Result open(MoneyType key, ChestOpenType how, int hard = 0) {
    ChestOpening chest;
    chest.Prepare(key, how, Price{MoneyType::Hard, hard});
    const ChestOpening::Result result = chest.Open();
    last = chest;
    return result;
  }
  ChestOpening last;
};

TEST_F(ChestsTest, TheFirstThreeChestsOfTheFirstKindGiveTheFixedItemsInOrderWhateverTheTable) {
  // A table that could never give these.
  chests().chests[0] = table(MoneyType::Key1, {{Quality::q2, 1}});
  // One key for each of the four openings; the balance of 0 checked below shows that each was paid
  // for, the fixed ones included.
  player->AddMoney(MoneyType::Key1, 4, "test", "test");
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(open(MoneyType::Key1, ChestOpenType::Key), ChestOpening::Result::Opened);
    got.push_back(what(last.reward));
  }
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3), (std::vector<std::string>{"w7", "r2", "a1"}));
  // The table holds only q2, while the three fixed items are all q1, so the quality shows that the
  // fourth came from the table.
  EXPECT_EQ(ChestDrops::ContentQuality(last.reward), Quality::q2) << "the fourth draws from the table";
  EXPECT_EQ(stats().Chest1Opened(), 4);
  EXPECT_EQ(player->NewBalance().k1, 0);
  const auto has = [](const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  EXPECT_TRUE(has(items(I::w), 7) && has(items(I::r), 2) && has(items(I::a), 1)) << "granted into the inventory";
}

TEST_F(ChestsTest, AFirstRewardNamingAnItemThatIsGoneGivesADrawnItemInstead) {
  // No ring has the id 999. The fixed item that stood here was q1 and the table gives only q2, so
  // a q2 content proves that the draw took its place.
  chests().FirstRewardsForChest1[0] = ChestFirstItem{static_cast<int32_t>(I::r), 999};
  chests().chests[0] = table(MoneyType::Key1, {{Quality::q2, 1}});
  engine::LogCapture log;
  const EquipItemContainer content = ChestDrops::DecideContent(MoneyType::Key1);
  EXPECT_EQ(ChestDrops::ContentQuality(content), Quality::q2);
  EXPECT_TRUE(content.weapon || content.equipItem);
}

TEST_F(ChestsTest, TheSecondKindUsesTheFirstGamesTableForItsFirstFourChests) {
  chests().chest2ForFirstGames = table(MoneyType::Key2, {{Quality::q2, 1}});
  chests().chests[1] = table(MoneyType::Key2, {{Quality::q1, 1}});
  const struct {
    int64_t opened;
    Quality expected;
  } cases[] = {{0, Quality::q2}, {3, Quality::q2}, {4, Quality::q1}, {40, Quality::q1}};
  // The number is that of chests already opened, so 0 to 3 are the first four and 4 is the fifth.
  // GetRandomQualityForCase is handed the count while DecideContent takes it from the statistics,
  // which is why it is set there as well.
  for (const auto& c : cases) {
    stats().setChest2Opened(c.opened);
    EXPECT_EQ(ChestDrops::GetRandomQualityForCase(chests(), MoneyType::Key2, c.opened), c.expected)
        << c.opened << " opened";
    EXPECT_EQ(ChestDrops::ContentQuality(ChestDrops::DecideContent(MoneyType::Key2)), c.expected) << c.opened;
  }
}

TEST_F(ChestsTest, QualitiesFollowTheWeightsAndASeedRepeatsTheDraws) {
  // 70 : 30 over q1 and q2 (the fixture's first-kind table).
  const auto draw = [&](uint32_t seed) {
    engine::Random::InitState(seed);
    std::array<int, QualityCount> counts{};
    for (int i = 0; i < 4000; ++i)
      ++counts[static_cast<size_t>(ChestDrops::GetRandomQualityForCase(chests(), MoneyType::Key1, 0))];
    return counts;
  };
  const auto counts = draw(5);
  // Of 4000 draws about 2800 should be q1. The margin of 0.03 is 120 draws, some four standard
  // deviations, and the fixed seed gives the same result on every run.
  EXPECT_NEAR(counts[0] / 4000.0, 0.7, 0.03);
  EXPECT_NEAR(counts[1] / 4000.0, 0.3, 0.03);
  EXPECT_EQ(counts[2] + counts[3] + counts[4], 0) << "zero-weight qualities never come";
  EXPECT_EQ(draw(5), counts);

  // Items are uniform within their quality list: weapons 24, 7, armour 1, ring 2.
  engine::Random::InitState(9);
  std::array<int, 4> seen{};
  const std::array<std::string, 4> names{"w24", "w7", "a1", "r2"};
  for (int i = 0; i < 4000; ++i) {
    const std::string w = what(ChestDrops::GetRandomItemByQuality(chests(), Quality::q1));
    // The comparison adds 1 or 0, so each draw raises at most one counter. An item outside the
    // four would raise none and pull the shares below a quarter.
    for (size_t k = 0; k < names.size(); ++k) seen[k] += w == names[k];
  }
  for (size_t k = 0; k < names.size(); ++k) EXPECT_NEAR(seen[k] / 4000.0, 0.25, 0.03) << names[k];
}

TEST_F(ChestsTest, AQualityWithoutItemsFallsBackToLowerOnesAndToTheSubstituteWhenAllAreEmpty) {
  // The fixture has nothing in q5, q4 or q3, so the search goes down to q2. The list at index 1 is
  // that of q2, and with it cleared the search ends at q1.
  EXPECT_EQ(ChestDrops::ContentQuality(ChestDrops::GetRandomItemByQuality(chests(), Quality::q5)), Quality::q2);
  chests().itemsByQuality[1].clear();
  EXPECT_EQ(ChestDrops::ContentQuality(ChestDrops::GetRandomItemByQuality(chests(), Quality::q5)), Quality::q1);

  for (auto& list : chests().itemsByQuality) list.clear();
  stats().setChest1Opened(3);  // past the fixed first chests
  player->AddMoney(MoneyType::Key1, 1, "test", "test");
  // The chest is paid for with a key, so any change in crystals can come only from the substitute.
  const int64_t hard = player->NewBalance().hm;
  ASSERT_EQ(open(MoneyType::Key1, ChestOpenType::Key), ChestOpening::Result::Opened);
  // With no item to give, the chest still counts as opened, and the player gets crystals for his
  // key.
  EXPECT_EQ(what(last.reward), "none");
  EXPECT_TRUE(last.substituteGiven);
  EXPECT_EQ(player->NewBalance().hm, hard + Core::GameData->CaseSettings.advHardReward.number);
}

TEST_F(ChestsTest, OpeningPaysOnceOrNotAtAllAndNeverGrantsWithoutPaying) {
  struct Case {
    const char* what;
    ChestOpenType how;
    int64_t keys, hard;
    ChestOpening::Result result;
    int64_t keysAfter, hardAfter, opened;
  } cases[] = {
      {"a key", ChestOpenType::Key, 1, 0, ChestOpening::Result::Opened, 0, 0, 1},
      {"no key", ChestOpenType::Key, 0, 100, ChestOpening::Result::NoKey, 0, 100, 0},
      {"crystals", ChestOpenType::Hard, 0, 100, ChestOpening::Result::Opened, 0, 60, 1},
      {"too few crystals", ChestOpenType::Hard, 1, 39, ChestOpening::Result::NoHard, 1, 39, 0},
      {"an advertisement", ChestOpenType::Ads, 0, 0, ChestOpening::Result::Opened, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerBalanceNew& b = player->NewBalance();
    // Written straight into the balance, so that no row inherits what the one before it left over.
    b.k1 = c.keys;
    b.hm = c.hard;
    stats().setChest1Opened(0);
    const size_t itemsBefore = player->Equipment->itemsData->size();
    ChestOpening chest;
    chest.Prepare(MoneyType::Key1, c.how, Price{MoneyType::Hard, 40});
    EXPECT_EQ(chest.Open(), c.result);
    // A chest that was opened refuses a second time, and a refused one gives the same refusal
    // again. The balance is looked at only after both taps, so a second charge would show.
    EXPECT_EQ(chest.Open(), c.result == ChestOpening::Result::Opened ? ChestOpening::Result::AlreadyOpened : c.result)
        << "a second tap";
    EXPECT_EQ(b.k1, c.keysAfter);
    EXPECT_EQ(b.hm, c.hardAfter);
    EXPECT_EQ(stats().Chest1Opened(), c.opened);
    // The opened column is 0 or 1 and serves as the number of new items too: no payment, no item.
    EXPECT_EQ(player->Equipment->itemsData->size(), itemsBefore + static_cast<size_t>(c.opened));
  }
}

TEST_F(ChestsTest, ThePaymentTheItemAndTheCountAreInTheSameSavedProfile) {
  // A process that dies after the open and before any further tap still saves all three: the
  // profile as saved right after the open already holds them.
  player->AddMoney(MoneyType::Key1, 1, "test", "test");
  // Taken before the open and used only as the message if the saved text cannot be read back.
  const std::string before = ToJson(static_cast<const PlayerDataRecord&>(*player));
  ASSERT_EQ(open(MoneyType::Key1, ChestOpenType::Key), ChestOpening::Result::Opened);
  PlayerDataRecord saved;
  // The profile is written out and read back into a new record, so the checks below see what a
  // restart would load and not what is still in memory.
  ASSERT_TRUE(FromJson(ToJson(static_cast<const PlayerDataRecord&>(*player)), saved, nullptr)) << before;
  ASSERT_TRUE(saved.BalanceSave && saved.Equipment);
  EXPECT_EQ(saved.BalanceSave->k1, 0);
  ASSERT_TRUE(saved.BalanceSave->s);
  EXPECT_EQ(saved.BalanceSave->s->Chest1Opened(), 1);
  const auto& list = *saved.Equipment->itemsData;
  ASSERT_FALSE(list.empty());
  // New items go to the end of the list, and the second value of an entry is the item's id: 7, the
  // first of the fixed rewards.
  EXPECT_EQ(list.back()[1], 7) << "the first chest's weapon";
}

}  // namespace
}  // namespace volley::testing
