// The offer wall: credits turned into hard currency exactly once with the fraction carried, the
// local wall and its ledger, and the manager's flow from the wall to the wallet.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/TempFolder.h"
#include "services/OfferwallManager.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

using services::EmbeddedOfferwall;
using services::OfferwallCurrencyResponse;

// Tests three layers in turn: the conversion of a wall's answer into whole currency, the embedded
// wall's ledger, and the manager that carries answers from the wall to the wallet. Amounts are
// counted in millionths of a coin so that fractions add up exactly, and a cursor marks how far the
// ledger has been paid out. The manager tests credit the wall, request rewards, run a few frames
// for the answer to arrive and then read the wallet. Their ledger file outlives a manager, so a
// second one can start over it with any wallet state.
OfferwallCurrencyResponse answer(int64_t micros, int64_t cursor, std::string currency = "advcoins") {
  OfferwallCurrencyResponse r;
  r.deltaMicros = micros;
  r.deltaOfCoins = static_cast<double>(micros) / 1e6;
  r.cursor = cursor;
  r.currencyId = std::move(currency);
  return r;
}

// Each row feeds a wallet's cursor and carried fraction into the conversion with one answer. In
// the second row 900'000 carried plus 100'000 new makes 1'000'000, so 1 is granted and the
// fraction returns to 0.
TEST(OfferwallCredit, AnswersTurnIntoWholeHardCurrencyWithTheFractionCarriedAndRepeatsPayNothing) {
  struct Case {
    const char* what;
    int64_t cursor, fraction;
    OfferwallCurrencyResponse response;
    int64_t grant, newCursor, newFraction;
    bool changed;
  };
  // Rows with changed false expect the cursor and fraction back exactly as they went in. The
  // negative delta still moves the cursor from 3 to 4, although it grants nothing. A carried
  // fraction must stay below 1'000'000, so 5'000'000 is dropped rather than paid: only the new 1.5
  // counts, giving 1 and 500'000.
  const Case cases[] = {
      {"2.9 pays 2 and keeps 0.9", 0, 0, answer(2'900'000, 4), 2, 4, 900'000, true},
      {"a carried 0.9 and 0.1 make 1", 4, 900'000, answer(100'000, 5), 1, 5, 0, true},
      {"0.5 alone pays nothing but is kept", 5, 0, answer(500'000, 6), 0, 6, 500'000, true},
      {"another currency pays nothing", 3, 200'000, answer(7'000'000, 9, "gems"), 0, 3, 200'000, false},
      {"a delta of 0 pays nothing", 3, 200'000, answer(0, 3), 0, 3, 200'000, false},
      {"a negative delta pays nothing", 3, 0, answer(-2'000'000, 4), 0, 4, 0, true},
      {"an answer covering nothing newer is a repeat", 9, 0, answer(5'000'000, 9), 0, 9, 0, false},
      {"an older answer is a repeat", 9, 0, answer(5'000'000, 7), 0, 9, 0, false},
      {"a damaged fraction starts again", 1, 5'000'000, answer(1'500'000, 2), 1, 2, 500'000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OfferwallCredit credit = ConvertOfferwallCredit(c.cursor, c.fraction, c.response);
    EXPECT_EQ(credit.grant, c.grant);
    EXPECT_EQ(credit.cursor, c.newCursor);
    EXPECT_EQ(credit.fractionMicros, c.newFraction);
    EXPECT_EQ(credit.changed, c.changed);
  }
  // Ten credits of 0.1 pay exactly 1.
  int64_t cursor = 0, fraction = 0, paid = 0;
  // Each round starts from the state the last one returned, and the answer's cursor has to rise
  // with i or it would count as a repeat. Ten times 100'000 is exactly 1'000'000, while ten
  // additions of 0.1 as a double end just below 1.
  for (int i = 1; i <= 10; ++i) {
    const OfferwallCredit credit = ConvertOfferwallCredit(cursor, fraction, answer(100'000, i));
    cursor = credit.cursor;
    fraction = credit.fractionMicros;
    paid += credit.grant;
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(fraction, 0);
}

TEST(EmbeddedOfferwallLedger, CreditsOutliveTheProcessAndAreReportedPerCurrencyAfterACursor) {
  storage::TempFolder dir;
  const std::string path = dir / "offerwall.sqlite";
  {
    // The inner scope closes this wall before the next one opens the same path, so everything read
    // afterwards has come from the file.
    EmbeddedOfferwall wall({path, true});
    ASSERT_TRUE(wall.LedgerOpen());
    ASSERT_TRUE(wall.Credit(2.5));
    ASSERT_TRUE(wall.Credit(1.25, "gems"));
    ASSERT_TRUE(wall.CompleteTask("survey_short"));  // 2.5
    EXPECT_FALSE(wall.CompleteTask("no_such_task"));
  }
  EmbeddedOfferwall wall({path, true});
  // Three credits were accepted and numbered 1 to 3; the unknown task took no number.
  EXPECT_EQ(wall.LastCursor(), 3);
  std::vector<OfferwallCurrencyResponse> pending;
  std::string error;
  ASSERT_TRUE(wall.PendingSince(0, pending, &error)) << error;
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].currencyId, "advcoins");
  // The two advcoins credits are summed, 2.5 + 2.5, and the answer carries the cursor of the later
  // one, 3.
  EXPECT_EQ(pending[0].deltaMicros, 5'000'000);
  EXPECT_EQ(pending[0].cursor, 3);
  EXPECT_EQ(pending[1].currencyId, "gems");
  // Only the third credit lies after cursor 2. The vector still holds two entries from the call
  // before, so a size of 1 also shows that the call replaces its contents.
  ASSERT_TRUE(wall.PendingSince(2, pending, &error));
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].deltaMicros, 2'500'000);
  ASSERT_TRUE(wall.PendingSince(3, pending, &error));
  EXPECT_TRUE(pending.empty());
}

TEST(EmbeddedOfferwallLedger, BadCreditsAreRefusedAndLeaveTheLedgerAsItWas) {
  EmbeddedOfferwall wall({":memory:", true});
  // 0.0000001 is a tenth of a millionth, too small for the ledger's unit. 1e10 coins would still
  // fit in 64 bits as millionths, so its refusal is a limit on the amount, not an overflow. NaN
  // compares false with everything, so a plain test for "zero or less" would let it through.
  const double bad[] = {
      0.0, -1.0, 1e10, 0.0000001, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (double amount : bad) {
    std::string error;
    EXPECT_FALSE(wall.Credit(amount, "advcoins", &error)) << amount;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(wall.Credit(1.0, ""));
  EXPECT_EQ(wall.LastCursor(), 0);
}

TEST(EmbeddedOfferwallLedger, ALedgerThatCannotBeOpenedRefusesCreditsAndAnswersWithAnError) {
  storage::TempFolder dir;
  // A regular file stands where the path needs a folder, so the ledger cannot be created below it.
  std::ofstream(dir / "blocker") << "a file";
  // The capture has to exist before the wall, because the error is logged while the wall is
  // constructed.
  engine::LogCapture log;
  EmbeddedOfferwall wall({dir / "blocker/offerwall.sqlite", true});
  EXPECT_FALSE(wall.LedgerOpen());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "offer-wall ledger"));
  EXPECT_FALSE(wall.Credit(1.0));
  std::vector<OfferwallCurrencyResponse> pending;
  EXPECT_FALSE(wall.PendingSince(0, pending, nullptr));
}

// A wallet that keeps what the profile holds in memory apart from what was saved, so a test can
// let the process die between a credit and its save.
struct MemoryWallet : IOfferwallWallet {
  struct State {
    int64_t cursor = 0, fraction = 0, hard = 0, popups = 0;
  };
  // Apply changes only live; saved follows when a test calls Save, and is what a restarted process
  // would find.
  State live, saved;
  int64_t Cursor() const override { return live.cursor; }
  int64_t FractionMicros() const override { return live.fraction; }
  // Cursor, fraction and grant change together, so no grant can be recorded without the cursor
  // that marks it as paid.
  void Apply(const OfferwallCredit& c) override {
    live.cursor = c.cursor;
    live.fraction = c.fractionMicros;
    live.hard += c.grant;
    if (c.grant > 0) ++live.popups;
  }
  void Save() { saved = live; }
};

class OfferwallTest : public ServicesTest {
 protected:
  // A manager over the ledger in `dir` whose wallet starts from `state`.
  OfferwallManager& manager(const MemoryWallet::State& state = {}) {
    // The manager takes ownership of both the wall and the wallet, so the raw pointers are kept
    // before the moves. They are good only until that manager is destroyed, and a further call to
    // manager() points them at the new pair.
    auto service = std::make_unique<EmbeddedOfferwall>(EmbeddedOfferwall::Options{dir / "offerwall.sqlite", true});
    wall = service.get();
    auto w = std::make_unique<MemoryWallet>();
    w->live = w->saved = state;
    wallet = w.get();
    OfferwallManager& m = make<OfferwallManager>("OfferwallManager");
    m.Configure(std::move(service));
    m.SetWallet(std::move(w));
    m.SetConsent(true);
    m.Init();
    return m;
  }
  storage::TempFolder dir;
  EmbeddedOfferwall* wall = nullptr;
  MemoryWallet* wallet = nullptr;
};

TEST_F(OfferwallTest, ClosingTheWallAsksForRewardsASecondLaterAndPaysWithAPopup) {
  OfferwallManager& m = manager();
  EXPECT_TRUE(wall->Started());
  EXPECT_TRUE(wall->Consent());
  m.RequestOfferWall();
  runFrames(3);
  ASSERT_TRUE(wall->WallOpen());
  // Both credits come back in one answer: 5 + 2.9 = 7.9, which pays 7, carries 900'000 and shows a
  // single popup.
  ASSERT_TRUE(wall->CompleteTask("install_puzzle"));  // 5
  ASSERT_TRUE(wall->Credit(2.9));
  engine::LogCapture log;
  wall->CloseWall();
  runSeconds(0.9f);
  EXPECT_EQ(wallet->live.hard, 0) << "asked sooner than a second after the close";
  EXPECT_TRUE(log.containsText("OfferWallAdFinished Ofw closed with result: CLOSE_FINISHED"));
  // 0.9 s and 0.3 s make 1.2 s in all, which passes the one-second delay and leaves frames for the
  // answer.
  runSeconds(0.3f);
  EXPECT_EQ(wallet->live.hard, 7);
  EXPECT_EQ(wallet->live.fraction, 900'000);
  EXPECT_EQ(wallet->live.popups, 1);
  EXPECT_TRUE(log.containsText("OfferWall Delta of coins: 7.9"));
  m.RequestRewards();
  runFrames(2);
  EXPECT_EQ(wallet->live.hard, 7) << "a second request pays nothing new";
  EXPECT_EQ(wallet->live.popups, 1) << "and shows no popup for 0";
}

TEST_F(OfferwallTest, DisablingAndEnablingAgainLeavesOneSubscriptionSoACreditIsPaidOnce) {
  OfferwallManager& m = manager();
  m.setEnabled(false);
  EXPECT_FALSE(wall->Subscribed());
  m.setEnabled(true);
  m.setEnabled(false);
  m.setEnabled(true);
  EXPECT_TRUE(wall->Subscribed());
  ASSERT_TRUE(wall->Credit(3));
  m.RequestRewards();
  // Both answers cover the same credit. The first moves the wallet's cursor, which turns the
  // second into a repeat that grants 0.
  m.RequestRewards();  // two requests in flight from the same cursor
  runFrames(2);
  EXPECT_EQ(wallet->live.hard, 3);
  EXPECT_EQ(wallet->live.popups, 1);
}

TEST_F(OfferwallTest, ACreditWhoseSaveNeverHappenedIsPaidOnceAtTheNextStart) {
  OfferwallManager& first = manager();
  ASSERT_TRUE(wall->Credit(4.5));
  first.RequestRewards();
  runFrames(2);
  ASSERT_EQ(wallet->live.hard, 4);
  // The process dies before the profile is saved: what was saved is all that is left.
  const MemoryWallet::State saved = wallet->saved;
  engine::Engine::Destroy(first.gameObject());
  runFrames(1);

  OfferwallManager& second = manager(saved);
  second.RequestRewards();
  runFrames(2);
  // The restored cursor is still 0, so the ledger reports the 4.5 again; the unsaved 4 was lost,
  // so the total is 4 and not 8.
  EXPECT_EQ(wallet->live.hard, 4);
  EXPECT_EQ(wallet->live.fraction, 500'000);
  wallet->Save();
  ASSERT_TRUE(wall->Credit(0.5));
  second.RequestRewards();
  runFrames(2);
  EXPECT_EQ(wallet->live.hard, 5) << "the carried half and the new half make one";
  EXPECT_EQ(wallet->live.fraction, 0);
}

TEST_F(OfferwallTest, AnUnavailableWallAndSdkErrorsAreOnlyLogged) {
  OfferwallManager& m = manager();
  wall->SetWallAvailable(false);
  engine::LogCapture log;
  m.RequestOfferWall();
  runFrames(2);
  EXPECT_FALSE(wall->WallOpen());
  EXPECT_TRUE(log.containsText("OfferWall not available: OFFER_WALL"));
  // Calling the wall directly skips the manager's availability check and so brings out the SDK's
  // own error.
  wall->ShowOfferWall();
  runFrames(2);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OfferWallError error: no offer wall to show"));
  EXPECT_EQ(wallet->live.hard, 0);
}

}  // namespace
}  // namespace volley::testing
