// The leaderboard screen on the shipped layout, against a backend whose answers the test sends by
// hand: late answers of a tab left, the player's row inside and outside the top, errors and retry.
#include <deque>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "catalogues/Catalogues.h"
#include "catalogues/WeaponsData.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "core/Utils.h"
#include "meta/LeaderboardsManager.h"
#include "platform/services/BackendService.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UILeaderboards.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

using services::LeaderboardEntry;

// Tests the leaderboard screen with a backend that queues board requests until a test answers
// them. Opening the screen, pressing a tab or retrying sends two requests, one for the top and one
// for the player's own entry, and rows are drawn only when both halves of the current load are in.
// Holding the answers lets a test deliver them late, in either order, or as an error. The fixture
// puts this backend in place before the UI starts and fixes the clock, so that times since a login
// are exact.
constexpr int64_t Hour = 36'000'000'000LL;

// Board requests wait until the test answers them, in any order.
class HeldBoards : public services::IBackendService {
 public:
  // One waiting call. The flag tells the player's own entry from the top list, and the callbacks
  // are kept so that a test can complete the call later.
  struct Request {
    std::string name;
    bool around = false;
    services::LeaderboardCallback ok;
    services::ErrorCallback err;
  };
  // Tests switch this to play a player who is logged out; it governs both the login check and the
  // account id.
  bool loggedIn = true;
  std::deque<Request> pending;

  // Calls that have nothing to do with boards fail at once, before they return, so only board
  // requests ever wait.
  void LoginWithDeviceId(const std::string&, bool, services::LoginCallback, services::ErrorCallback err) override {
    if (err) err("not here");
  }
  bool IsClientLoggedIn() const override { return loggedIn; }
  std::string AccountId() const override { return loggedIn ? "me" : ""; }
  void GetUserData(services::UserDataCallback, services::ErrorCallback err) override { err("not here"); }
  void UpdateUserData(services::UserDataUpdate, services::DoneCallback, services::ErrorCallback err) override {
    err("not here");
  }
  void UpdateDisplayName(std::string, services::DoneCallback, services::ErrorCallback err) override { err("not here"); }
  void UpdateStatistics(std::vector<services::StatisticValue>, services::DoneCallback,
                        services::ErrorCallback err) override {
    err("not here");
  }
  void GetLeaderboard(std::string name, int, int, services::LeaderboardCallback ok,
                      services::ErrorCallback err) override {
    // The callbacks are moved into the queue and nothing is called here; the screen goes on
    // waiting until a test takes the request.
    pending.push_back({std::move(name), false, std::move(ok), std::move(err)});
  }
  void GetLeaderboardAroundPlayer(std::string name, int, services::LeaderboardCallback ok,
                                  services::ErrorCallback err) override {
    pending.push_back({std::move(name), true, std::move(ok), std::move(err)});
  }
  void GetTime(services::TimeCallback, services::ErrorCallback err) override { err("not here"); }

  // Takes the oldest waiting request of that kind.
  Request take(bool around) {
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->around == around) {
        // Moved out before the erase, which destroys the element in the queue.
        Request r = std::move(*it);
        pending.erase(it);
        return r;
      }
    // Marks the test as failed but lets it go on, so an empty request is returned and its
    // callbacks must be checked before use.
    ADD_FAILURE() << "no waiting " << (around ? "own-entry" : "top") << " request";
    return {};
  }
  // Lists the waiting requests in the order they were sent, for example "KillsDaily/top" and then
  // "KillsDaily/me".
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Request& r : pending) out.push_back(r.name + (r.around ? "/me" : "/top"));
    return out;
  }
};

// Positions count from zero, so position 0 is shown as place "#1".
LeaderboardEntry entry(int position, const std::string& id, int32_t value) {
  LeaderboardEntry e;
  e.Position = position;
  e.StatValue = value;
  e.Profile.PlayerId = id;
  e.Profile.DisplayName = "Fighter " + id;
  return e;
}

// `count` other players, best first.
std::vector<LeaderboardEntry> others(int count) {
  std::vector<LeaderboardEntry> out;
  // Player p0 has 1000, p1 has 999 and so on, with positions from 0, so twenty of them fill places
  // 1 to 20.
  for (int i = 0; i < count; ++i) out.push_back(entry(i, "p" + std::to_string(i), 1000 - i));
  return out;
}

class UILeaderboardsTest : public UIRootTest {
 protected:
  // Preferences live in memory for the length of the test and are closed in TearDown.
  void BeforeStart() override { storage::PlayerPrefs::OpenInMemory(); }
  void SetUp() override {
    auto fake = std::make_unique<HeldBoards>();
    // The service takes ownership of the fake; this plain pointer is kept only to answer requests
    // and to switch the login.
    backend = fake.get();
    services::BackendService::Set(std::move(fake));
    // Comes after the fake backend is set, so the UI starts against it.
    UIRootTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    InitCatalogues();
    // The time is fixed at 10:00; the online test counts its logins back from the same moment.
    TimeManager::SetClockForTests([] { return DateTime::FromCivil(2026, 3, 1, 10); });
    Core::Leaderboards = Core::CreateInstance<LeaderboardsManager>();
    // The cast gives null if the screen is of another type, and the assertion then stops the test
    // before any use.
    boards = dynamic_cast<UILeaderboards*>(screen("leaderboards"));
    ASSERT_NE(boards, nullptr);
  }
  void TearDown() override {
    UnloadCatalogues();
    TimeManager::SetClockForTests({});
    // The UI is taken down while the backend is still set; only afterwards is the service reset
    // and emptied.
    UIRootTest::TearDown();
    services::BackendService::Reset();
    services::BackendService::Set(nullptr);
    storage::PlayerPrefs::Close();
  }
  // A path that does not exist counts as not shown, the same as a hidden object.
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), "leaderboards/" + path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  std::string text(const std::string& path) { return WidgetAt<engine::Text>(root(), "leaderboards/" + path)->text; }
  bool clickable(const std::string& tab) {
    return WidgetAt<engine::Button>(root(), "leaderboards/tabs/" + tab)->interactable;
  }
  // Answers the oldest waiting request of the kind, so requests of earlier loads must be answered
  // or dropped before the current one is reached.
  void answer(bool around, const std::vector<LeaderboardEntry>& entries) {
    HeldBoards::Request r = backend->take(around);
    if (r.ok) r.ok(entries);
  }
  int shownRows() {
    int n = 0;
    // Each shown row adds one, as true converts to 1.
    for (int i = 0; i < UILeaderboards::Rows; ++i) n += shown("rows/row" + std::to_string(i));
    return n;
  }

  HeldBoards* backend = nullptr;
  UILeaderboards* boards = nullptr;
};

TEST_F(UILeaderboardsTest, ATabLeftBeforeItsAnswersCameIgnoresThemAndTheRowsWaitForBothHalves) {
  ui->SetState(UIState::Leaderboards);
  frames(0.3f);
  EXPECT_EQ(backend->names(), (std::vector<std::string>{"KillsDaily/top", "KillsDaily/me"}));
  // The tabs of the board on show cannot be pressed; that is how the current choice is kept from
  // loading twice.
  EXPECT_FALSE(clickable("btnKills"));
  EXPECT_FALSE(clickable("btnDaily"));
  EXPECT_TRUE(shown("tabs/btnKills/selected"));

  // Each accepted tap starts another load without cancelling the first, so six requests wait after
  // these two taps: KillsDaily, MaxKillsDaily and MaxKillsWeekly.
  EXPECT_TRUE(tap("leaderboards/tabs/btnMaxKills").ok);
  EXPECT_TRUE(tap("leaderboards/tabs/btnWeekly").ok);
  // The refused tap also sends nothing, as the list of waiting requests below shows.
  EXPECT_FALSE(tap("leaderboards/tabs/btnWeekly").ok) << "the board on show is not pressed again";
  for (const char* tab : {"btnKills", "btnScore", "btnPlayerLevel", "btnDaily", "btnTotal"})
    EXPECT_TRUE(clickable(tab)) << tab;
  EXPECT_FALSE(clickable("btnMaxKills"));
  EXPECT_FALSE(clickable("btnWeekly"));
  EXPECT_FALSE(shown("tabs/btnKills/selected"));

  // The two earlier loads answer late, in full: nothing is drawn from them.
  answer(false, others(20));
  answer(true, {entry(40, "me", 3)});
  answer(false, others(20));
  answer(true, {entry(40, "me", 3)});
  // Two complete but outdated answers leave the screen loading, since they belong to boards that
  // were left.
  EXPECT_FALSE(shown("rows"));
  EXPECT_TRUE(shown("loading"));
  EXPECT_TRUE(shown("loadingText"));
  ASSERT_EQ(backend->names(), (std::vector<std::string>{"MaxKillsWeekly/top", "MaxKillsWeekly/me"}));

  // The current one: its own entry first, then the top.
  answer(true, {entry(2, "me", 998)});
  EXPECT_FALSE(shown("rows")) << "half a board is not drawn";
  std::vector<LeaderboardEntry> top = others(3);
  // The player takes the third place in the top as well, so no own row is added and three rows are
  // shown, not four.
  top[2] = entry(2, "me", 998);
  answer(false, top);
  EXPECT_TRUE(shown("rows"));
  EXPECT_TRUE(shown("header"));
  EXPECT_FALSE(shown("loading"));
  EXPECT_FALSE(shown("loadingText"));
  EXPECT_EQ(shownRows(), 3);
  EXPECT_EQ(text("rows/row0/name"), "Fighter p0");

  // The level has one board: every time tab loads it again.
  EXPECT_TRUE(tap("leaderboards/tabs/btnPlayerLevel").ok);
  // A new load hides the rows of the previous board at once.
  EXPECT_FALSE(shown("rows"));
  EXPECT_TRUE(tap("leaderboards/tabs/btnTotal").ok);
  // The name carries no period for the level, so both taps ask for the same board, and all four
  // requests are still waiting.
  EXPECT_EQ(backend->names(),
            (std::vector<std::string>{"PlayerLevel/top", "PlayerLevel/me", "PlayerLevel/top", "PlayerLevel/me"}));
}

TEST_F(UILeaderboardsTest, ThePlayerInsideTheTopSeesOnlyItAndOutsideGetsAnOwnRowWithTheRealPlace) {
  struct Case {
    const char* what;
    std::vector<LeaderboardEntry> top;
    std::vector<LeaderboardEntry> me;
    int rows;
    int mineRow;
    const char* minePlace;
  };
  std::vector<LeaderboardEntry> withMe = others(20);
  // Position 5 with 995 fits between its neighbours at 996 and 994, and is shown as "#6".
  withMe[5] = entry(5, "me", 995);
  // A player outside the top gets one more row after the list: 20 + 1 = 21 rows, his at index 20,
  // with the place taken from his entry, 56 + 1 = 57. With only three others he follows at index
  // 3. Without an own entry, -1 matches no row.
  const Case cases[] = {
      {"inside the top 20", withMe, {entry(5, "me", 995)}, 20, 5, "#6"},
      {"outside the top 20", others(20), {entry(56, "me", 12345)}, 21, 20, "#57"},
      {"a short board, the player without a value last", others(3), {entry(3, "me", 0)}, 4, 3, "#4"},
      {"no own entry", others(20), {}, 20, -1, ""},
  };
  ui->SetState(UIState::Leaderboards);
  frames(0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boards->Load();
    // Answers of the earlier loads are stale; drop them.
    while (backend->pending.size() > 2) backend->pending.pop_front();
    answer(false, c.top);
    answer(true, c.me);
    EXPECT_EQ(shownRows(), c.rows);
    for (int i = 0; i < c.rows; ++i) {
      const std::string row = "rows/row" + std::to_string(i) + "/";
      const bool mine = i == c.mineRow;
      EXPECT_EQ(shown(row + "bgMine"), mine) << i;
      // Even rows have the striped background, but the player's row replaces it with its own: row
      // 20 is even and still shows only bgMine.
      EXPECT_EQ(shown(row + "bg"), !mine && i % 2 == 0) << i;
    }
    // Also protects front() below, as the case without an own row has an empty list.
    if (c.mineRow >= 0) {
      const std::string row = "rows/row" + std::to_string(c.mineRow) + "/";
      EXPECT_EQ(text(row + "place"), c.minePlace);
      EXPECT_EQ(text(row + "rank"), Utils::NumberWithSpacec(c.me.front().StatValue));
    }
  }
}

TEST_F(UILeaderboardsTest, ARowShowsTheWeaponTheOnlineMarkAndNoFlagWithoutAPicture) {
  const int64_t now = DateTime::FromCivil(2026, 3, 1, 10).ticks;
  const int weapon = Core::WeaponsData->Views.front().id;
  std::vector<LeaderboardEntry> top = others(4);
  top[0].Profile.Statistics = {{"Kills", 7}, {"Weapon", weapon}};
  // Times are in ticks, ten million to the second, so Hour is 3600 times that. Two hours ago still
  // counts as online and three hours ago does not.
  top[0].Profile.LastLogin = now - 2 * Hour;
  top[0].Profile.Locations = {"RU"};
  // An id that the catalogue does not have must hide the weapon picture, the same as a missing
  // statistic in row 2.
  top[1].Profile.Statistics = {{"Weapon", 987654}};  // no such weapon
  top[1].Profile.LastLogin = now - 3 * Hour;
  top[1].Profile.Locations = {"../../etc"};
  top[2].Profile.DisplayName = "";
  ui->SetState(UIState::Leaderboards);
  frames(0.3f);
  // Rows 2 and 3 keep the default login time, and only row 2 is checked as never logged in.
  answer(false, top);
  answer(true, {entry(30, "me", 1)});
  EXPECT_TRUE(shown("rows/row0/weapon"));
  EXPECT_EQ(WidgetAt<engine::Image>(root(), "leaderboards/rows/row0/weapon")->sprite,
            Core::WeaponsData->GetView(weapon).icon);
  EXPECT_TRUE(shown("rows/row0/online"));
  EXPECT_FALSE(shown("rows/row1/weapon"));
  EXPECT_FALSE(shown("rows/row1/online")) << "three hours ago is no longer online";
  EXPECT_FALSE(shown("rows/row2/weapon")) << "no weapon statistic";
  EXPECT_FALSE(shown("rows/row2/online")) << "never logged in";
  EXPECT_FALSE(shown("rows/row0/country")) << "no flag pictures ship";
  EXPECT_EQ(UILeaderboards::FlagPicture("../../etc"), "");
  // Two characters long like a country code, yet refused, so the length alone is not enough to get
  // a picture name.
  EXPECT_EQ(UILeaderboards::FlagPicture("R/"), "");
  EXPECT_FALSE(text("rows/row2/name").empty()) << "a player without a name still has a row name";
  EXPECT_EQ(text("rows/row0/place"), "#1");
  // The value 1000 is printed with a space between the thousands.
  EXPECT_EQ(text("rows/row0/rank"), "1 000");
}

TEST_F(UILeaderboardsTest, NotLoggedInShowsTheErrorAtOnceAndRetryLoadsAgain) {
  backend->loggedIn = false;
  ui->SetState(UIState::Leaderboards);
  // At once: no frame has passed for an answer to come.
  EXPECT_TRUE(engine::WidgetTree::Find(root(), "leaderboards/error")->activeSelf());
  EXPECT_TRUE(engine::WidgetTree::Find(root(), "leaderboards/btnRetry")->activeSelf());
  frames(0.3f);
  EXPECT_TRUE(shown("error"));
  EXPECT_TRUE(shown("btnRetry"));
  EXPECT_FALSE(shown("rows"));
  EXPECT_FALSE(shown("header")) << "no column titles over an error";
  EXPECT_FALSE(shown("loading"));
  EXPECT_FALSE(shown("loadingText"));
  // While logged out the screen asks the backend for nothing, so no late answer can replace the
  // error.
  EXPECT_TRUE(backend->pending.empty());

  backend->loggedIn = true;
  ASSERT_TRUE(tap("leaderboards/btnRetry").ok);
  EXPECT_FALSE(shown("error"));
  EXPECT_FALSE(shown("btnRetry"));
  EXPECT_TRUE(shown("loading"));
  // Retry loads the board that was selected before, both halves of it.
  EXPECT_EQ(backend->names(), (std::vector<std::string>{"KillsDaily/top", "KillsDaily/me"}));

  // A service error: logged, the error again, and the half that still succeeds draws nothing.
  engine::LogCapture log;
  // Only the top fails; the own entry stays in the queue so that it can succeed afterwards.
  HeldBoards::Request top = backend->take(false);
  top.err("board unavailable");
  bool logged = false;
  for (const engine::LogEntry& e : log.entries()) logged |= e.text.find("board unavailable") != std::string::npos;
  EXPECT_TRUE(logged);
  // The second half arrives after the error and must neither clear it nor draw rows.
  answer(true, {entry(3, "me", 1)});
  EXPECT_TRUE(shown("error"));
  EXPECT_TRUE(shown("btnRetry"));
  EXPECT_FALSE(shown("rows"));

  // Retry works again after a service error, and a full pair of answers now replaces the error
  // with rows.
  ASSERT_TRUE(tap("leaderboards/btnRetry").ok);
  answer(false, others(2));
  answer(true, {entry(2, "me", 1)});
  EXPECT_TRUE(shown("rows"));
  EXPECT_FALSE(shown("error"));
  // Two others at positions 0 and 1 and the player at position 2, outside that list, make three
  // rows.
  EXPECT_EQ(shownRows(), 3);
}

}  // namespace
}  // namespace volley
