// The volley executable end to end: start-up through the real scenes, check-assets, exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

Outcome runVolley(const std::string& args) {
  Outcome r;
  const std::string cmd = std::string(VOLLEY_TEST_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TempDir : public volley::storage::TemporaryFolder {
 public:
  TempDir() : volley::storage::TemporaryFolder("volley-cmd") {}
};

const std::string shippedAssets = std::string(VOLLEY_TEST_FIXTURES) + "/../../assets";

TEST(VolleyCommand, AFirstStartPlaysTheGuidedMatchAndTheSecondOpensTheLobby) {
  TempDir data;
  Outcome first = runVolley("--headless --data-dir " + data.path());
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("Start-up: G first easy game"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("scene \"Level1\""), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("Scene loaded: Lobby"), std::string::npos);

  Outcome second = runVolley("--headless --data-dir " + data.path());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("scene \"Lobby\""), std::string::npos) << second.output;
}

TEST(VolleyCommand, FramesRunsExactlyThatManyFrames) {
  TempDir data;
  Outcome r = runVolley("--headless --frames 30 --data-dir " + data.path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Ran 30 frames (0.50 s of game time)"), std::string::npos) << r.output;
}

TEST(VolleyCommand, ABrokenPackageStopsStartUpNamingTheFile) {
  TempDir data, assets;
  fs::copy(shippedAssets, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(std::string(VOLLEY_TEST_FIXTURES) + "/catalogues/broken/Levels.json",
                assets.path() + "/Data/Levels.json", fs::copy_options::overwrite_existing);
  Outcome r = runVolley("--headless --data-dir " + data.path() + " --assets " + assets.path());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Start-up stopped"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Data/Levels.json"), std::string::npos) << r.output;
}

TEST(VolleyCommand, CheckAssetsPassesTheShippedPackageAndNamesEachBrokenFile) {
  Outcome shipped = runVolley("check-assets --assets " + shippedAssets);
  EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
  EXPECT_NE(shipped.output.find("are in order"), std::string::npos);

  TempDir assets;
  fs::copy(shippedAssets, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(std::string(VOLLEY_TEST_FIXTURES) + "/catalogues/broken/WeaponsData.json",
                assets.path() + "/Data/WeaponsData.json", fs::copy_options::overwrite_existing);
  fs::remove(assets.path() + "/Data/BotNames.json");
  Outcome broken = runVolley("check-assets --assets " + assets.path());
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  EXPECT_NE(broken.output.find("Data/WeaponsData.json"), std::string::npos) << broken.output;
  EXPECT_NE(broken.output.find("BotNames"), std::string::npos) << broken.output;
}

TEST(VolleyCommand, HelpAndBadOptionsAnswerWithoutStartingTheGame) {
  Outcome help = runVolley("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--data-dir DIR"), std::string::npos);
  Outcome bad = runVolley("--frames lots");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("volley: --frames needs a whole number"), std::string::npos) << bad.output;
  EXPECT_EQ(bad.output.find("Start-up"), std::string::npos);
}

// The offer wall's credit command reaches the ledger of the data folder; the game's next start
// pays it into the profile. A bad amount is a usage error and records nothing.
TEST(VolleyCommand, TheOfferWallCreditIsRecordedAndPaidAtTheNextStart) {
  TempDir data;
  Outcome bad = runVolley("offerwall credit none --data-dir " + data.path());
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  Outcome credit = runVolley("offerwall credit 25 --data-dir " + data.path());
  ASSERT_EQ(credit.exitCode, 0) << credit.output;
  EXPECT_NE(credit.output.find("credited 25"), std::string::npos) << credit.output;
  ASSERT_EQ(runVolley("--headless --data-dir " + data.path()).exitCode, 0);
  Outcome profile = runVolley("profile show --data-dir " + data.path());
  ASSERT_EQ(profile.exitCode, 0);
  EXPECT_NE(profile.output.find("\"ow\":1"), std::string::npos) << "the credit is paid and its place kept";
}

}  // namespace
