// Offers: countdowns kept on the device, when an offer shows, the automatic popup's order and
// spacing, and a broken offers list in the catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogues/CatalogueLoader.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "meta/Offer.h"
#include "meta/OfferPopupSchedule.h"
#include "meta/RewardTestSupport.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "profile/PlayerData.h"

namespace volley::testing {
namespace {

// Checks how long an offer runs, when it may be shown and how the lobby picks the one to pop up.
// The start of a countdown is stored in PlayerPrefs at the first GetTimeLeft call that asks to
// create it, and later calls work out the rest from that start and the current time. CanBeShown
// joins this time with the level, world, ownership and purchase conditions. The popup schedule
// adds the spacing between popups and marks that last beyond one schedule object. Tests change
// `now` and edit the loaded settings in place.
constexpr int64_t Second = Offer::TicksPerSecond;
constexpr int64_t Hour = 3600 * Second;

// The fixture's offers: 1 = skin 3 + 50 crystals (level 1, world 2, one day), 2 = weapon 5 (one
// hour, no locks).
class OffersTest : public RewardTest {
 protected:
  // Returns the offer inside the live settings, so a change made through it is seen by the code
  // under test. The id must exist, since the lookup is not checked for null.
  OfferData& offer(int32_t id) { return *Core::GameSettings->Offers.GetOffer(id); }
  // A minimal offer: one reward of 10 crystals and no level or world set, so the schedule alone
  // decides when it appears.
  static OfferData plain(int32_t id, int64_t seconds = 86400) {
    OfferData o;
    o.id = id;
    o.secondsTimer = seconds;
    o.rewards.push_back(Reward{RewardType::MoneyHard, 10, 0, false});
    return o;
  }
};

TEST_F(OffersTest, ACountdownStartsAtItsFirstDisplayAndRunsOnAcrossARestart) {
  const OfferData& day = offer(2);
  // `day` refers to this same offer, so the new duration counts for it as well.
  offer(2).secondsTimer = 86400;
  now = DateTime::FromCivil(2025, 7, 1, 10).ticks;
  EXPECT_EQ(Offer::GetTimeLeft(day, false), 86400 * Second) << "not started: its whole duration";
  EXPECT_FALSE(storage::PlayerPrefs::HasKey("offer_time_2")) << "asking without create starts nothing";
  Offer::GetTimeLeft(day, true);  // displayed
  // One second off 86400 leaves 86399 seconds, which split into 23:59:59.
  now += Second;
  const Offer::Clock c = Offer::Split(Offer::GetTimeLeft(day, false));
  EXPECT_EQ(c.hours, 23);
  EXPECT_EQ(c.minutes, 59);
  EXPECT_EQ(c.seconds, 59);

  // A restart: the store is read again from its file.
  storage::TemporaryFolder folder;
  const std::string db = folder.path() + "/prefs.sqlite";
  // Read before the file is opened, because the start is then carried into the new store by hand.
  const std::string start = storage::PlayerPrefs::GetString("offer_time_2");
  ASSERT_TRUE(storage::PlayerPrefs::Open(db));
  storage::PlayerPrefs::SetString("offer_time_2", start);
  // Closing and opening again makes the value come from the file and not from memory.
  storage::PlayerPrefs::Close();
  ASSERT_TRUE(storage::PlayerPrefs::Open(db));
  now = DateTime::FromCivil(2025, 7, 2, 9, 59).ticks;
  EXPECT_TRUE(Offer::CanBeShown(day));
  // Exactly 24 hours after the start no time is left, and an offer with nothing left is not shown.
  // A minute earlier it still was.
  now = DateTime::FromCivil(2025, 7, 2, 10).ticks;
  EXPECT_FALSE(Offer::CanBeShown(day)) << "gone a day after its first display";
  // The store has to let go of the file before the temporary folder is removed at the end of the
  // test.
  storage::PlayerPrefs::Close();
}

TEST_F(OffersTest, TheTimerShowsWholeHoursAndNeverANegativeTime) {
  EXPECT_EQ(Offer::Split(30 * Hour).hours, 30) << "hours are not folded into days";
  EXPECT_EQ(Offer::Split(30 * Hour).minutes, 0);
  const Offer::Clock late = Offer::Split(-5 * Second);
  EXPECT_EQ(late.hours + late.minutes + late.seconds, 0);
}

TEST_F(OffersTest, AClockMovedByDaysOrABrokenStartGiveTheFallback) {
  OfferData& day = offer(2);
  day.secondsTimer = 86400;
  Offer::GetTimeLeft(day, true);
  const int64_t displayed = now;
  // Plain subtraction would give 3 + 1 = 4 days left; the result is capped at the offer's one day.
  now = displayed - 3 * 24 * Hour;  // set back three days: the start lies in the future
  EXPECT_EQ(Offer::GetTimeLeft(day, false), 86400 * Second) << "never more than its whole duration";
  now = displayed + 3 * 24 * Hour;  // forward three days
  // Two days past the end. Any value up to 0 will do, because callers only need to know that the
  // time is over.
  EXPECT_LE(Offer::GetTimeLeft(day, false), 0);
  EXPECT_FALSE(Offer::CanBeShown(day));

  storage::PlayerPrefs::SetString("offer_time_2", "not a number");
  now = displayed;
  EXPECT_FALSE(Offer::CanBeShown(day)) << "a start that is not a number counts as long over";
}

TEST_F(OffersTest, AnOfferShowsOnlyWhenEveryConditionHolds) {
  // World 2 opens once arena 103 is completed.
  const struct {
    const char* what;
    std::function<void(OffersTest&)> setUp;
    bool shown;
  } cases[] = {
      {"locked world", [](OffersTest& t) { t.player->NewBalance().setLevel(5); }, false},
      {"all conditions met",
       [](OffersTest& t) {
         t.player->NewBalance().setLevel(5);
         t.player->NewBalance().completeAranas().push_back(103);
       },
       true},
      {"below its level", [](OffersTest& t) { t.player->NewBalance().completeAranas().push_back(103); }, false},
      {"its skin already owned",
       [](OffersTest& t) {
         t.player->NewBalance().setLevel(5);
         t.player->NewBalance().completeAranas().push_back(103);
         // Skin 3 is one of offer 1's rewards, so owning it hides the offer though the level and
         // world conditions hold.
         t.player->UnlockSkin(3, "test");
       },
       false},
      {"already bought",
       [](OffersTest& t) {
         t.player->NewBalance().setLevel(5);
         t.player->NewBalance().completeAranas().push_back(103);
         // The entry holds more than the offer's own key, so an exact comparison with offer_1
         // would miss the purchase.
         t.player->NewBalance().Purchases().push_back("offer_1:00ff");
       },
       false},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh profile; otherwise the arenas, skin and purchase of one case
    // would leak into the next.
    player->SetDefaults();
    player->Init();
    c.setUp(*this);
    EXPECT_EQ(Offer::CanBeShown(offer(1)), c.shown) << c.what;
  }
}

TEST_F(OffersTest, TheLobbyPopsUpTheNewestOfferAtMostOnceEachAndOnceIn120Seconds) {
  Core::GameSettings->Offers.all = {plain(10), plain(11), plain(12)};
  const OffersData& offers = Core::GameSettings->Offers;
  OfferPopupSchedule schedule;
  // Plays one lobby visit: asks for an offer and marks it only if one came. 0 stands for no popup,
  // so the offers need ids other than 0.
  const auto visit = [&](double t) -> int32_t {
    const OfferData* o = schedule.Next(offers, t);
    if (!o) return 0;
    schedule.MarkShown(*o, t);
    return o->id;
  };
  EXPECT_EQ(visit(0.0), 12) << "the first visit: the catalogue's last offer";
  EXPECT_EQ(visit(60.0), 0) << "60 s later nothing";
  EXPECT_EQ(visit(120.0), 0) << "120 s is not more than 120 s";
  // The wait is counted from the last popup, at 0.0, and not from the empty visits at 60 and 120.
  EXPECT_EQ(visit(120.5), 11);
  EXPECT_EQ(visit(300.0), 10);
  EXPECT_EQ(visit(600.0), 0) << "each offer only once";
  EXPECT_TRUE(Offer::IsShownAgressive(offers.all[0]));

  // The marks are the device's: a new schedule (a restart) pops up none of them again.
  OfferPopupSchedule restarted;
  // A fresh schedule did give an offer at time 0.0 above, so only the stored marks can explain the
  // empty answer here.
  EXPECT_EQ(restarted.Next(offers, 0.0), nullptr);
}

TEST_F(OffersTest, ABrokenOffersListLeavesTheGameWithoutTheBrokenOffersOnly) {
  const struct {
    const char* what;
    const char* json;
    size_t offers;
  } cases[] = {
      {"not a list", R"({"Offers": {"all": "soon"}, "Miner": {"maxMinerChest": 7}})", 0},
      {"not a record", R"({"Offers": [1, 2], "Miner": {"maxMinerChest": 7}})", 0},
      {"empty", R"({"Offers": {"all": []}, "Miner": {"maxMinerChest": 7}})", 0},
      {"one broken of three",
       R"({"Offers": {"all": [{"id": 1, "secondsTimer": 60}, {"id": "two"}, 7, {"id": 3}]},
           "Miner": {"maxMinerChest": 7}})",
       2},
  };
  for (const auto& c : cases) {
    GameSettings settings;
    CatalogueErrors errors;
    engine::LogCapture log;
    // Parsing still succeeds: broken entries are dropped one by one, and in the last case ids 1
    // and 3 stay although id 3 has no timer.
    EXPECT_TRUE(ParseCatalogue(c.json, "Data/GameSettings.json", settings, errors)) << c.what;
    EXPECT_EQ(settings.Offers.all.size(), c.offers) << c.what;
    EXPECT_EQ(settings.Miner.maxMinerChest, 7) << c.what << ": the rest of the catalogue loads";
  }
}

}  // namespace
}  // namespace volley::testing
