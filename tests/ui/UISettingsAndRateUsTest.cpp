// The settings screen and the rate-us prompt on the shipped layout: settings kept on the device
// across a restart, the guarded reset, and every rule of when the prompt asks and where its
// answers go.
#include <limits>
#include <memory>
#include <string>

#include "UITestSupport.h"
#include "catalogues/GameSettings.h"
#include "core/LocalSettings.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "platform/engine/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "services/ServicesTestSupport.h"
#include "ui/UIOutlets.h"
#include "ui/UIRateUs.h"
#include "ui/UISettings.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley::testing {
namespace {

using storage::PlayerPrefs;

// Fixture for the settings tests: an in-memory preference store with a LocalSettings on top of it.
// The tests look at the widgets and at the stored preferences, so a control passes when its value
// reaches the store and not just the screen.
class UISettingsScreen : public UIRootTest {
 protected:
  void BeforeStart() override {
    // The store is opened before LocalSettings is made, since a new instance picks up the stored
    // values; the restart check below relies on that.
    PlayerPrefs::OpenInMemory();
    settings = std::make_unique<LocalSettings>();
    Core::LocalSettings = settings.get();
  }
  void TearDown() override {
    // The interface is torn down while the settings and the store still exist. The global pointer
    // is then cleared before the object it points to goes away with the fixture.
    UIRootTest::TearDown();
    Core::LocalSettings = nullptr;
    PlayerPrefs::Close();
  }
  void openSettings() {
    ui->SetState(UIState::Settings);
    frames(0.3f);
  }
  // False both for a path that finds nothing and for a hidden widget, so a negative check alone
  // does not prove that the widget exists.
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  // Owned here; Core::LocalSettings holds a plain pointer to it.
  std::unique_ptr<LocalSettings> settings;
};

TEST_F(UISettingsScreen, TheControlsWriteTheDeviceSettingsThatARestartReadsBack) {
  openSettings();
  // These references are used again after the trip to the lobby and back, so the test counts on
  // the screen keeping its widgets.
  auto& fps = *WidgetAt<engine::Toggle>(root(), "settings/fpsToggle");
  auto& sound = *WidgetAt<engine::Toggle>(root(), "settings/soundToggle");
  auto& sens = *WidgetAt<engine::Slider>(root(), "settings/sensSlider");
  // With an empty store these are the defaults: both toggles on and the sensitivity in the middle.
  EXPECT_TRUE(fps.isOn());
  EXPECT_TRUE(sound.isOn());
  EXPECT_FLOAT_EQ(sens.value(), 0.5f);
  EXPECT_TRUE(shown("settings/fpsToggle/on"));
  ASSERT_TRUE(tap("settings/fpsToggle").ok);
  ASSERT_TRUE(tap("settings/soundToggle").ok);
  sens.setValue(0.01f);  // below the slider's range: the lowest setting
  EXPECT_FALSE(shown("settings/fpsToggle/on"));
  // The frame rate changes with the tap itself, not at the next start.
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  // A new start reads what was stored.
  LocalSettings restarted;
  EXPECT_FALSE(restarted.FPS60());
  EXPECT_FALSE(restarted.Sound());
  EXPECT_FLOAT_EQ(restarted.Sens(), LocalSettings::kMinSens);
  // The screen shows what the settings hold each time it opens.
  settings->SetSound(true);
  // Changed on the object and not through the controls, so the widgets can match just by being
  // refreshed when the screen opens. The frame rate toggle was tapped off above and has to stay
  // off.
  settings->SetSens(0.8f);
  ui->SetState(UIState::Lobby);
  openSettings();
  EXPECT_TRUE(sound.isOn());
  EXPECT_FALSE(fps.isOn());
  EXPECT_FLOAT_EQ(sens.value(), 0.8f);
}

TEST_F(UISettingsScreen, TheServerAddressIsKeptForTheNextStartOnlyWhenItIsOneTheGameCanReach) {
  PlayerPrefs::SetString(UISettings::BackendUrlPreference, "http://old.example:8080");
  openSettings();
  auto& field = *WidgetAt<engine::InputField>(root(), "settings/server/field");
  // The field and its visible label sit on the same object. They differ when no address is kept:
  // the field is empty while the label shows the offline text.
  auto& shownText = *WidgetAt<engine::Text>(root(), "settings/server/field");
  EXPECT_EQ(field.text, "http://old.example:8080");
  EXPECT_EQ(shownText.text, "http://old.example:8080");
  EXPECT_TRUE(shown("settings/server/nextStart"));
  // The rows run in order on one store, so each starts from what the row before it kept. The three
  // refused rows therefore expect the address of row two. Row one shows that outer spaces and the
  // final slash are cut off, and the last row that an empty text is accepted and clears the
  // preference.
  const struct {
    const char* typed;
    const char* kept;  // the preference after the edit
    bool refused;
  } cases[] = {
      {"  https://play.example.org/  ", "https://play.example.org", false},
      {"http://10.0.0.5:7000", "http://10.0.0.5:7000", false},
      {"ftp://files.example", "http://10.0.0.5:7000", true},
      {"http://host/path?q=1", "http://10.0.0.5:7000", true},
      {"http://a.example; rm -rf /", "http://10.0.0.5:7000", true},
      {"", "", false},
  };
  for (const auto& c : cases) {
    field.text = c.typed;
    // Assigning the text stands for typing; ending the edit is the step that has the address
    // checked and stored.
    field.endEdit(field.text);
    EXPECT_EQ(PlayerPrefs::GetString(UISettings::BackendUrlPreference, ""), c.kept) << c.typed;
    EXPECT_EQ(shown("settings/server/invalid"), c.refused) << c.typed;
    EXPECT_EQ(field.text, c.kept) << "the field shows what is kept, not the refused text";
  }
  // GetString with an empty default answers the same for a missing key and for a stored empty
  // text, so the loop cannot tell them apart. HasKey can.
  EXPECT_FALSE(PlayerPrefs::HasKey(UISettings::BackendUrlPreference)) << "cleared, not stored empty";
  EXPECT_EQ(shownText.text, Tr("server_offline"));
}

TEST_F(UISettingsScreen, FiveFingersRevealTheResetWhichAsksBeforeItWipes) {
  // Needed by the yes at the end, where the reset leaves for another scene.
  auto& loader = engine_->createObject("Loader").addComponent<ScenesLoader>();
  Core::Loader = &loader;
  openSettings();
  EXPECT_FALSE(shown("settings/btnReset"));
  for (int f = 0; f < 4; ++f) engine::Input::BeginTouch(f, {100.0f + 50.0f * static_cast<float>(f), 100.0f});
  frames(2.1f);
  EXPECT_FALSE(shown("settings/btnReset")) << "four fingers are not the gesture";
  // The first four fingers are still down, so this one makes five, and the hold then runs for
  // another 2.1 s.
  engine::Input::BeginTouch(4, {400.0f, 100.0f});
  frames(2.1f);
  // All fingers are lifted before the taps below, so that those are not mixed with the gesture.
  for (int f = 0; f < 5; ++f) engine::Input::EndTouch(f);
  frames(0.1f);
  ASSERT_TRUE(shown("settings/btnReset"));
  ASSERT_TRUE(tap("settings/btnReset").ok);
  frames(0.3f);
  ASSERT_TRUE(ui->confirm->Active);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "confirm/panel/message")->text, "reset_confirm");
  ASSERT_TRUE(tap("confirm/panel/btnNo").ok);
  EXPECT_EQ(ui->state, UIState::Settings) << "no wipe without a yes";
  // After the no, the reset button is still there and asks again without a new gesture.
  ASSERT_TRUE(tap("settings/btnReset").ok);
  frames(0.3f);
  ASSERT_TRUE(tap("confirm/panel/btnYes").ok);
  EXPECT_EQ(ui->state, UIState::Loading) << "the reset scene is on its way";
}

// --- rate us

class UIRateUsPrompt : public UIRootTest {
 protected:
  // Prepares the store, the player and the clock. A derived fixture sets storedVersion before it
  // calls this; an empty one leaves the store as on a first run.
  void BeforeStart() override {
    PlayerPrefs::OpenInMemory();
    if (!storedVersion.empty()) {
      PlayerPrefs::SetString(UIRateUs::VersionKey, storedVersion);
      PlayerPrefs::SetInt(UIRateUs::GoodKey, 1);
      PlayerPrefs::SetString(UIRateUs::LastTimeKey, "12345");
    }
    player.SetDefaults();
    // The lowest level at which the prompt asks, so a test has to lower it to see a refusal.
    player.NewBalance().setLevel(2);
    Core::Player = &player;
    gameSettings.ItuneStoreLink = "https://apps.example/volley-arena";
    gameSettings.AndroidStoreLink = "https://play.example/volley-arena";
    Core::GameSettings = &gameSettings;
    // The clock reads the member at each call, so a test moves the time of day by assigning now,
    // without running frames.
    TimeManager::SetClockForTests([this] { return now; });
  }
  void SetUp() override {
    UIRootTest::SetUp();
    auto sink = std::make_unique<RecordingSink>();
    // Taken before the sink is moved into the analytics component; the shared pointer keeps the
    // record readable from the test.
    events = sink->sent;
    auto& analytics = engine_->createObject("Analytics").addComponent<Analytics>();
    analytics.SetSink(std::move(sink));
    analytics.SetOnDevice(true);
    Core::Analytics = &analytics;
    // The last opened address is held statically and would otherwise carry over from an earlier
    // test.
    engine::Application::clearLastOpenedURL();
    ui->SetState(UIState::Lobby);
  }
  void TearDown() override {
    UIRootTest::TearDown();
    // The clock callback captures this fixture, so it is replaced before the fixture is destroyed.
    TimeManager::SetClockForTests({});
    Core::Player = nullptr;
    Core::GameSettings = nullptr;
    PlayerPrefs::Close();
  }
  UIRateUs& rate() { return *dynamic_cast<UIRateUs*>(ui->rateUs); }
  // Game time past the first minute of the run.
  void pastFirstMinute() {
    // 62 frames of one second pass the 60 s limit. They do not move now, so the twelve-hour rule
    // is not affected.
    for (int k = 0; k < 62; ++k) engine_->runFrame(1.0f);
  }
  // Asks through the interface's outlet, as the results screens and chests do, and waits.
  bool asks(const std::string& reason = "open_case") {
    UIOutlets::TriggerRatePrompt(reason);
    // The prompt comes one second after the trigger, so after 1.1 s it is either open or not
    // coming.
    frames(1.1f);
    return rate().Active;
  }
  std::vector<RecordingSink::Sent> rateEvents() const {
    std::vector<RecordingSink::Sent> out;
    for (const auto& e : *events)
      if (e.name == "rate_us") out.push_back(e);
    return out;
  }

  std::string storedVersion;
  PlayerData player;
  GameSettings gameSettings;
  DateTime now = DateTime::FromCivil(2026, 3, 1, 12);
  std::shared_ptr<std::vector<RecordingSink::Sent>> events;
};

// Each rule is tried while the others are met, so a refusal can be put down to one cause.
TEST_F(UIRateUsPrompt, AsksOnlyFromLevelTwoAfterTheFirstMinuteAndTwelveHoursApart) {
  EXPECT_FALSE(asks()) << "too early in the run";
  pastFirstMinute();
  player.NewBalance().setLevel(1);
  EXPECT_FALSE(asks()) << "a level-1 profile is never asked";
  player.NewBalance().setLevel(2);
  UIOutlets::TriggerRatePrompt("game_rewards_gohome");
  frames(0.9f);
  EXPECT_FALSE(rate().Active) << "it shows a second after the trigger";
  frames(0.2f);
  ASSERT_TRUE(rate().Active);
  // Version and time are stored when the prompt shows: no answer has been given yet at this point.
  EXPECT_EQ(PlayerPrefs::GetString(UIRateUs::VersionKey), engine::Application::version());
  EXPECT_EQ(PlayerPrefs::GetString(UIRateUs::LastTimeKey), std::to_string(now.ticks));
  EXPECT_FALSE(rate().okBtn->interactable) << "OK waits for a star";
  ASSERT_TRUE(tap("rateUs/panel/btnClose").ok);
  // The wait counts from the last showing. The refused try at 11 h does not restart it, otherwise
  // the next one, 2 h later, would be refused as well.
  now = DateTime::FromTicks(now.ticks + 11 * DateTime::TicksPerHour);
  EXPECT_FALSE(asks()) << "eleven hours later";
  now = DateTime::FromTicks(now.ticks + 2 * DateTime::TicksPerHour);
  EXPECT_TRUE(asks()) << "thirteen hours later";
  // There were two showings but one event: the second prompt is still open and has no answer.
  // Closing the first without a star sent the result 0.
  ASSERT_EQ(rateEvents().size(), 1u);
  EXPECT_EQ(rateEvents()[0].text("show_reason"), "game_rewards_gohome");
  EXPECT_EQ(rateEvents()[0].number("rate_result"), 0);
}

TEST_F(UIRateUsPrompt, APromptDueInAMatchIsDroppedAndTheNextTriggerMayAskAgain) {
  pastFirstMinute();
  UIOutlets::TriggerRatePrompt("after_reward");
  // The state changes inside the one-second delay, so the prompt falls due during the match.
  ui->SetState(UIState::Game);
  frames(1.1f);
  EXPECT_FALSE(rate().Active);
  EXPECT_FALSE(rate().rateusRequested);
  ui->SetState(UIState::Equip);
  // The time of day has not moved since the dropped prompt, so dropping it must not have started
  // the twelve-hour wait.
  EXPECT_TRUE(asks());
}

TEST_F(UIRateUsPrompt, FourStarsAreSentAndFiveOpenTheStorePageOnce) {
  pastFirstMinute();
  ASSERT_TRUE(asks("open_case"));
  // Stars are numbered from zero: star3 is the fourth and is sent as 3, star4 is the fifth and is
  // sent as 4.
  ASSERT_TRUE(tap("rateUs/panel/star3").ok);
  EXPECT_TRUE(rate().okBtn->interactable);
  ASSERT_TRUE(tap("rateUs/panel/btnOk").ok);
  EXPECT_TRUE(engine::Application::lastOpenedURL().empty());
  EXPECT_EQ(PlayerPrefs::GetInt(UIRateUs::GoodKey), 0);
  now = DateTime::FromTicks(now.ticks + 13 * DateTime::TicksPerHour);
  ASSERT_TRUE(asks("after_reward")) << "four stars may be asked again";
  ASSERT_TRUE(tap("rateUs/panel/star4").ok);
  ASSERT_TRUE(tap("rateUs/panel/btnOk").ok);
  EXPECT_EQ(engine::Application::lastOpenedURL(), gameSettings.ItuneStoreLink);
  EXPECT_EQ(PlayerPrefs::GetInt(UIRateUs::GoodKey), 1);
  // Far beyond the twelve hours, so the refusal comes from the five-star mark and not from the
  // wait.
  now = DateTime::FromTicks(now.ticks + 100 * DateTime::TicksPerHour);
  EXPECT_FALSE(asks()) << "a five-star rater is never asked again";
  const auto sent = rateEvents();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text("show_reason"), "open_case");
  EXPECT_EQ(sent[0].number("rate_result"), 3);
  EXPECT_EQ(sent[1].text("show_reason"), "after_reward");
  EXPECT_EQ(sent[1].number("rate_result"), 4);
}

TEST_F(UIRateUsPrompt, AClockSetBackOrADamagedTimeNeverBlocksThePromptForGood) {
  pastFirstMinute();
  // A time ahead of the clock, a text that is no number and a negative number; each must count as
  // no reason to wait.
  for (const char* stored : {"999999999999999999", "not a number", "-5"}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetString(UIRateUs::LastTimeKey, stored);
    EXPECT_TRUE(asks());
    // Closed before the next value, because asks() reports whether the prompt is open and would
    // otherwise see this one.
    rate().Hide();
  }
}

class UIRateUsAfterAnUpdate : public UIRateUsPrompt {
 protected:
  void BeforeStart() override {
    // Set before the base method runs, which stores the old version together with a five-star mark
    // and a last time.
    storedVersion = "0.0.9";
    UIRateUsPrompt::BeforeStart();
  }
};

TEST_F(UIRateUsAfterAnUpdate, ANewVersionForgetsTheFiveStarMarkAndTheLastTime) {
  // Read before anything was asked, so it is the start of the interface that cleared the old
  // values.
  EXPECT_EQ(PlayerPrefs::GetInt(UIRateUs::GoodKey), 0);
  EXPECT_EQ(PlayerPrefs::GetString(UIRateUs::LastTimeKey), "0");
  pastFirstMinute();
  EXPECT_TRUE(asks());
}

TEST(PageOpener, OnlyWebAddressesReachTheOpener) {
  std::vector<std::string> opened;
  // The opener refers to a local vector, so it is taken out again before the test ends.
  engine::Application::setPageOpener([&opened](const std::string& url) { opened.push_back(url); });
  engine::Application::clearLastOpenedURL();
  engine::LogCapture log;
  for (const char* url : {"https://apps.example/x", "http://example.org/y", "file:///etc/passwd", "javascript:alert(1)",
                          "https://example.org/a b", "", "https://x.example/`rm -rf`"})
    engine::Application::OpenURL(url);
  engine::Application::setPageOpener({});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://apps.example/x", "http://example.org/y"}));
  // The five addresses after this one were refused, and a refused address does not replace the
  // last opened one.
  EXPECT_EQ(engine::Application::lastOpenedURL(), "http://example.org/y");
}

}  // namespace
}  // namespace volley::testing
