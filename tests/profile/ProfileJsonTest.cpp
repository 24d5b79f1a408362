// The JSON form: exact output, reading by name with defaults, and strict rejection of misfits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

// Holds ToJson and FromJson to one exact text form, in both directions. Some tests compare the
// written text character by character, others read text into a record and look at the fields, the
// return value and the error. FromJson fills a record the caller already has, so what that record
// held before the call matters: several tests set fields first to see which ones survive. The
// smaller records go through the same two functions as the whole profile.
std::string fixture(const std::string& name) { return ReadText(ProfileFixtures() + "/" + name); }

TEST(ProfileJson, ANewProfileIsWrittenCompactInFieldOrderWithEveryFieldAndNulls) {
  PlayerDataRecord profile;
  profile.PlayerName = "P";
  // Compared as one string, so a reordered, renamed or added field fails here. It also pins which
  // parts a new profile starts with: Equipment and BalanceSave are present with zeros while
  // Balance is null, and itemsData is an empty list while items is null.
  EXPECT_EQ(
      ToJson(profile),
      R"({"PlayerName":"P","CurrentSkin":0,"Skins":null,)"
      R"("Equipment":{"wep":0,"arm":0,"r1":0,"r2":0,"nextiid":0,"items":null,"itemsData":[]},)"
      R"("QuestsProgress":null,"Balance":null,)"
      R"("BalanceSave":{"cs":0,"v":0,"ss":null,"t":null,"s":null,"q":null,"sm":0,"hm":0,"na":0,"c":0,)"
      R"("lv":0,"e":0,"i":0,"h":0,"p":0,"o":0,"y":0,"x":0,"z":0,"vv":null,"m":0,"k1":0,"k2":0,"l":0,"a":null,"ow":0,"of":0,)"
      R"("en":0,"et":0,"pu":null},)"
      R"("Timers":null,"Stats":null,"Version":0})");
}

TEST(ProfileJson, EveryFieldOfEveryRecordReadsBackAndWritesOutUnchanged) {
  const std::string text = fixture("full_profile.json");
  PlayerDataRecord profile;
  std::string error;
  ASSERT_TRUE(FromJson(text, profile, &error)) << error;
  // The fixture has to be in exactly the form ToJson writes: same field order, no spaces and no
  // newline at the end.
  EXPECT_EQ(ToJson(profile), text);
  EXPECT_EQ(profile.PlayerName, "Jürgen \"JJ\" 猫");
  // Both 64-bit ends must come back exact. A reader that went through a double would fail, as its
  // 53 bits of precision round 9223372036854775807 up to 9223372036854775808.
  EXPECT_EQ(profile.BalanceSave->sm, INT64_MAX);
  EXPECT_EQ(profile.BalanceSave->hm, INT64_MIN);
  EXPECT_EQ(profile.BalanceSave->q->a->at(1), (std::vector<int32_t>{3, 3, 0, 24, 30, 41}));
  EXPECT_EQ(profile.Equipment->itemsData->at(4)[3], INT32_MAX);

  PlayerDataRecord again;
  ASSERT_TRUE(FromJson(ToJson(profile), again));
  EXPECT_EQ(again, profile);
}

TEST(ProfileJson, MissingMembersKeepTheirValuesUnknownOnesAreIgnoredAndNullEmptiesARecord) {
  PlayerDataRecord profile;
  profile.PlayerName = "Kept";
  profile.Version = 5;
  profile.Skins = std::vector<int32_t>{1};
  // One text holds every case: unknown members at the top and inside a record, a record given in
  // part, a null list and a null record. PlayerName and Version are left out on purpose.
  ASSERT_TRUE(FromJson(
      R"({"Unknown":{"deep":[[{"x":1}]]},"BalanceSave":{"sm":5,"zz":1},"Skins":null,"Equipment":null})", profile));
  EXPECT_EQ(profile.PlayerName, "Kept");
  EXPECT_EQ(profile.Version, 5);
  EXPECT_FALSE(profile.Skins.has_value());
  EXPECT_FALSE(profile.Equipment.has_value());
  ASSERT_TRUE(profile.BalanceSave.has_value());
  EXPECT_EQ(profile.BalanceSave->sm, 5);
  EXPECT_EQ(profile.BalanceSave->lv, 0) << "a record that is present starts from a new record";
}

TEST(ProfileJson, AnythingThatDoesNotFitFailsTheWholeReadNamesTheMemberAndChangesNothing) {
  struct Case {
    const char* text;
    // A part of the expected message, not the whole; the path in front uses dots for members and
    // [n], counted from 0, for list entries.
    const char* errorHas;
  };
  // The numbers sit just past a limit. 2147483648 is one more than an int32 holds, so cs is
  // reported as out of range; -9223372036854775809 is one below the int64 minimum and is reported
  // as no integer at all.
  const std::vector<Case> cases = {
      {R"({"BalanceSave":{"sm":"100"}})", "BalanceSave.sm: expected an integer, found a string"},
      {R"({"BalanceSave":{"lv":1.5}})", "BalanceSave.lv: expected an integer, found 1.5"},
      {R"({"BalanceSave":{"cs":2147483648}})", "BalanceSave.cs: the integer 2147483648 is out of range"},
      {R"({"Version":-9223372036854775809})", "Version: expected an integer"},
      {R"({"BalanceSave":{"v":null}})", "BalanceSave.v: expected an integer, found null"},
      {R"({"BalanceSave":{"na":true}})", "BalanceSave.na: expected an integer, found true"},
      {R"({"Equipment":{"itemsData":[[1,2,3]]}})", "Equipment.itemsData[0]: expected an array of 4 integers"},
      {R"({"Equipment":{"itemsData":[[1,2,3,4,5]]}})", "Equipment.itemsData[0]: expected an array of 4 integers"},
      {R"({"Equipment":{"itemsData":[null]}})", "Equipment.itemsData[0]"},
      {R"({"Equipment":[1]})", "Equipment: expected an object, found an array"},
      {R"({"Skins":{"a":1}})", "Skins: expected an array, found an object"},
      {R"({"BalanceSave":{"a":[1,null]}})", "BalanceSave.a[1]: expected an integer, found null"},
      {R"({"BalanceSave":{"t":{"t1":true}}})", "BalanceSave.t.t1"},
      {R"({"BalanceSave":{"q":{"a":[[1],"x"]}}})", "BalanceSave.q.a[1]: expected an array"},
      {R"({"PlayerName":5})", "PlayerName: expected a string, found 5"},
      {R"([1,2])", "expected a JSON object"},
      {R"("text")", "expected a JSON object"},
      {R"({"PlayerName":"P")", "bad JSON at line 1"},
      {R"({"PlayerName":"P"} trailing)", "bad JSON"},
      {"", "bad JSON"},
      // Which of two values was meant cannot be known: a key twice in one object is refused.
      {R"({"BalanceSave":{"sm":5,"sm":999999}})", "bad JSON: the key \"sm\" stands twice in one object"},
      {R"({"PlayerName":"A","PlayerName":"B"})", "the key \"PlayerName\" stands twice"},
      {R"({"Equipment":{"itemsData":[],"w":{"x":1,"x":2}}})", "the key \"x\" stands twice"},
  };
  // Values unlike the defaults, so that a failed read which reset the record, or filled it
  // halfway, shows up in the comparison.
  PlayerDataRecord original;
  original.PlayerName = "Original";
  original.BalanceSave->sm = 42;
  for (const Case& c : cases) {
    // A new copy for each case, so a change made by one bad text cannot carry over into the next.
    PlayerDataRecord profile = original;
    std::string error;
    EXPECT_FALSE(FromJson(c.text, profile, &error)) << c.text;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(profile, original) << c.text;
  }
}

TEST(ProfileJson, TheCloudRecordsReadAndWriteOnTheirOwn) {
  PlayerBalanceNew balance;
  balance.v = 12;
  balance.sm = 300;
  PlayerBalanceNew read;
  ASSERT_TRUE(FromJson(ToJson(balance), read));
  EXPECT_EQ(read, balance);

  PlayerEquipment equipment;
  equipment.AddWeapon(24);
  PlayerEquipment readEquipment;
  ASSERT_TRUE(FromJson(ToJson(equipment), readEquipment));
  EXPECT_EQ(readEquipment, equipment);
  // The first item takes id 1 and nextiid moves from 0 to 1; its entry is [1,24,0,0], with the
  // weapon's 24 in second place.
  EXPECT_EQ(ToJson(equipment), R"({"wep":0,"arm":0,"r1":0,"r2":0,"nextiid":1,"items":null,"itemsData":[[1,24,0,0]]})");

  PlayerBalance first;
  ASSERT_TRUE(FromJson(R"({"sm":100,"lv":7,"completeAranas":[3]})", first));
  EXPECT_EQ(first.sm, 100);
  EXPECT_EQ(first.completeAranas, std::vector<int32_t>{3});
  PlayerStats stats;
  ASSERT_TRUE(FromJson(R"({"GamesPlayed":3})", stats));
  EXPECT_EQ(stats.GamesPlayed, 3);
  PlayerTimers timers;
  EXPECT_FALSE(FromJson(R"({"l":"x"})", timers));
  QuestsProgress quests;
  ASSERT_TRUE(FromJson(R"({"c":[1],"a":[[4,1,0]],"t":9})", quests));
  // The quest id is the first number of the entry: index 0 of "a" is [4,1,0], which gives 4.
  EXPECT_EQ(quests.GetQuestId(0), 4);
}

TEST(ProfileJson, TextThatIsNotUtf8IsWrittenWithReplacementsInsteadOfFailing) {
  PlayerDataRecord profile;
  // The byte 0xFF occurs nowhere in valid UTF-8.
  profile.PlayerName = std::string("bad\xff name");
  const std::string json = ToJson(profile);
  PlayerDataRecord read;
  ASSERT_TRUE(FromJson(json, read));
  // EF BF BD is U+FFFD, the replacement character. The name read back therefore differs from the
  // one in memory: the bad byte is lost, the rest is kept.
  EXPECT_EQ(read.PlayerName, "bad\xEF\xBF\xBD name");
}

}  // namespace
}  // namespace volley::testing
