// The profile's bounds: saturating sums, the name rule, and the whole-record check and clamp.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

namespace volley::testing {
namespace {

constexpr int64_t I64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t I64Min = std::numeric_limits<int64_t>::min();

TEST(ProfileLimits, SaturatingAddNeverOverflowsAndStaysInItsRange) {
  struct Case {
    int64_t value, amount, expected;
  };
  using limits::MaxCurrency;
  using limits::MinCurrency;
  const std::vector<Case> cases = {
      {5, 7, 12},
      {MaxCurrency - 1, 1, MaxCurrency},
      {MaxCurrency, 1, MaxCurrency},
      {I64Max, I64Max, MaxCurrency},  // the sum itself overflows int64
      {I64Min, I64Min, MinCurrency},
      {I64Max, I64Min, -1},       // exact, inside the range
      {I64Max, -5, MaxCurrency},  // a stored value above the bound comes back inside it
      {0, -5, -5},                // below zero stays allowed, as AddMoney may do
  };
  for (const Case& c : cases)
    EXPECT_EQ(limits::AddCurrency(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
  EXPECT_EQ(limits::AddCounter(5, -10), 0);
}

TEST(ProfileLimits, NamesFollowTheBackendsRule) {
  struct Case {
    std::string name;
    bool valid;
    std::string bounded;  // with the fallback "Player"
  };
  const std::string ok25(25, 'a');
  const std::string umlauts25 = [] {
    std::string s;
    for (int k = 0; k < 25; ++k) s += "\xC3\xBC";  // ü, two bytes each
    return s;
  }();
  const std::vector<Case> cases = {
      {"Player#12340567", true, "Player#12340567"},
      {ok25, true, ok25},
      {umlauts25, true, umlauts25},  // counted in characters, not bytes
      {ok25 + "b", false, ok25},
      {umlauts25 + "\xC3\xBC", false, umlauts25},  // cut between characters
      {"", false, "Player"},
      {std::string("a\0b", 3), false, "ab"},
      {"two\nlines", false, "twolines"},
      {"\x01\x02", false, "Player"},
      {"../../etc", true, "../../etc"},  // a name is never a path, so this is just text
      {std::string(2'000'000, 'x'), false, std::string(25, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(limits::IsValidPlayerName(c.name), c.valid) << c.name.size();
    EXPECT_EQ(limits::BoundedPlayerName(c.name, "Player"), c.bounded) << c.name.size();
  }
  std::string why;
  EXPECT_FALSE(limits::IsValidPlayerName(std::string(30, 'a'), &why));
  EXPECT_EQ(why, "the name has 30 characters, more than 25");
}

// A record with one field past each kind of bound: the check names each one and changes
// nothing; the clamp brings them inside and then checks clean.
TEST(ProfileLimits, CheckNamesEveryFieldOutsideItsBoundAndClampBringsItInside) {
  PlayerDataRecord p;
  p.PlayerName = std::string(40, 'n');
  p.BalanceSave->sm = I64Max;
  p.BalanceSave->hm = I64Min;
  p.BalanceSave->lv = std::numeric_limits<int32_t>::max();
  p.BalanceSave->e = -3;
  p.BalanceSave->v = -1;
  p.BalanceSave->ss = std::vector<int32_t>(limits::MaxSkins + 5, 7);
  p.BalanceSave->vv = std::string(100, 'v');
  p.Balance.emplace();
  p.Balance->k1 = I64Max;
  p.Equipment->itemsData->push_back({1, 24, 0, -9});

  const PlayerDataRecord before = p;
  const BoundsFindings found = CheckProfileBounds(p);
  EXPECT_TRUE(p == before);
  const std::string text = JoinFindings(found);
  for (const char* field :
       {"PlayerName", "BalanceSave.sm", "BalanceSave.hm", "BalanceSave.lv", "BalanceSave.e", "BalanceSave.v",
        "BalanceSave.ss", "BalanceSave.vv", "Balance.k1", "Equipment.itemsData[].p"})
    EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
  EXPECT_NE(text.find("BalanceSave.sm: 9223372036854775807 is above the maximum 1000000000000000"), std::string::npos);

  EXPECT_EQ(ClampProfileToBounds(p, "Player#1").size(), found.size());
  EXPECT_TRUE(CheckProfileBounds(p).empty()) << JoinFindings(CheckProfileBounds(p));
  EXPECT_EQ(p.BalanceSave->sm, limits::MaxCurrency);
  EXPECT_EQ(p.BalanceSave->hm, limits::MinCurrency);
  EXPECT_EQ(p.BalanceSave->e, 0);
  EXPECT_EQ(p.BalanceSave->ss->size(), limits::MaxSkins);
  EXPECT_EQ(p.PlayerName, std::string(25, 'n'));
  EXPECT_EQ((*p.Equipment->itemsData)[0][3], 0);
}

TEST(ProfileLimits, AMillionBadItemsMakeABoundedMessage) {
  PlayerDataRecord p;
  p.Equipment->itemsData = std::vector<PlayerEquipment::ItemData>(limits::MaxItems, {1, 24, 0, -1});
  const BoundsFindings found = CheckProfileBounds(p);
  ASSERT_FALSE(found.empty());
  EXPECT_LE(found.size(), 40u);
  EXPECT_NE(found.back().find("more fields outside their bounds"), std::string::npos);
}

}  // namespace
}  // namespace volley::testing
