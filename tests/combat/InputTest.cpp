// Player input: the hub, the fighter's input record and controller, the stick and the drag area,
// driven through real frames of the engine and the global event hub.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/GameSettings.h"
#include "combat/CombatComponents.h"
#include "combat/InputManager.h"
#include "combat/Joystick.h"
#include "combat/MoveArea.h"
#include "combat/PlayerController.h"
#include "combat/PlayerInput.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"

namespace volley {
namespace {

using engine::Input;

// Drives touches, keys and axis writes through engine frames and reads the results from
// InputManager's static axes. The way of a value is this: a touch enters Input, a Joystick or
// MoveArea turns it into an axis of the hub during the frame, and PlayerController copies the axes
// into the fighter's record when it is updated. Much of this state is static and outlives an
// engine, so the fixture clears it around each test. Screen positions are pixels with y growing
// upwards.
constexpr float kFrame = 1.0f / 60.0f;

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// An engine with the global event hub and the input hub object, on a 1920 × 1080 screen.
class PlayerInputFrames : public ::testing::Test {
 protected:
  // The static state is wiped here as well as in TearDown, so a test does not depend on how
  // another test of this program ended.
  void SetUp() override {
    Input::Reset();
    InputManager::ResetForTests();
    GlobalEvents::ClearAll();
    engine_ = std::make_unique<engine::Engine>();
    engine_->createObject("GlobalEvents").addComponent<GlobalEvents>();
  }
  // The engine goes first, taking its components with it, and only then are the event lists and
  // the input state cleared. GameSettings is unset because a test may have pointed it at a local
  // variable that is gone by now.
  void TearDown() override {
    engine_.reset();
    GlobalEvents::ClearAll();
    Input::Reset();
    InputManager::ResetForTests();
    Core::GameSettings = nullptr;
  }

  void frame() { engine_->runFrame(kFrame); }

  InputManager& makeManager() { return engine_->createObject("InputManager").addComponent<InputManager>(); }

  // The left half of the screen, centre at (480, 540) px.
  Joystick& makeStick() {
    auto& stick = engine_->createObject("Stick").addComponent<Joystick>();
    // The stick is laid out while disabled, so the enabling call finds the final anchors, centre
    // and radius rather than the defaults.
    stick.setEnabled(false);
    stick.anchorMin = {0.0f, 0.0f};
    stick.anchorMax = {0.5f, 1.0f};
    stick.center = {0.25f, 0.5f};
    stick.joystickRadius = 50.0f;
    stick.setEnabled(true);
    return stick;
  }

  // The right half of the screen.
  MoveArea& makeArea(bool accumulate, bool resetWhenZeroInput = false, float senseFactor = 1.0f) {
    auto& area = engine_->createObject("Area").addComponent<MoveArea>();
    area.setEnabled(false);
    area.anchorMin = {0.5f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.axisName = "rotation";
    area.accumulate = accumulate;
    area.resetWhenZeroInput = resetWhenZeroInput;
    area.senseFactor = senseFactor;
    area.setEnabled(true);
    return area;
  }

  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PlayerInputFrames, TheHubStartsWithStillMoveAndRotationAxes) {
  expectNear(InputManager::Move(), {0, 0});
  expectNear(InputManager::Rotation(), {0, 0});
  expectNear(InputManager::ReadAxis("never written"), {0, 0});
  InputManager::WriteAxis("aim", {0.5f, -1.0f});
  InputManager::WriteAxis(InputManager::MoveAxisName, {0.0f, 1.0f});
  expectNear(InputManager::ReadAxis("aim"), {0.5f, -1.0f});
  expectNear(InputManager::Move(), {0.0f, 1.0f});
  expectNear(InputManager::Rotation(), {0, 0});
  EXPECT_TRUE(InputManager::keyboardInput);
}

TEST_F(PlayerInputFrames, FireFollowsTheVirtualFireButtonOncePerFrameWhileTheHubIsEnabled) {
  InputManager& manager = makeManager();
  Input::SetVirtualButton("Fire1", true);
  EXPECT_FALSE(InputManager::Fire) << "read only in the frame";
  frame();
  EXPECT_TRUE(InputManager::Fire);
  Input::SetVirtualButton("Fire1", false);
  frame();
  EXPECT_FALSE(InputManager::Fire);
  // The keyboard presses the same button.
  Input::BindKeyToButton("space", "Fire1");
  Input::SetKey("space", true);
  frame();
  EXPECT_TRUE(InputManager::Fire);
  manager.setEnabled(false);
  // The key goes up while the hub is disabled; had the button still been read, Fire would now be
  // false.
  Input::SetKey("space", false);
  frame();
  EXPECT_TRUE(InputManager::Fire) << "a disabled hub object no longer reads the button";
}

TEST_F(PlayerInputFrames, TheMoveClampIsCopiedFromTheGameSettingsWhenTheHubStarts) {
  GameSettings settings;
  settings.Control.inputMoveClamp = 0.8f;
  Core::GameSettings = &settings;
  makeManager();
  EXPECT_FLOAT_EQ(InputManager::inputMoveClamp, 0.5f) << "not before start";
  // The copy is made in the component's start, which comes with its first frame and not with
  // addComponent.
  frame();
  EXPECT_FLOAT_EQ(InputManager::inputMoveClamp, 0.8f);
}

TEST_F(PlayerInputFrames, WithoutGameSettingsTheMoveClampKeepsItsDefault) {
  // A value other than the default is planted first, so that the reset has something to restore
  // and the frame without settings is seen to leave 0.5 alone.
  InputManager::inputMoveClamp = 3.0f;
  InputManager::ResetForTests();
  makeManager();
  frame();
  EXPECT_FLOAT_EQ(InputManager::inputMoveClamp, 0.5f);
}

TEST_F(PlayerInputFrames, TheStickGivesTheUnitDirectionOfTheFirstTouchInItsZone) {
  struct Case {
    const char* name;
    glm::vec2 touch;
    glm::vec2 move;
  };
  const Case cases[] = {
      {"on the centre: no movement", {480, 540}, {0, 0}},
      {"200 px right, 1 px up: full speed, almost exactly right", {680, 541}, {1, 0.005f}},
      {"straight down", {480, 100}, {0, -1}},
      {"on the zone's corner (bounds included)", {960, 1080}, glm::vec2(480, 540) / glm::length(glm::vec2(480, 540))},
      {"outside the zone", {961, 540}, {0, 0}},
  };
  Joystick& stick = makeStick();
  int finger = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value the stick cannot produce: without it, the cases that expect zero would pass even if
    // the stick wrote nothing.
    InputManager::WriteAxis("move", {9, 9});
    Input::BeginTouch(++finger, c.touch);
    frame();
    expectNear(InputManager::Move(), c.move);
    EXPECT_NEAR(glm::length(stick.inputValue), glm::length(c.move), 1e-4f);
    expectNear(stick.knobPosition, glm::vec2(480, 540) + 50.0f * c.move, 0.01f);
    Input::EndTouch(finger);
    // Two frames are needed: the lifted finger is still listed as ended in the first and is gone
    // in the second.
    frame();
    frame();
  }
  EXPECT_EQ(stick.centerPosition, glm::vec2(480, 540));
  EXPECT_FLOAT_EQ(stick.screenFactor, 1.0f / 1080.0f);
  EXPECT_TRUE(stick.touchInZone({0, 0}));
  EXPECT_FALSE(stick.touchInZone({-0.5f, 0}));
  EXPECT_EQ(stick.relativeCoords({500, 500}), glm::vec2(20, -40));
}

TEST_F(PlayerInputFrames, WithTwoFingersInTheStickZoneTheFirstInTouchOrderWins) {
  Joystick& stick = makeStick();
  Input::BeginTouch(5, {1500, 540});  // outside: skipped
  Input::BeginTouch(3, {480, 900});   // up
  Input::BeginTouch(1, {100, 540});   // left
  frame();
  // The order of arrival decides, not the id: finger 3 came before finger 1 and so wins with the
  // higher number.
  expectNear(InputManager::Move(), {0, 1});
  EXPECT_EQ(stick.lastTouchId, 3);
  Input::EndTouch(3);
  frame();  // still shown as Ended this frame, and still first
  expectNear(InputManager::Move(), {0, 1});
  frame();
  expectNear(InputManager::Move(), {-1, 0});
  Input::EndTouch(1);
  frame();
  frame();
  expectNear(InputManager::Move(), {0, 0});
  EXPECT_EQ(stick.lastTouchId, -1);
}

TEST_F(PlayerInputFrames, WhileGameInputIsUnavailableTheStickWritesZero) {
  bool available = false;
  // Captures the local flag by reference, so the static hook must be replaced before the test body
  // ends; below it is set to null.
  InputManager::GameInputAvailable = [&available] { return available; };
  makeStick();
  Input::BeginTouch(1, {680, 540});
  frame();
  expectNear(InputManager::Move(), {0, 0});
  available = true;
  frame();
  expectNear(InputManager::Move(), {1, 0});
  // An empty hook reads as available.
  InputManager::GameInputAvailable = nullptr;
  EXPECT_TRUE(InputManager::IsGameInputAvailable());
}

// A drag is the finger's step since the previous frame divided by the screen height, times the
// sense factor: 54 / 1080 = 0.05, doubled 0.1. Without accumulation only the last step counts,
// with it the steps add up. The length is capped at 1: 1000 / 1080 × 2 = 1.85 becomes 1, and 700 /
// 1080 + 380 / 1080 just reaches it.
TEST_F(PlayerInputFrames, TheMoveAreaTurnsEachFramesDragIntoScreenHeights) {
  struct Case {
    const char* name;
    bool accumulate;
    bool resetWhenZeroInput;
    float senseFactor;
    std::vector<glm::vec2> positions;  // of one finger, one per frame, starting with the touch down
    glm::vec2 axis;                    // after the last frame
    glm::vec2 inputValue;
  };
  const Case cases[] = {
      {"54 px a frame on 1080 px", false, false, 1, {{1000, 500}, {1054, 500}, {1108, 500}}, {0.05f, 0}, {0.05f, 0}},
      {"sense factor", false, false, 2, {{1000, 500}, {1054, 500}}, {0.1f, 0}, {0.1f, 0}},
      {"accumulating", true, false, 1, {{1000, 500}, {1054, 500}, {1108, 500}}, {0.1f, 0}, {0.1f, 0}},
      {"longer than 1 is cut to 1", false, false, 2, {{1000, 0}, {1000, 1000}}, {0, 1}, {0, 1}},
      {"accumulating up to 1 at most", true, false, 1, {{1000, 0}, {1000, 700}, {1000, 1080}}, {0, 1}, {0, 1}},
      {"still finger, no reset", true, false, 1, {{1000, 500}, {1054, 500}, {1054, 500}}, {0.05f, 0}, {0.05f, 0}},
      {"still finger resets the axis, not the value",
       true,
       true,
       1,
       {{1000, 500}, {1054, 500}, {1054, 500}},
       {0, 0},
       {0.05f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    InputManager::ResetForTests();
    MoveArea& area = makeArea(c.accumulate, c.resetWhenZeroInput, c.senseFactor);
    Input::BeginTouch(1, c.positions[0]);
    // The first frame only records where the finger is; movement counts from the next one on.
    frame();
    for (size_t i = 1; i < c.positions.size(); ++i) {
      Input::MoveTouch(1, c.positions[i]);
      frame();
    }
    expectNear(InputManager::Rotation(), c.axis);
    expectNear(area.inputValue, c.inputValue);
    EXPECT_EQ(area.lastTouchId, 1);
    Input::EndTouch(1);
    frame();
    frame();
    expectNear(InputManager::Rotation(), {0, 0});
    expectNear(area.inputValue, {0, 0});
    // The area has to go before the next case creates its own, since both would write the same
    // rotation axis.
    engine::Engine::Destroy(area.gameObject());
    frame();
  }
}

TEST_F(PlayerInputFrames, TheMoveAreaIgnoresTouchesOutsideItsZoneAndTheGameInputHook) {
  InputManager::GameInputAvailable = [] { return false; };
  makeArea(false);
  Input::BeginTouch(1, {100, 500});  // the stick's half
  Input::BeginTouch(2, {1000, 500});
  frame();
  Input::MoveTouch(1, {200, 500});
  Input::MoveTouch(2, {1000, 608});
  frame();
  // Only finger 2 counts: 108 / 1080 = 0.1 upwards. Finger 1's 100 px to the right would show in
  // x, and a false hook does not stop this control as it stops the stick.
  expectNear(InputManager::Rotation(), {0, 0.1f});
}

TEST_F(PlayerInputFrames, ADisabledControlLeavesItsAxisAtTheLastValueWritten) {
  Joystick& stick = makeStick();
  MoveArea& area = makeArea(false);
  Input::BeginTouch(1, {680, 540});
  Input::BeginTouch(2, {1000, 500});
  frame();
  Input::MoveTouch(2, {1054, 500});
  frame();
  expectNear(InputManager::Move(), {1, 0});
  expectNear(InputManager::Rotation(), {0.05f, 0});
  stick.setEnabled(false);
  // The two controls are switched off in different ways, the stick by its component and the area
  // by its object; neither way clears the axis.
  area.gameObject().setActive(false);
  Input::EndTouch(1);
  Input::EndTouch(2);
  frame();
  frame();
  expectNear(InputManager::Move(), {1, 0});
  expectNear(InputManager::Rotation(), {0.05f, 0});
  // Enabled again, they take over on the next frame.
  stick.setEnabled(true);
  frame();
  expectNear(InputManager::Move(), {0, 0});
}

TEST_F(PlayerInputFrames, TimeWithoutMoveGathersWhileMoveIsShorterThanOneTwentieth) {
  struct Step {
    glm::vec2 move;
    float dt;
    float timeWithoutMove;
  };
  // One record runs through all steps, so each expected time builds on the one before: 0.25, then
  // 0.25 + 0.5 = 0.75. The limit itself counts as moving, and a step that moves sets the time to 0
  // rather than pausing it.
  const Step steps[] = {
      {{0, 0}, 0.25f, 0.25f},    {{0.049f, 0}, 0.5f, 0.75f},   {{0.05f, 0}, 0.1f, 0.0f},
      {{0, 0}, 0.125f, 0.125f},  {{0.04f, 0.04f}, 1.0f, 0.0f},  // 0.057 long
      {{0, -0.03f}, 2.0f, 2.0f}, {{0, 0}, 0.0f, 2.0f},
  };
  PlayerInput input;
  for (const Step& s : steps) {
    input.Move = s.move;
    input.update(s.dt);
    EXPECT_FLOAT_EQ(input.TimeWithoutMove, s.timeWithoutMove) << s.move.x << "," << s.move.y;
  }
}

TEST_F(PlayerInputFrames, TheControllerCountsStillTimeOnLastFramesMoveThenReadsTheHub) {
  auto& controller = engine_->createObject("Fighter").addComponent<PlayerController>();
  InputManager::WriteAxis("move", {1, 0});
  InputManager::WriteAxis("rotation", {0, -1});
  InputManager::Fire = true;
  // The update first adds the time for the Move it still holds and then copies the axes: Move was
  // (0, 0), so 0.5 s are counted although the hub already says (1, 0).
  controller.update(0.5f);
  EXPECT_FLOAT_EQ(controller.TimeWithoutMove, 0.5f) << "last frame's Move was still";
  EXPECT_EQ(controller.Move, glm::vec2(1, 0));
  EXPECT_EQ(controller.Rotation, glm::vec2(0, -1));
  EXPECT_TRUE(controller.Fire);

  InputManager::WriteAxis("move", {0, 0});
  InputManager::Fire = false;
  controller.update(0.5f);
  EXPECT_FLOAT_EQ(controller.TimeWithoutMove, 0.0f) << "last frame's Move was full speed";
  EXPECT_EQ(controller.Move, glm::vec2(0, 0));
  EXPECT_FALSE(controller.Fire);
  controller.update(0.25f);
  EXPECT_FLOAT_EQ(controller.TimeWithoutMove, 0.25f);

  // Through the base type, as the fighter holds it.
  PlayerInput& source = controller;
  InputManager::WriteAxis("move", {0, 1});
  source.update(0.1f);
  EXPECT_EQ(source.Move, glm::vec2(0, 1));
}

TEST_F(PlayerInputFrames, AFighterSubscribedBeforeTheStickReadsThePreviousFramesDirection) {
  auto& controller = engine_->createObject("Fighter").addComponent<PlayerController>();
  // Only the address matters: it names the subscription for add and removeAll.
  int fighterKey = 0;
  std::vector<glm::vec2> seen;
  GlobalEvents::onUpdateDelta.add(&fighterKey, [&](float dt) {
    controller.update(dt);
    seen.push_back(controller.Move);
  });
  // Created after the fighter's subscription, so in each frame the stick writes its axis after the
  // fighter has read it.
  makeStick();
  Input::BeginTouch(1, {680, 540});
  frame();
  frame();
  ASSERT_EQ(seen.size(), 2u);
  expectNear(seen[0], {0, 0});
  expectNear(seen[1], {1, 0});
  // The handler refers to locals of this test, so it must be gone before they are.
  GlobalEvents::onUpdateDelta.removeAll(&fighterKey);
}

TEST_F(PlayerInputFrames, SceneFilesNameTheControlsAndTheirLayout) {
  // The capture has to start before the controls are built, since the anchor warning is logged
  // during the build.
  engine::LogCapture log;
  RegisterCombatComponents();
  // Finds the factory under its type name and builds the component on a new object. The null check
  // cannot be an ASSERT, because that returns without a value and this lambda returns a reference.
  auto build = [this](const char* type, const nlohmann::ordered_json& settings) -> engine::Component& {
    const engine::ComponentFactory* factory = engine::Templates::FindComponent(type);
    EXPECT_NE(factory, nullptr) << type;
    const engine::Params params(&settings);
    return (*factory)(engine_->createObject(type), params);
  };
  EXPECT_NE(dynamic_cast<InputManager*>(&build("InputManager", nlohmann::ordered_json::object())), nullptr);

  auto* stick = dynamic_cast<Joystick*>(
      &build("Joystick",
             {{"anchorMin", {0.0, 0.0}}, {"anchorMax", {0.4, 0.6}}, {"joystickRadius", 80}, {"axisName", "move"}}));
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->anchorMax, glm::vec2(0.4f, 0.6f));
  EXPECT_EQ(stick->center, glm::vec2(0.2f, 0.3f)) << "the zone's middle without a centre";
  EXPECT_FLOAT_EQ(stick->joystickRadius, 80.0f);

  auto* area = dynamic_cast<MoveArea*>(&build(
      "MoveArea", {{"anchorMin", {0.5, 0.0}}, {"anchorMax", "wide"}, {"accumulate", true}, {"axisName", "aim"}}));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->anchorMin, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(area->anchorMax, glm::vec2(1.0f, 1.0f)) << "a malformed anchor keeps the default";
  EXPECT_TRUE(area->accumulate);
  EXPECT_FALSE(area->resetWhenZeroInput);
  EXPECT_EQ(area->axisName, "aim");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "anchorMax is not [x, y] on object MoveArea"));
  // The registered factories are static and would otherwise stay for later tests.
  engine::Templates::Clear();
}

}  // namespace
}  // namespace volley
