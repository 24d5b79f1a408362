// A profile with every number, list and text at its stated bound goes through the real program:
// `profile import` accepts it, `simulate` loads it, plays matches and saves it, and what is saved
// is still inside every bound (no overflow on the way: this runs under the sanitizer build).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunVolley.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"

namespace volley::testing {
namespace {

using Outcome = volley::testing::VolleyRun;

Outcome runVolley(const std::string& args) { return volley::testing::RunVolley(args, volley::testing::Stderr::Merged); }

// Every bounded field at its maximum (the lists full, of distinct entries), the older layout
// included so that the migration adds at the top too.
PlayerDataRecord profileAtTheBounds() {
  using namespace limits;
  PlayerDataRecord p;
  p.PlayerName = std::string(MaxNameLength - 1, 'B') + "\xC3\xBC";  // 25 characters, 26 bytes
  PlayerBalanceNew& b = *p.BalanceSave;
  b.sm = b.hm = b.k1 = b.k2 = MaxCurrency;
  b.lv = MaxLevel;
  b.e = MaxExp;
  b.v = MaxCounter;
  b.h = b.p = MaxTicks;
  b.o = MaxCounter;
  b.y = b.x = MaxProgressIndex;
  b.l = 0;  // an index past the catalogue's leagues is bounded but plays nothing
  b.vv = std::string(MaxVersionLength, '9');
  b.ss.emplace();
  for (size_t k = 1; k <= MaxSkins; ++k) b.ss->push_back(static_cast<int32_t>(k));
  b.a.emplace();
  for (size_t k = 1; k <= MaxArenas; ++k) b.a->push_back(static_cast<int32_t>(100000 + k));
  PlayerTimers& t = b.Timers();
  t.t1 = t.t2 = t.t3 = MaxTicks;
  t.h1 = t.h2 = t.h3 = t.d = MaxSmallCount;
  t.l = MaxCounter;
  PlayerStatsLight& s = b.Stats();
  s.g = s.a = s.b = MaxCounter;
  QuestsProgress& q = b.QuestsProgress();
  q.c = std::vector<int32_t>(MaxTakenCases, 0);
  q.a = std::vector<std::vector<int32_t>>(MaxQuests, std::vector<int32_t>{1, 0, 0});
  q.a->front().resize(MaxQuestValues, 7);
  q.t = MaxTicks;
  p.Balance.emplace();
  p.Balance->sm = p.Balance->hm = p.Balance->k1 = p.Balance->k2 = MaxCurrency;
  p.Balance->lv = MaxLevel;
  p.Balance->exp = MaxExp;
  p.Version = MaxCounter;
  PlayerEquipment& e = *p.Equipment;
  e.itemsData->reserve(MaxItems);
  for (size_t k = 1; k <= MaxItems; ++k)
    e.itemsData->push_back({static_cast<int32_t>(k), k % 2 ? 24 : 1, k % 2 ? 0 : 2, MaxItemPoints});
  e.wep = 1;
  e.arm = 2;
  e.nextiid = static_cast<int32_t>(MaxItems);
  return p;
}

TEST(BoundedProfile, AProfileAtEveryBoundLoadsPlaysAndSavesInsideItsBounds) {
  char pattern[] = "/tmp/volley-bounded-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const PlayerDataRecord bounded = profileAtTheBounds();
  ASSERT_TRUE(CheckProfileBounds(bounded).empty()) << JoinFindings(CheckProfileBounds(bounded));
  std::ofstream(dir + "/in.json") << ToJson(bounded);

  const Outcome imported = runVolley("profile import " + dir + "/in.json --data-dir " + dir);
  ASSERT_EQ(imported.exitCode, 0) << imported.out.substr(0, 2000);

  const Outcome played = runVolley("simulate --mode arena --matches 2 --seconds 15 --seed 5 --data-dir " + dir);
  EXPECT_EQ(played.exitCode, 0) << played.out.substr(0, 4000);
  EXPECT_EQ(played.out.find("runtime error"), std::string::npos) << played.out.substr(0, 4000);

  const Outcome shown = runVolley("profile show --data-dir " + dir);
  ASSERT_EQ(shown.exitCode, 0) << shown.out.substr(0, 2000);
  PlayerDataRecord saved;
  std::string error;
  ASSERT_TRUE(FromJson(shown.out, saved, &error)) << error;
  EXPECT_NE(ToJson(saved), ToJson(bounded)) << "the matches' changes were saved";
  EXPECT_TRUE(CheckProfileBounds(saved).empty()) << JoinFindings(CheckProfileBounds(saved));
  EXPECT_EQ(saved.BalanceSave->sm, limits::MaxCurrency) << "saturated, not wrapped round";
  EXPECT_EQ(saved.BalanceSave->Stats().g, limits::MaxCounter);
  EXPECT_FALSE(saved.Balance.has_value()) << "migrated";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace volley::testing
