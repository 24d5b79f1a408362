// The device keys of progress: the first-start mark and the list the profile reset deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"

namespace volley::testing {
namespace {

using storage::PlayerPrefs;

// Builds 220 keys: 20 fixed names plus 200 numbered ones. Both loops of the test below call it, so
// what is written before the deletion and what is checked after it cannot drift apart.
std::vector<std::string> progressKeys() {
  std::vector<std::string> keys = {"exdxwq6drevxeeeee",
                                   "mvty34c87rtcb34sss343",
                                   "fs",
                                   "wuryebxew7t285b674rtvctew",
                                   "wyxdfbt73r6wetbcrn6twebc",
                                   "m874c3t74cn832756bx64r5v",
                                   "rateus",
                                   "right_panel_index",
                                   "79un06798um98yb3rt74cb3",
                                   "metv8y3498ctyb3rt74cb3",
                                   "rateusgood",
                                   "pp",
                                   "notifications",
                                   "rateuslasttime",
                                   "uny7ewrycnf7ecew",
                                   "dfgmrti8yn5tevggc",
                                   "weruxuewrtfbxre733",
                                   "offer_agressive_winter",
                                   "MissionHandShowTimes",
                                   "bpecmua6nuhw72286294"};
  // The numbers run from 0 to 99 for both prefixes, so offer_time_99 is the last one deleted and
  // offer_time_100, which the test keeps, lies just past the end.
  for (int i = 0; i < 100; ++i) {
    keys.push_back("offer_time_" + std::to_string(i));
    keys.push_back("offer_agressive_" + std::to_string(i));
  }
  return keys;
}

using DeviceKeys = CoreTest;

TEST_F(DeviceKeys, DeleteAllStoredKeysRemovesExactlyTheProgressKeys) {
  // Each key is stored first; without this the HasKey checks below would pass even if nothing were
  // deleted.
  for (const std::string& key : progressKeys()) PlayerPrefs::SetInt(key, 1);
  // Near misses that a deletion by prefix would wrongly catch: "fs2" begins like "fs", and
  // "offer_time_" has the prefix but no number.
  const std::vector<std::string> kept = {
      "changedFields",       "FPS60",       "Sound", "SENS", "LANGUAGE", "offer_time_100",
      "offer_agressive_100", "offer_time_", "fs2"};
  for (const std::string& key : kept) PlayerPrefs::SetString(key, "kept");

  Core::DeleteAllStoredKeys();
  for (const std::string& key : progressKeys()) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  for (const std::string& key : kept) EXPECT_EQ(PlayerPrefs::GetString(key), "kept") << key;
}

// The mark works by presence: with no "fs" in the fresh store firstStart() is true, and even
// setFirstStart(false) writes 1, after which it is false.
TEST_F(DeviceKeys, FirstStartReadsTheAbsenceOfFsAndSettingItStoresOne) {
  EXPECT_TRUE(Core::firstStart());
  Core::setFirstStart(false);
  EXPECT_FALSE(Core::firstStart());
  EXPECT_EQ(PlayerPrefs::GetInt("fs"), 1) << "any value assigned stores 1";
}

}  // namespace
}  // namespace volley::testing
