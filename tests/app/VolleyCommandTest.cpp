// The volley executable end to end: start-up through the real scenes, check-assets, exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/RunVolley.h"
#include "platform/storage/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = volley::testing::VolleyRun;

// Standard error is merged in, so the searches below find a message whichever stream the program
// wrote it to.
Outcome runVolley(const std::string& args) { return volley::testing::RunVolley(args, volley::testing::Stderr::Merged); }

class TempDir : public volley::storage::TemporaryFolder {
 public:
  TempDir() : volley::storage::TemporaryFolder("volley-cmd") {}
};

// The tests only read this folder. Those that need a damaged package copy it first and change the
// copy.
const std::string shippedAssets = std::string(VOLLEY_TEST_FIXTURES) + "/../../assets";

// Both runs share one data folder, and what the first leaves there is all that tells the second it
// is not a first start. A fresh folder for each run would play the guided match twice.
TEST(VolleyCommand, AFirstStartPlaysTheGuidedMatchAndTheSecondOpensTheLobby) {
  TempDir data;
  Outcome first = runVolley("--headless --data-dir " + data.path());
  EXPECT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(first.out.find("Start-up: G first easy game"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("scene \"Level1\""), std::string::npos) << first.out;
  // Rules out a first start that passes through the lobby on its way to the match.
  EXPECT_EQ(first.out.find("Scene loaded: Lobby"), std::string::npos);

  Outcome second = runVolley("--headless --data-dir " + data.path());
  EXPECT_EQ(second.exitCode, 0) << second.out;
  EXPECT_NE(second.out.find("scene \"Lobby\""), std::string::npos) << second.out;
}

TEST(VolleyCommand, FramesRunsExactlyThatManyFrames) {
  TempDir data;
  Outcome r = runVolley("--headless --frames 30 --data-dir " + data.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The time follows from the count at 60 frames a second: 30 / 60 = 0.50 s.
  EXPECT_NE(r.out.find("Ran 30 frames (0.50 s of game time)"), std::string::npos) << r.out;
}

TEST(VolleyCommand, ABrokenPackageStopsStartUpNamingTheFile) {
  TempDir data, assets;
  // The whole package is copied and then one catalogue replaced, so that `Data/Levels.json` is the
  // only thing that can stop the start.
  fs::copy(shippedAssets, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Without overwrite_existing copy_file reports an error when the target exists, and here it
  // does, from the copy above.
  fs::copy_file(std::string(VOLLEY_TEST_FIXTURES) + "/catalogues/broken/Levels.json",
                assets.path() + "/Data/Levels.json", fs::copy_options::overwrite_existing);
  Outcome r = runVolley("--headless --data-dir " + data.path() + " --assets " + assets.path());
  // A package that cannot be loaded exits with 1; bad arguments exit with 2, as the tests further
  // down check.
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Start-up stopped"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Data/Levels.json"), std::string::npos) << r.out;
}

TEST(VolleyCommand, CheckAssetsPassesTheShippedPackageAndNamesEachBrokenFile) {
  Outcome shipped = runVolley("check-assets --assets " + shippedAssets);
  EXPECT_EQ(shipped.exitCode, 0) << shipped.out;
  EXPECT_NE(shipped.out.find("are in order"), std::string::npos);

  TempDir assets;
  fs::copy(shippedAssets, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(std::string(VOLLEY_TEST_FIXTURES) + "/catalogues/broken/WeaponsData.json",
                assets.path() + "/Data/WeaponsData.json", fs::copy_options::overwrite_existing);
  // A second fault of another kind, a missing file beside a malformed one. Both names are looked
  // for in one run's output, so the check must go on after its first finding.
  fs::remove(assets.path() + "/Data/BotNames.json");
  Outcome broken = runVolley("check-assets --assets " + assets.path());
  EXPECT_EQ(broken.exitCode, 1) << broken.out;
  EXPECT_NE(broken.out.find("Data/WeaponsData.json"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("BotNames"), std::string::npos) << broken.out;
}

// Neither call names a data folder or asks for headless, so both have to be answered before the
// game is started.
TEST(VolleyCommand, HelpAndBadOptionsAnswerWithoutStartingTheGame) {
  Outcome help = runVolley("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
  Outcome bad = runVolley("--frames lots");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.out.find("volley: --frames needs a whole number"), std::string::npos) << bad.out;
  // The refusal has to come before any start-up message is logged.
  EXPECT_EQ(bad.out.find("Start-up"), std::string::npos);
}

// The offer wall's credit command reaches the ledger of the data folder; the game's next start
// pays it into the profile. A bad amount is a usage error and records nothing.
TEST(VolleyCommand, TheOfferWallCreditIsRecordedAndPaidAtTheNextStart) {
  TempDir data;
  // The refused amount goes to the same folder as the good one, so anything it recorded would be
  // in the ledger when the game starts.
  Outcome bad = runVolley("offerwall credit none --data-dir " + data.path());
  EXPECT_EQ(bad.exitCode, 2) << bad.out;
  Outcome credit = runVolley("offerwall credit 25 --data-dir " + data.path());
  ASSERT_EQ(credit.exitCode, 0) << credit.out;
  EXPECT_NE(credit.out.find("credited 25"), std::string::npos) << credit.out;
  // This run does the paying, so it has to stand between the credit and the look at the profile.
  // runVolley returns only once the program has ended, so the profile is read after the game has
  // closed.
  ASSERT_EQ(runVolley("--headless --data-dir " + data.path()).exitCode, 0);
  Outcome profile = runVolley("profile show --data-dir " + data.path());
  ASSERT_EQ(profile.exitCode, 0);
  // Matches the compact JSON text, with no space after the colon. The position is 1 after a single
  // recorded credit.
  EXPECT_NE(profile.out.find("\"ow\":1"), std::string::npos) << "the credit is paid and its place kept";
}

}  // namespace
