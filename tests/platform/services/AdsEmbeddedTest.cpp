// The local advertising service: loads by fill, the countdown, early close and event timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AdsEmbedded.h"

namespace volley::services {
namespace {

// Writes every event as one short line, in order.
struct EventLog {
  std::vector<std::string> lines;
  // The handlers keep a pointer to this log, so it must stay where it is and outlive the last pump
  // of the provider that holds them.
  AdsProviderEvents events() {
    AdsProviderEvents e;
    e.onInitialized = [this](int state) { lines.push_back("initialized " + std::to_string(state)); };
    e.onInterstitialLoaded = [this](const std::string& u) { lines.push_back("i loaded " + u); };
    e.onInterstitialLoadFailed = [this](const std::string& u, int c) {
      lines.push_back("i load failed " + u + " " + std::to_string(c));
    };
    e.onInterstitialDisplayed = [this](const std::string& u) { lines.push_back("i displayed " + u); };
    e.onInterstitialDisplayFailed = [this](const std::string& u, int c) {
      lines.push_back("i display failed " + u + " " + std::to_string(c));
    };
    e.onInterstitialHidden = [this](const std::string& u) { lines.push_back("i hidden " + u); };
    e.onRewardedLoaded = [this](const std::string& u) { lines.push_back("r loaded " + u); };
    e.onRewardedLoadFailed = [this](const std::string& u, int c) {
      lines.push_back("r load failed " + u + " " + std::to_string(c));
    };
    e.onRewardedDisplayed = [this](const std::string& u) { lines.push_back("r displayed " + u); };
    e.onRewardedDisplayFailed = [this](const std::string& u, int c) {
      lines.push_back("r display failed " + u + " " + std::to_string(c));
    };
    e.onRewardedHidden = [this](const std::string& u) { lines.push_back("r hidden " + u); };
    e.onRewardReceived = [this](const std::string& u) { lines.push_back("r reward " + u); };
    return e;
  }
};

// Pumps in whole steps, so a time that is no multiple of the step is rounded up. The small
// tolerance absorbs the error of adding 0.1 repeatedly: 0.6 s gives exactly six pumps, where drift
// might otherwise cause a seventh.
void pumpFor(EmbeddedAdsProvider& ads, float seconds, float step = 0.1f) {
  for (float t = 0; t < seconds - 1e-4f; t += step) ads.Pump(step);
}

class EmbeddedAds : public ::testing::Test {
 protected:
  // Handlers go in before Initialize, whose answer comes during the pump. The log is then cleared
  // so that each test sees only the events it causes itself.
  void SetUp() override {
    ads.SetEvents(log.events());
    ads.SetConsent({true, false, false});
    ads.Initialize();
    ads.Pump(0.2f);
    log.lines.clear();
  }
  // Declared before the provider so that it is destroyed after it, since the provider's handlers
  // point into this log.
  EventLog log;
  EmbeddedAdsProvider ads;
};

TEST(EmbeddedAdsStartUp, InitializationAnswersOnALaterPumpWithTheConsentState) {
  EventLog log;
  EmbeddedAdsProvider ads;
  ads.SetEvents(log.events());
  ads.Initialize();
  EXPECT_TRUE(log.lines.empty());  // never inside the call
  ads.Pump(0.2f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"initialized 0"});
  // Initialization alone loads nothing, so a unit that was never asked for is not ready.
  EXPECT_FALSE(ads.IsRewardedReady("r"));
}

TEST_F(EmbeddedAds, EachFillEndsItsLoadAsSetAfterItsDelay) {
  struct Case {
    AdsFill fill;
    float readyBy;  // seconds of pumping after which the answer has come
    std::string answer;
    bool ready;
  };
  const Case cases[] = {
      {AdsFill::Fill, 0.5f, "r loaded u", true},
      {AdsFill::NoFill, 0.5f, "r load failed u 204", false},
      {AdsFill::FailLoads, 0.5f, "r load failed u -1000", false},
      {AdsFill::Slow, 8.0f, "r loaded u", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    EventLog caseLog;
    // Each case gets its own provider and log, because the chosen fill and a video left loaded
    // would carry over into the next case.
    EmbeddedAdsProvider provider;
    provider.SetEvents(caseLog.events());
    provider.Initialize();
    provider.Pump(0.2f);
    caseLog.lines.clear();
    provider.SetFill(c.fill);
    provider.LoadRewarded("u");
    // Stops 0.2 s short of the deadline, then pumps 0.3 s more. For 0.5 the answer must therefore
    // fall after 0.3 s and by 0.6 s; for the slow fill, after 7.8 s and by 8.1 s.
    pumpFor(provider, c.readyBy - 0.2f);
    EXPECT_TRUE(caseLog.lines.empty()) << "answered before its delay";
    pumpFor(provider, 0.3f);
    // Comparing the whole list also catches a load that answers twice.
    EXPECT_EQ(caseLog.lines, std::vector<std::string>{c.answer});
    EXPECT_EQ(provider.IsRewardedReady("u"), c.ready);
  }
}

TEST_F(EmbeddedAds, AWatchedRewardedVideoPaysThenHidesAndMustBeLoadedAgain) {
  ads.LoadRewarded("u");
  pumpFor(ads, 0.6f);
  log.lines.clear();
  ads.ShowRewarded("u");
  EXPECT_TRUE(ads.Showing());
  // Showing uses up the loaded video at once, before the displayed event has even been delivered.
  EXPECT_FALSE(ads.IsRewardedReady("u"));
  ads.Pump(0.1f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"r displayed u"});
  // The countdown runs for 5 s and the pump that reports the display already counts, which leaves
  // 4.9.
  EXPECT_NEAR(ads.SecondsLeft(), 4.9f, 1e-4f);
  // This brings the total to 4.9 s, just short of the end. The 0.2 s that follow cross it, and the
  // reward must come before the hidden event.
  pumpFor(ads, 4.8f);
  EXPECT_EQ(log.lines.size(), 1u) << "paid before the countdown ended";
  pumpFor(ads, 0.2f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"r displayed u", "r reward u", "r hidden u"}));
  EXPECT_FALSE(ads.Showing());
  EXPECT_FALSE(ads.IsRewardedReady("u"));
}

TEST_F(EmbeddedAds, ClosingEarlyHidesWithoutAReward) {
  ads.LoadRewarded("u");
  pumpFor(ads, 0.6f);
  ads.ShowRewarded("u");
  pumpFor(ads, 2.0f);
  log.lines.clear();
  // Close also reports through the next pump, not inside the call.
  ads.Close();
  ads.Pump(0.1f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"r hidden u"});
  // About 3 s of the countdown were left, so pumping 5 s more would bring out a reward or a second
  // hidden event that was still waiting.
  pumpFor(ads, 5.0f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"r hidden u"});
}

TEST_F(EmbeddedAds, ShowingWhatIsNotLoadedOrWhileAnotherPlaysFailsToDisplay) {
  ads.ShowInterstitial("i");
  ads.Pump(0.1f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"i display failed i -23"});
  ads.LoadInterstitial("i");
  ads.LoadRewarded("u");
  pumpFor(ads, 0.6f);
  log.lines.clear();
  ads.ShowInterstitial("i");
  // Both shows are requested before any pump. The interstitial already holds the screen, so the
  // video fails with the same code as a unit that was never loaded.
  ads.ShowRewarded("u");
  ads.Pump(0.1f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"i displayed i", "r display failed u -23"}));
  EXPECT_TRUE(ads.IsRewardedReady("u")) << "the refused video stays loaded";
  pumpFor(ads, 5.0f);
  EXPECT_EQ(log.lines.back(), "i hidden i");
}

TEST_F(EmbeddedAds, LoadsEndingTogetherAnswerInterstitialsFirstThenByUnit) {
  // Units are requested out of alphabetical order and rewarded before interstitial, so the
  // expected order cannot come from the order of the requests. All six loads end in the same pump.
  for (const char* unit : {"b", "c", "a"}) {
    ads.LoadRewarded(unit);
    ads.LoadInterstitial(unit);
  }
  pumpFor(ads, 0.6f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"i loaded a", "i loaded b", "i loaded c", "r loaded a", "r loaded b",
                                                 "r loaded c"}));
}

// A handler may ask about and load new units while it is handed the name of another.
TEST_F(EmbeddedAds, HandlersMayLoadNewUnitsWhileTheyAreTold) {
  // Only the rewarded-loaded handler is replaced; the others still write to the shared log.
  AdsProviderEvents events = log.events();
  int made = 0;
  events.onRewardedLoaded = [&](const std::string& unit) {
    // The first answer loads units 0 to 39 and the first of those loads 40 to 79, where the cap of
    // 80 ends the chain. So many new units inside one callback would upset a provider that was
    // still walking a container they are added to.
    for (int i = 0; i < 40 && made < 80; ++i, ++made) ads.LoadRewarded("unit number " + std::to_string(made));
    // The name is read only after the new loads, so it must still be valid once the provider's own
    // storage has grown.
    log.lines.push_back("r loaded " + unit);
  };
  ads.SetEvents(events);
  ads.LoadRewarded("first of the units");
  pumpFor(ads, 0.6f);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.front(), "r loaded first of the units");
  pumpFor(ads, 1.2f);  // two more rounds of loads
  // One first unit plus the 80 made by the handler, each answered exactly once.
  EXPECT_EQ(log.lines.size(), 81u);
  EXPECT_TRUE(ads.IsRewardedReady("unit number 79"));
}

}  // namespace
}  // namespace volley::services
