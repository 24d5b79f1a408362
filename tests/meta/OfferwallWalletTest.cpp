// The profile as the offer wall's wallet, and `volley offerwall credit` on the profile file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/OfferwallWallet.h"
#include "meta/RewardTestSupport.h"
#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempFolder.h"
#include "profile/ProfileFile.h"

namespace volley::testing {
namespace {

// Checks the two ways in which an offer wall credit reaches the profile: the wallet inside the
// running game and the command that works on the profile file. A grant brings whole hard currency,
// a ledger cursor and a fraction in millionths, and the wallet stores them in one recorded change.
// The command keeps a credit in the ledger even when no profile can take it, and the cursor lets a
// later run pay what is still open, once. The command tests share one temporary data folder for
// both the ledger and the profile file.
TEST_F(RewardTest, AnOfferwallGrantPaysHardCurrencyWithAPopupAndStoresTheCursorInTheSameChange) {
  ProfileOfferwallWallet wallet;
  const int64_t hardBefore = player->NewBalance().hm;
  const int64_t versionBefore = player->VersionNew();
  wallet.Apply({3, 12, 400'000, true});
  EXPECT_EQ(player->NewBalance().hm, hardBefore + 3);
  EXPECT_EQ(wallet.Cursor(), 12);
  EXPECT_EQ(wallet.FractionMicros(), 400'000);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, RewardType::MoneyHard);
  EXPECT_EQ(shown[0].number, 3);
  EXPECT_GT(player->VersionNew(), versionBefore);

  const int64_t version = player->VersionNew();
  wallet.Apply({0, 13, 900'000, true});
  EXPECT_EQ(shown.size(), 1u) << "no popup for a grant of 0";
  EXPECT_EQ(player->NewBalance().hm, hardBefore + 3);
  EXPECT_EQ(wallet.Cursor(), 13);
  EXPECT_EQ(player->VersionNew(), version + 1) << "the moved cursor is a recorded change";
}

// Gives each test its own data folder and captures what the command prints. The data folder path
// and log printing are global settings, so TearDown puts both back before the folder itself goes
// away with the fixture.
class OfferwallCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrinting(false);
    storage::DataFolder::SetPath(dir.path);
  }
  void TearDown() override {
    storage::DataFolder::Reset();
    engine::Log::setPrinting(true);
  }
  // Both streams are captured for the length of one command, so `out` and `err` hold only the
  // latest run.
  int run(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunOfferwallCommand(args);
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return code;
  }
  // A failed ASSERT leaves only this helper, and the calling test would go on without a profile
  // file.
  void writeProfile(int64_t hard) {
    PlayerDataRecord profile;
    profile.PlayerName = "P";
    profile.BalanceSave->hm = hard;
    ASSERT_TRUE(storage::WriteAllBytesAtomic(ProfileFilePath(), EncodeProfileFile(profile)));
  }
  // Uses EXPECT because ASSERT needs a function that returns void. The profile file must exist,
  // since the bytes are read without a check.
  PlayerBalanceNew readBalance() {
    PlayerDataRecord profile;
    std::string error;
    EXPECT_TRUE(DecodeProfileFile(*storage::ReadAllBytes(ProfileFilePath()), profile, &error)) << error;
    return profile.BalanceSave.value_or(PlayerBalanceNew{});
  }
  storage::TempFolder dir;
  std::string out, err;
};

TEST_F(OfferwallCommand, BadUsageIsRefusedWithAReasonAndRecordsNothing) {
  // The amount must be a plain positive decimal within a limit: 1e3 is refused though it is a
  // number, and so are 0 and 2000000000.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"offerwall"},
      {"credit"},
      {"debit", "2"},
      {"credit", "abc"},
      {"credit", "-1"},
      {"credit", "0"},
      {"credit", "nan"},
      {"credit", "1e3"},
      {"credit", "2000000000"},
      {"credit", "1.2.3"},
      {"credit", "2", "3"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err.find("usage: volley offerwall credit N"), std::string::npos);
  }
  // Refusal comes before any write, so not even an empty ledger is left behind.
  EXPECT_FALSE(storage::FileExists(dir / services::EmbeddedOfferwall::LedgerFileName));
}

TEST_F(OfferwallCommand, CreditsArePaidIntoTheProfileFileWithTheFractionCarried) {
  writeProfile(10);
  // 2.9 pays 2 and carries 900000 millionths. The 0.1 that follows completes a whole unit, so it
  // pays 1 and leaves no fraction.
  ASSERT_EQ(run({"offerwall", "credit", "2.9"}), 0) << err;
  EXPECT_NE(out.find("paid 2 hard currency"), std::string::npos) << out;
  PlayerBalanceNew balance = readBalance();
  EXPECT_EQ(balance.hm, 12);
  EXPECT_EQ(balance.of, 900'000);
  EXPECT_EQ(balance.ow, 1);
  ASSERT_EQ(run({"credit", "0.1"}), 0) << err;
  balance = readBalance();
  EXPECT_EQ(balance.hm, 13);
  EXPECT_EQ(balance.of, 0);
  EXPECT_EQ(balance.ow, 2);
}

TEST_F(OfferwallCommand, ACreditTheProfileNeverGotIsPaidOnceByTheNextCredit) {
  // Without a profile file the credit waits in the ledger ...
  ASSERT_EQ(run({"credit", "3"}), 0) << err;
  EXPECT_NE(out.find("no profile file yet"), std::string::npos);
  // ... and so does one whose profile write a dying process never finished.
  writeProfile(0);
  {
    // Credits the ledger alone and closes it at the end of the block, which leaves the state of a
    // process that died before it wrote the profile.
    services::EmbeddedOfferwall wall;
    ASSERT_TRUE(wall.Credit(1.5));
  }
  // Pays everything still open: 3 + 1.5 + 0.5 = 5, with no fraction left.
  ASSERT_EQ(run({"credit", "0.5"}), 0) << err;
  const PlayerBalanceNew balance = readBalance();
  EXPECT_EQ(balance.hm, 5);
  EXPECT_EQ(balance.of, 0);
  ASSERT_EQ(run({"credit", "1"}), 0) << err;
  EXPECT_EQ(readBalance().hm, 6) << "nothing earlier is paid twice";
}

TEST_F(OfferwallCommand, ADamagedProfileIsLeftAloneAndTheCreditWaitsInTheLedger) {
  ASSERT_TRUE(storage::WriteAllBytesAtomic(ProfileFilePath(), "not a profile"));
  // Exit code 1 means that a valid credit could not be paid; wrong usage gives 2.
  EXPECT_EQ(run({"credit", "4"}), 1);
  EXPECT_NE(err.find("the credit waits in the ledger"), std::string::npos) << err;
  EXPECT_EQ(*storage::ReadAllBytes(ProfileFilePath()), "not a profile");
  services::EmbeddedOfferwall wall;
  // The single ledger entry has cursor 1, which shows that the credit was recorded although the
  // profile was refused.
  EXPECT_EQ(wall.LastCursor(), 1);
}

}  // namespace
}  // namespace volley::testing
