// The in-match leaderboard: rows by score, the player's own row, the refresh timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameCore.h"
#include "match/InGameLeaderboard.h"
#include "match/InGameLeaderboardItem.h"
#include "match/MatchTestSupport.h"
#include "platform/engine/Widgets.h"

namespace volley::testing {
namespace {

// Builds a leaderboard by hand, fills the static match records and compares the texts and markers
// of its rows. The rows are created under an inactive object, which is activated once the board
// component is there. Most tests then call Refresh directly, so they check ordering and placing
// without the timer; the last one runs frames to check the timing. A record's score is ten times
// its hits, and the player's place is counted over all records, not just the five rows shown.
class InGameLeaderboardTest : public MatchTest {
 protected:
  // A row object with its name, place and score texts and its two markers.
  InGameLeaderboardItem& row(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& obj = engine().createObject(name, &parent);
    for (const char* piece : {"Name", "Place", "Score"})
      engine().createObject(piece, &obj).addComponent<engine::Text>();
    engine().createObject("Flag", &obj);
    engine().createObject("IsMe", &obj);
    return obj.addComponent<InGameLeaderboardItem>();
  }

  // Five rows and the player's row, built as the screen would.
  InGameLeaderboard& table() {
    engine::GameObject& obj = engine().createObject("Leaderboard");
    // Kept inactive until the rows and the component exist, so the board's life cycle starts with
    // all its children in place.
    obj.setActive(false);
    for (int i = 0; i < 5; ++i) row(obj, "Row" + std::to_string(i));
    row(obj, "PlayerItem");
    InGameLeaderboard& board = obj.addComponent<InGameLeaderboard>();
    obj.setActive(true);
    return board;
  }

  // A record with this score (hits × 10) and name.
  static void record(int viewId, const std::string& name, int hits, bool mine = false) {
    CharacterStats s;
    s.PlayerName = name;
    s.Hits = hits;
    s.IsMine = mine;
    // The reference is to the entry inside the map, not to the local s, which dies on return.
    // MinePlayerStats therefore follows the stored record, and erasing that entry would leave it
    // dangling.
    CharacterStats& stored = GameCore::PlayersStats[viewId] = s;
    if (mine) GameCore::MinePlayerStats = &stored;
  }

  static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};

TEST_F(InGameLeaderboardTest, ThePlayerSixthByScoreShowsInThePlayerRow) {
  InGameLeaderboard& board = table();
  ASSERT_EQ(board.items.size(), 5u);
  ASSERT_NE(board.playerItem, nullptr);
  // Hits 100, 90, 80, 70 and 60 give scores 1000 down to 600; the player's 3 hits give 30, hence
  // sixth place.
  for (int i = 0; i < 5; ++i) record(10 + i, "Bot" + std::to_string(i), 100 - i * 10);
  record(1, "Me", 3, true);

  board.Refresh();

  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(text(board.items[i]->playerNameField), "Bot" + std::to_string(i));
    EXPECT_EQ(text(board.items[i]->placeField), "#" + std::to_string(i + 1));
    EXPECT_FALSE(board.items[i]->isMeMarker->activeSelf());
    EXPECT_FALSE(board.items[i]->flagImage->activeSelf()) << "the country is not shown";
  }
  EXPECT_EQ(text(board.items[0]->scoreField), "1 000");
  EXPECT_EQ(board.PlayerPlace, 6);
  EXPECT_TRUE(board.playerItem->IsShown());
  EXPECT_EQ(text(board.playerItem->placeField), "#6");
  EXPECT_EQ(text(board.playerItem->scoreField), "30");
  EXPECT_EQ(text(board.playerItem->playerNameField), "Me");
  EXPECT_TRUE(board.playerItem->isMeMarker->activeSelf());
}

TEST_F(InGameLeaderboardTest, ThePlayerAmongTheFirstFiveIsMarkedInItsRowAndThePlayerRowHides) {
  InGameLeaderboard& board = table();
  // Shown first, so that the hidden state checked below must come from Refresh.
  board.playerItem->Show();
  for (int i = 0; i < 6; ++i) record(10 + i, "Bot" + std::to_string(i), 10 + i);
  // Bot2 also has 12 hits, under view id 12. The player's id 1 is lower, so the player wins the
  // tie and takes place 4 rather than 5.
  record(1, "Me", 12, true);
  board.Refresh();
  EXPECT_FALSE(board.playerItem->IsShown());
  // Scores 15, 14, 13, 12 (me), …
  EXPECT_EQ(board.PlayerPlace, 4);
  EXPECT_EQ(text(board.items[3]->playerNameField), "Me");
  EXPECT_TRUE(board.items[3]->isMeMarker->activeSelf());
}

TEST_F(InGameLeaderboardTest, ThePlayerRowStaysAsItIsWhenThePlayerHasNoRecord) {
  InGameLeaderboard& board = table();
  for (int i = 0; i < 7; ++i) record(10 + i, "Bot", i);
  board.Refresh();
  // Without a record of the player's own the place is 0, and the row keeps its visibility and its
  // empty place text, although seven records fill the table.
  EXPECT_EQ(board.PlayerPlace, 0);
  EXPECT_TRUE(board.playerItem->IsShown());
  EXPECT_EQ(text(board.playerItem->placeField), "");
}

// Records come from a hash map, whose order depends on the ids and the insertion history; equal
// scores must still give one table, ordered by view id.
TEST_F(InGameLeaderboardTest, EqualScoresAreOrderedByViewIdWhateverTheRecordOrder) {
  InGameLeaderboard& board = table();
  const int ids[] = {907, 15, 3, 64, 230};
  for (int id : ids) record(id, "Bot" + std::to_string(id), 20);
  record(1000, "Me", 20, true);
  for (int id = 2000; id < 2040; ++id) {  // grow and shrink the map so its order shuffles
    record(id, "Gone", 1);
    GameCore::PlayersStats.erase(id);
  }
  board.Refresh();
  // The ids compare as numbers: 3 comes before 15 and 64 before 230. Compared as text, 15 and 230
  // would both precede 3.
  const char* expected[] = {"Bot3", "Bot15", "Bot64", "Bot230", "Bot907"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(text(board.items[i]->playerNameField), expected[i]) << i;
  EXPECT_EQ(board.PlayerPlace, 6) << "the player's id is the highest of the tie";
  EXPECT_TRUE(board.playerItem->IsShown());
}

TEST_F(InGameLeaderboardTest, ScoresAreWrittenInGroupsOfThreeAndZeroShowsNoDigits) {
  EXPECT_EQ(InGameLeaderboardItem::ScoreText(0), "");
  EXPECT_EQ(InGameLeaderboardItem::ScoreText(460), "460");
  // Groups are counted from the right, so the leading group may be shorter than three digits.
  EXPECT_EQ(InGameLeaderboardItem::ScoreText(1234567), "1 234 567");
}

TEST_F(InGameLeaderboardTest, TheTableRefreshesOnceASecondAndAtOnceWhenShownAgain) {
  InGameLeaderboard& board = table();
  record(1, "Me", 1, true);
  runFrames(1);
  EXPECT_EQ(board.PlayerPlace, 1) << "the first frame after becoming visible refreshes";

  record(2, "Bot", 50);
  runFrames(40);  // 0.8 s
  EXPECT_EQ(board.PlayerPlace, 1);
  // 40 and 15 frames of 0.02 s make 1.1 s since the first refresh, so the bot's 500 points now
  // push the player's 10 down to second.
  runFrames(15);  // past 1 s
  EXPECT_EQ(board.PlayerPlace, 2);

  record(3, "Bot2", 60);
  board.gameObject().setActive(false);
  board.gameObject().setActive(true);
  // One frame is only 0.02 s, too short for the once-a-second refresh to come due; the new place
  // must come from the reactivation.
  runFrames(1);
  EXPECT_EQ(board.PlayerPlace, 3) << "shown again: refreshed on its first frame";
}

}  // namespace
}  // namespace volley::testing
