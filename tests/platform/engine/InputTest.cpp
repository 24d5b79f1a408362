// Engine input: touch phases and deltas advance once per frame, touch order and limits, buttons.
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"

namespace volley::engine {
namespace {

// Input is static and outlives the engine, so it is reset on both sides of each test. Otherwise a
// finger or key left down would be seen by the next one. Running a frame of engine_ is what moves
// the fed touches into the state that tests read.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  void frame() { engine_.runFrame(1.0f / 60.0f); }

  Engine engine_;
};

TEST_F(InputTest, ATouchBeginsMovesStandsEndsAndLeavesOneFrameAtATime) {
  Input::BeginTouch(7, {100, 200});
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 7);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  // Two moves between frames add up to one delta.
  Input::MoveTouch(7, {110, 200});
  // The delta is measured from the position the last frame showed, not from the previous move:
  // (130, 195) minus (100, 200) is (30, -5).
  Input::MoveTouch(7, {130, 195});
  frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, glm::vec2(130, 195));
  EXPECT_EQ(t.deltaPosition, glm::vec2(30, -5));

  frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  // Moving back to where the last frame saw it is no movement.
  Input::MoveTouch(7, {140, 195});
  // Phase follows the net distance since the last frame, so two moves that cancel out count as
  // standing still.
  Input::MoveTouch(7, {130, 195});
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::MoveTouch(7, {131, 195});
  // The move and the lift fall into the same frame. The phase is Ended, but the last pixel of
  // movement is not lost and still shows in the delta.
  Input::EndTouch(7);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.deltaPosition, glm::vec2(1, 0));

  // An ended touch stays readable for exactly one frame, so game code has one chance to see it.
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NothingChangesUntilTheNextFrame) {
  Input::BeginTouch(1, {10, 10});
  EXPECT_EQ(Input::touchCount(), 0);
  frame();
  Input::MoveTouch(1, {50, 10});
  Input::EndTouch(1);
  // The readers keep showing the last frame's picture, although a move and an end have already
  // been fed in.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10));
  // A paused engine runs no frame, so input does not advance either.
  engine_.setPaused(true);
  // This call does nothing while paused. The waiting end is kept, and shows on the first frame
  // after resuming.
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine_.setPaused(false);
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsBeganThenEnded) {
  Input::BeginTouch(3, {5, 5});
  Input::EndTouch(3);
  // Begin and end arrived together, but each phase gets a frame of its own. A quick tap would
  // otherwise be missed by code that waits for Began.
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesKeepTheirBeginOrderWhenAnEarlierOneLifts) {
  Input::BeginTouch(20, {1, 1});
  Input::BeginTouch(4, {2, 2});
  Input::BeginTouch(9, {3, 3});
  frame();
  // The cancelled touch keeps its index for the frame that reports Canceled. Order is by begin,
  // not by finger id, hence 20, 4, 9.
  Input::CancelTouch(20);
  frame();
  std::vector<int> ids;
  for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
  EXPECT_EQ(ids, (std::vector<int>{20, 4, 9}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The lifted finger id may come down again as a new touch, after the others.
  Input::BeginTouch(20, {7, 7});
  // This frame drops the cancelled touch and appends the new one with the same id. It does not get
  // its old first place back.
  frame();
  ids.clear();
  for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
  EXPECT_EQ(ids, (std::vector<int>{4, 9, 20}));
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
}

TEST_F(InputTest, FeedCallsThatDoNotFitAreRefusedAndChangeNothing) {
  // Fills all places. Finger 0 starts at (0, 0), which is checked further down to show that the
  // refused NaN move left it alone.
  for (int id = 0; id < Input::MaxTouches; ++id) EXPECT_TRUE(Input::BeginTouch(id, {float(id), 0}));
  EXPECT_FALSE(Input::BeginTouch(99, {0, 0}));  // array full
  EXPECT_FALSE(Input::MoveTouch(42, {1, 1}));   // never down
  EXPECT_FALSE(Input::EndTouch(42));
  EXPECT_FALSE(Input::MoveTouch(0, {NAN, 1}));
  EXPECT_FALSE(Input::BeginTouch(50, {INFINITY, 1}));
  frame();
  EXPECT_EQ(Input::touchCount(), Input::MaxTouches);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0, 0));
  // A second begin of a finger that is down moves it.
  EXPECT_TRUE(Input::BeginTouch(0, {4, 0}));
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touchCount(), Input::MaxTouches);

  for (int index : {-1, Input::MaxTouches, 1000}) {
    // An index out of range yields a neutral touch with id -1 instead of reading outside the
    // array, so callers need no check of their own.
    const Touch none = Input::GetTouch(index);
    EXPECT_EQ(none.fingerId, -1) << index;
    EXPECT_EQ(none.phase, TouchPhase::Canceled) << index;
  }
  EXPECT_TRUE(Input::EndTouch(0));
  // The first end counts at once, before any frame has shown it.
  EXPECT_FALSE(Input::EndTouch(0)) << "the second end finds nothing down";
}

TEST_F(InputTest, TheScreenDefaultsToFullHdAndRefusesEmptySizes) {
  EXPECT_EQ(Input::screenWidth(), 1920);
  EXPECT_EQ(Input::screenHeight(), 1080);
  Input::setScreenSize(1280, 720);
  // A size is taken or refused as a whole: the valid height of 500 is not stored beside the
  // invalid width.
  Input::setScreenSize(0, 500);
  Input::setScreenSize(800, -1);
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
}

TEST_F(InputTest, AButtonIsHeldWhileTheScreenOrABoundKeyHoldsIt) {
  EXPECT_FALSE(Input::GetButton("Fire1"));
  Input::BindKeyToButton("space", "Fire1");
  Input::SetVirtualButton("Fire1", true);
  Input::SetKey("space", true);
  EXPECT_TRUE(Input::GetKey("space"));
  // The button is on while either source holds it, so releasing one does not cancel the other.
  // Keys and buttons change at once, without a frame, unlike touches.
  Input::SetVirtualButton("Fire1", false);
  EXPECT_TRUE(Input::GetButton("Fire1")) << "the key still holds it";
  Input::SetKey("space", false);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // Names are exact; an unbound key presses no button.
  Input::SetKey("w", true);
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetKey("W"));
  EXPECT_FALSE(Input::GetButton("fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

}  // namespace
}  // namespace volley::engine
