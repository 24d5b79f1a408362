// Device settings: defaults, how stored values read back, clamping and the change event.
#include "core/LocalSettings.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley {
namespace {

using storage::PlayerPrefs;

// Needs no engine: the settings use the preference store and the static Application values. Those
// values outlast a test, unlike the store, which is opened empty each time.
class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(LocalSettingsTest, FreshInstallRunsAt60FpsWithSoundOnHalfSensitivityAndNoLanguage) {
  // Cleared first, so that 60 further down can only come from making the settings and not from an
  // earlier test.
  engine::Application::setTargetFrameRate(0);
  LocalSettings settings;
  EXPECT_TRUE(settings.FPS60());
  EXPECT_TRUE(settings.Sound());
  EXPECT_FLOAT_EQ(settings.Sens(), 0.5f);
  EXPECT_EQ(settings.Language(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  // Reading writes nothing.
  EXPECT_FALSE(PlayerPrefs::HasKey("FPS60"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LANGUAGE"));
}

// On means exactly 1, not any value other than zero: a stored 7 or -1 reads as off and gives 30
// frames per second.
TEST_F(LocalSettingsTest, OnlyAStoredOneReadsAsOn) {
  struct Case {
    int stored;
    bool on;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{7, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("FPS60", c.stored);
    PlayerPrefs::SetInt("Sound", c.stored);
    // Made after the values are stored, because construction is what reads them and applies the
    // frame rate.
    LocalSettings settings;
    EXPECT_EQ(settings.FPS60(), c.on);
    EXPECT_EQ(settings.Sound(), c.on);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.on ? 60 : 30);
  }
}

// Both values differ from the defaults of 0.5 and 0, so falling back to a default would fail.
TEST_F(LocalSettingsTest, StoredSensitivityAndLanguageAreReadBack) {
  PlayerPrefs::SetFloat("SENS", 0.25f);
  PlayerPrefs::SetInt("LANGUAGE", 8);
  LocalSettings settings;
  EXPECT_FLOAT_EQ(settings.Sens(), 0.25f);
  EXPECT_EQ(settings.Language(), 8);
}

// The range is 0.05 to 1, both ends included: 2 becomes 1, while 0 and -3 become 0.05. NaN also
// ends at 0.05; it compares false with everything, so a plain pair of limit checks would let it
// through into the store.
TEST_F(LocalSettingsTest, SensitivityIsClampedBeforeItIsStored) {
  struct Case {
    float set;
    float kept;
  };
  for (Case c : {Case{2.0f, 1.0f}, Case{0.0f, 0.05f}, Case{-3.0f, 0.05f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f},
                 Case{0.05f, 0.05f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.05f}}) {
    SCOPED_TRACE(c.set);
    LocalSettings settings;
    settings.SetSens(c.set);
    EXPECT_FLOAT_EQ(settings.Sens(), c.kept);
    // The fallback of -1 lies outside the range, so a key that was never written fails here.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SENS", -1.0f), c.kept);
  }
}

TEST_F(LocalSettingsTest, EachSetterStoresKeepsAndRaisesTheChangeOnce) {
  LocalSettings settings;
  int changes = 0;
  // The event belongs to this settings object, so the handler goes with it and needs no removal.
  settings.onSettingsChanged.add(this, [&changes] { ++changes; });

  settings.SetFPS60(false);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(settings.FPS60());
  // With -1 as the fallback, a stored 0 can be told apart from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("FPS60", -1), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);

  settings.SetSound(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(settings.Sound());
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);

  settings.SetLanguage(9);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(settings.Language(), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("LANGUAGE", -1), 9);

  settings.SetFPS60(true);
  settings.SetSound(true);
  // Three changes so far plus these two make 5, so setting a value raises the event once and no
  // more.
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("FPS60", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  // A later start reads what was set.
  settings.SetSens(0.8f);
  settings.SetFPS60(false);
  // A second object shares nothing with the first but the store, so what it reads must have been
  // written by the setters.
  LocalSettings next;
  EXPECT_FALSE(next.FPS60());
  EXPECT_TRUE(next.Sound());
  EXPECT_FLOAT_EQ(next.Sens(), 0.8f);
  EXPECT_EQ(next.Language(), 9);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
}  // namespace volley
