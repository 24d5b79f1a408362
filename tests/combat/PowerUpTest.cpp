// Power-up stands: the offer, the countdown label, the new draw, and bad configs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/PickupsTestSupport.h"
#include "combat/PowerUp.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"

namespace volley::testing {
namespace {

// Drives a power-up stand built from scene text through its cycle: one kind on offer, taken,
// counting down, on offer again. Each test calls loadStand first, because it sets the stand
// pointer that the child, label and graphics helpers read. The tests then change state through
// PowerUpTaken and by running frames, and compare the stand's own fields with what its child
// objects show.
class PowerUpTest : public PickupsTest {
 protected:
  // An empty string stands for the three default kinds of PowerUpObject; other text replaces the
  // whole config list.
  PowerUp& loadStand(const std::string& configs = "") {
    loadMap(configs.empty() ? PowerUpObject("Stand", 0.0f, 0.0f) : PowerUpObject("Stand", 0.0f, 0.0f, configs));
    stand = engine().findObjectOfType<PowerUp>();
    EXPECT_NE(stand, nullptr);
    return *stand;
  }
  engine::GameObject& child(const char* name) { return stand->transform().find(name)->gameObject(); }
  bool labelShown() { return child("RestoreTimer").activeSelf(); }
  const std::string& label() { return child("RestoreTimer").getComponent<engine::Text>()->text; }
  // The graphics objects shown now, by name.
  std::vector<std::string> shownGraphics() {
    std::vector<std::string> shown;
    // The names are checked in a fixed order, so equality with a one-element list also proves that
    // the other two graphics are hidden.
    for (const char* name : {"QuadDamage", "Regenerate", "Haste"})
      if (child(name).activeSelf()) shown.emplace_back(name);
    return shown;
  }

  PowerUp* stand = nullptr;
};

// Kinds without graphics give an empty name, which shownGraphics never returns, so a comparison
// with it fails.
const char* graphicsOf(PowerUpType type) {
  switch (type) {
    case PowerUpType::QuadDamage:
      return "QuadDamage";
    case PowerUpType::Regenerate:
      return "Regenerate";
    case PowerUpType::Haste:
      return "Haste";
    default:
      return "";
  }
}

TEST_F(PowerUpTest, AtTheFirstFrameTheStandOffersOneKindWithOnlyItsGraphics) {
  PowerUp& s = loadStand();
  ASSERT_TRUE(s.isReady);
  ASSERT_NE(s.currentConfig, nullptr);
  EXPECT_EQ(s.GetPowerUpType(), s.currentConfig->type);
  EXPECT_EQ(shownGraphics(), std::vector<std::string>{graphicsOf(s.GetPowerUpType())});
  EXPECT_FALSE(labelShown());
  EXPECT_FLOAT_EQ(s.currentConfig->duration, 20.0f);
}

TEST_F(PowerUpTest, ATakenStandCountsDownInRoundedSecondsAndOffersAgainAfterRestoreTime) {
  PowerUp& s = loadStand();
  s.PowerUpTaken();
  EXPECT_FALSE(s.isReady);
  EXPECT_TRUE(shownGraphics().empty());
  EXPECT_TRUE(labelShown());

  // Frames of a quarter second hit the halves exactly: they round to the even neighbour.
  const float dt = 0.25f;
  struct Step {
    int frames;  // since taken
    const char* text;
  };
  // The label shows 20 minus frames × 0.25, rounded: after 2 frames 19.5 gives 20, after 38 frames
  // 10.5 gives 10, after 78 frames 0.5 gives 0.
  const Step steps[] = {{1, "20 sec"},  {2, "20 sec"}, {3, "19 sec"}, {18, "16 sec"}, {38, "10 sec"},
                        {42, "10 sec"}, {43, "9 sec"}, {78, "0 sec"}, {79, "0 sec"}};
  int run = 0;
  for (const Step& step : steps) {
    // Step frames count from the taking, so only the difference is run: from 3 to 18 that is 15
    // frames.
    runFrames(step.frames - run, dt);
    run = step.frames;
    EXPECT_EQ(label(), step.text) << "after " << step.frames << " frames";
    EXPECT_FALSE(s.isReady) << "after " << step.frames << " frames";
  }
  runFrames(1, dt);  // 20 s
  EXPECT_TRUE(s.isReady);
  ASSERT_NE(s.currentConfig, nullptr);
  EXPECT_EQ(shownGraphics(), std::vector<std::string>{graphicsOf(s.GetPowerUpType())});
  EXPECT_FALSE(labelShown());

  // The second countdown writes its first label again.
  s.PowerUpTaken();
  runFrames(1, dt);
  EXPECT_EQ(label(), "20 sec");
}

TEST_F(PowerUpTest, AZeroWeightKindIsNeverOffered) {
  PowerUp& s = loadStand(R"([{"type": 1, "weight": 0, "graphics": "QuadDamage"},
                             {"type": 3, "weight": 2, "duration": 7, "graphics": "Haste"}])");
  // Each round waits 81 × 0.25 = 20.25 s, just past the 20 s restore time, so every pass checks a
  // fresh draw.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(s.isReady);
    EXPECT_EQ(s.GetPowerUpType(), PowerUpType::Haste);
    EXPECT_FLOAT_EQ(s.currentConfig->duration, 7.0f);
    s.PowerUpTaken();
    runFrames(81, 0.25f);
  }
}

TEST_F(PowerUpTest, UnknownKindsAreDroppedAndAStandWithNothingToOfferIsNeverReady) {
  // The capture must exist before the map loads, since the warning comes while the stand is built.
  engine::LogCapture log;
  PowerUp& s = loadStand(R"([{"type": 0, "graphics": "QuadDamage"}, {"type": 7, "graphics": "Haste"}])");
  EXPECT_TRUE(s.configs.empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "PowerUp: config of unknown type 7 on object Stand"));
  EXPECT_FALSE(s.isReady);
  EXPECT_EQ(s.GetPowerUpType(), PowerUpType::None);
  // 25 s, longer than the restore time, so a countdown cannot bring an offer either.
  runFrames(100, 0.25f);
  EXPECT_FALSE(s.isReady);
}

}  // namespace
}  // namespace volley::testing
