// The room: leaving it, and the values of the battle-start event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "core/DateTime.h"
#include "core/GlobalEvents.h"
#include "match/GameCore.h"
#include "match/MatchTestSupport.h"
#include "match/OfflineModeMarker.h"
#include "match/RoomConnection.h"
#include "match/UIDisconnected.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using RoomConnectionTest = MatchTest;

// The fixture starts with GameEnded false, so with a player present the first leave counts as an
// unfinished match: it logs an error and sets the flag. The second leave finds the flag set and
// takes the quiet path.
TEST_F(RoomConnectionTest, LeavingAnUnfinishedMatchEndsItAndASecondLeaveOnlyLogs) {
  RoomConnection& room = *Core::CreateInstance<RoomConnection>();
  GameCore::SetMe(&fighter(1, {0, 0, 0}));
  LogCapture log;
  room.LeftRoom();
  EXPECT_TRUE(log.contains(LogLevel::Info, "Left room"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "Left room without GameEnded"));
  EXPECT_TRUE(RoomConnection::GameEnded);

  log.clear();
  room.LeftRoom();
  // The exact count matters: it rules out a second error beside the usual line.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
  EXPECT_EQ(log.entries()[0].text, "Left room");
}

TEST_F(RoomConnectionTest, LeavingWithoutAPlayerClearsTheRegistrysPlayerAndLeavesTheMatchUnended) {
  RoomConnection& room = *Core::CreateInstance<RoomConnection>();
  int raised = 0;
  // Counts the notifications. One is expected even though the player was already null before the
  // leave.
  GameCore::onMeUpdated.add(&room, [&] { ++raised; });
  LogCapture log;
  room.LeftRoom();
  EXPECT_TRUE(log.contains(LogLevel::Error, "Left room without GameEnded"));
  // Unlike the case with a player, the flag stays false, so the error alone does not mean that the
  // match was ended.
  EXPECT_FALSE(RoomConnection::GameEnded);
  EXPECT_EQ(GameCore::Match.Me, nullptr);
  EXPECT_EQ(raised, 1);
}

TEST_F(RoomConnectionTest, AProfileWithoutArmourAndRingsStartsWithNoneThreeTimesAndLevelsZero) {
  PlayerData& profile = CreateRegistryProfile();
  profile.SetDefaults();
  GameCore::TargetGameMode = GameMode::BattleRoyale;
  const std::vector<std::string> v = RoomConnection::BattleStartValues();
  // The whole list is compared because the values are told apart by position alone. Places 5 to 7
  // hold "none" for missing items, and places 8 to 12 hold zero levels.
  const std::vector<std::string> expected = {"BattleRoyale",
                                             "False",
                                             std::to_string(PlayerData::NoWeaponId),
                                             "1",
                                             "0",
                                             "none",
                                             "none",
                                             "none",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0"};
  EXPECT_EQ(v, expected);
}

// A hand-driven clock in ticks, so the one-minute limit can be tested to the exact tick.
int64_t screenClock = 0;
int64_t screenNow() { return screenClock; }

TEST_F(RoomConnectionTest, TheDisconnectedScreenReconnectsByItselfAtMostOnceAMinute) {
  UIDisconnected& screen = engine().createObject("UIDisconnected").addComponent<UIDisconnected>();
  // NowTicks is static, so the previous function is kept and put back at the end; otherwise later
  // screens would read the frozen clock.
  auto* const systemClock = UIDisconnected::NowTicks;
  UIDisconnected::NowTicks = &screenNow;
  EXPECT_FALSE(screen.visible) << "hidden at creation";
  // Begins at minute 100. The first Show reconnects, one at minute 101 exactly does not, and one a
  // single tick later does. That also shows that the refused attempt did not restart the minute.
  screenClock = 100 * DateTime::TicksPerMinute;
  screen.Show();
  EXPECT_TRUE(screen.visible);
  EXPECT_EQ(screen.reconnects, 1);
  screenClock += DateTime::TicksPerMinute;  // exactly a minute: not more than one
  screen.Hide();
  screen.Show();
  EXPECT_EQ(screen.reconnects, 1);
  screenClock += 1;
  screen.Show();
  EXPECT_EQ(screen.reconnects, 2);
  // No time has passed since the last automatic attempt, so the button is not held back by the
  // limit.
  screen.Reconnect();  // the button
  EXPECT_EQ(screen.reconnects, 3);
  EXPECT_EQ(screen.lastAutoReconnectTicks, screenClock);
  UIDisconnected::NowTicks = systemClock;
}

TEST_F(RoomConnectionTest, TheOfflineMarkerShowsItselfOnceTheRegistryHoldsARoom) {
  OfflineModeMarker& marker = engine().createObject("OfflineModeMarker").addComponent<OfflineModeMarker>();
  EXPECT_FALSE(marker.visible);
  // Filling the registry notifies nobody; the marker notices the room only at its next check.
  Core::Connection = Core::CreateInstance<RoomConnection>();
  EXPECT_FALSE(marker.visible) << "checked only when enabled and once a second";
  // Raised by hand in place of running a second's worth of frames.
  GlobalEvents::onSecondUpdate.raise();
  EXPECT_TRUE(marker.visible);
}

}  // namespace
}  // namespace volley::testing
