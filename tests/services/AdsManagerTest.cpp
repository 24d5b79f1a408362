// Advertising: the rewarded-video and interstitial paths through the manager, the request popup's
// logic and the interstitial's spacing, over the local provider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "services/PeriodicAds.h"
#include "services/RewardedAdsRequest.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

using services::AdsFill;

// Runs the ads manager over a local provider in simulated time and checks four outcomes: the
// callbacks, the listener volume, the analytics events and the attribution events. The base
// fixture publishes audio and the two recording sinks; a manager is then published, initialised
// and loaded before a video is asked for. Derived fixtures put the request popup's logic or the
// interstitial's spacing on top of the same manager. Callbacks append to one shared list, so their
// order is tested along with their number.
class AdsTest : public ServicesTest {
 protected:
  // Publishes no ads manager, because the tests need different fill modes, configs and providers.
  void SetUp() override {
    ServicesTest::SetUp();
    audio = &publishAudio();
    events = publishAnalytics();
    attribution = publishAttribution();
  }
  // The events of one name, in order.
  std::vector<RecordingSink::Sent> named(const std::string& name) const {
    std::vector<RecordingSink::Sent> out;
    for (const auto& e : *events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  // Mute is observed through the mixer: 0 while a video plays, 1 otherwise.
  float listener() const { return audio->Mixer()->ListenerVolume(); }

  AudioManager* audio = nullptr;
  std::shared_ptr<std::vector<RecordingSink::Sent>> events;
  std::shared_ptr<std::vector<RecordingSink::Sent>> attribution;
  // Shared by paid() and dismissed(), so comparing it with a list checks order and duplicates at
  // once.
  std::vector<std::string> calls;
  std::function<void()> paid() {
    return [this] { calls.push_back("paid"); };
  }
  std::function<void()> dismissed() {
    return [this] { calls.push_back("dismissed"); };
  }
};

// The checks at 4 s and 5.5 s bracket the end of the video: at the first it still plays and
// nothing is paid, at the second both callbacks have run and the sound is back.
TEST_F(AdsTest, AWatchedRewardedVideoPaysThenDismissesWithTheGameMutedWhileItPlays) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  ASSERT_TRUE(ads.IsVideoReady(AdsPlacement::rewarded));
  EXPECT_EQ(ads.ConnectionState, 1);

  ads.ShowRewarded(paid(), dismissed(), AdsPlacement::rewarded, "game_reward_io");
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(listener(), 0.0f);
  runSeconds(4.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(listener(), 0.0f);
  runSeconds(1.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"paid", "dismissed"}));
  EXPECT_EQ(listener(), 1.0f);
  EXPECT_GT(ads.LastRewardedAdsShownTime, 5.0f);

  const auto started = named("video_ads_started");
  ASSERT_EQ(started.size(), 1u);
  // Vectors compare element by element, so the order of the keys matters as well as the set.
  EXPECT_EQ(started[0].keys(), (std::vector<std::string>{"ad_type", "placement", "connection", "result", "ab_group"}));
  EXPECT_EQ(started[0].text("placement"), "game_reward_io");
  EXPECT_EQ(started[0].text("ad_type"), "rewarded");
  EXPECT_EQ(started[0].number("connection"), 1);
  EXPECT_EQ(started[0].text("result"), "success");
  const auto watched = named("video_ads_watch");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].keys(), (std::vector<std::string>{"ad_type", "placement", "connection", "ab_group"}));
  // Attribution hears of the video once, when it was watched, and not also when it started.
  ASSERT_EQ(attribution->size(), 1u);
  EXPECT_EQ((*attribution)[0].name, "ad_watched");
  EXPECT_TRUE((*attribution)[0].params.empty());

  runSeconds(0.6f);
  EXPECT_TRUE(ads.IsVideoReady(AdsPlacement::rewarded)) << "the next video is loaded after each one";
}

// Closes the video after 2 s, well before the 4 s at which the full run above is still unpaid, so
// only the dismissal may arrive.
TEST_F(AdsTest, AVideoClosedEarlyIsDismissedWithoutPaying) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  ads.ShowRewarded(paid(), dismissed(), AdsPlacement::rewarded, "chest_k1");
  runSeconds(2.0f);
  provider->Close();
  runFrames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"dismissed"});
  // Stays at its initial 0 because only a paid video stamps the time.
  EXPECT_EQ(ads.LastRewardedAdsShownTime, 0.0f);
  EXPECT_EQ(listener(), 1.0f);
  EXPECT_FALSE(ads.IsShowing());
}

// Both failing fills leave nothing ready but differ in the connection they report: FailLoads gives
// 0, NoFill gives -1. Once the provider can fill again, the manager must recover without another
// call from the test.
TEST_F(AdsTest, FailedLoadsAreRetriedThreeSecondsLaterAndAnOfflineFailureMarksTheConnection) {
  struct Case {
    AdsFill fill;
    int connection;
  };
  for (const Case c : {Case{AdsFill::FailLoads, 0}, Case{AdsFill::NoFill, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    services::EmbeddedAdsProvider::Options options;
    options.fill = c.fill;
    AdsManager& ads = publishAds(options);
    initialiseAndLoad(ads);
    EXPECT_FALSE(ads.IsVideoReady(AdsPlacement::rewarded));
    EXPECT_FALSE(ads.IsVideoReady(AdsPlacement::periodic));
    EXPECT_EQ(ads.ConnectionState, c.connection);
    provider->SetFill(AdsFill::Fill);
    // Looking after 2 s and again after 4 s brackets the 3 s retry delay without depending on the
    // exact frame.
    runSeconds(2.0f);
    EXPECT_FALSE(ads.IsVideoReady(AdsPlacement::rewarded)) << "retried sooner than 3 s";
    runSeconds(2.0f);
    EXPECT_TRUE(ads.IsVideoReady(AdsPlacement::rewarded));
    EXPECT_TRUE(ads.IsVideoReady(AdsPlacement::periodic));
    EXPECT_EQ(ads.ConnectionState, 1);
    // Unpublishes this pass's manager before the next case publishes its own.
    Core::Ads = nullptr;
  }
}

// A provider whose rewarded videos fail to display although they were ready.
class DisplayFailingProvider : public services::EmbeddedAdsProvider {
 public:
  // Swaps the unit for one that was not loaded. Readiness checks are untouched, so the manager
  // believes it has a video and the failure appears only on display.
  void ShowRewarded(const std::string&) override { EmbeddedAdsProvider::ShowRewarded("not-loaded-unit"); }
};

// The manager is assembled by hand here to take the special provider: configured first, then
// initialised, then published.
TEST_F(AdsTest, AVideoThatFailsToDisplayUnmutesAndIsDismissedSoTheScreenThatAskedDoesNotWaitForever) {
  auto failing = std::make_unique<DisplayFailingProvider>();
  AdsManager& ads = make<AdsManager>("AdsManager");
  ads.Configure(std::move(failing));
  ads.Init();
  Core::Ads = &ads;
  initialiseAndLoad(ads);
  ads.ShowRewarded(paid(), dismissed(), AdsPlacement::rewarded, "respawn_for_ads");
  // The mute comes with the request, before the display has failed, so the failure path has to
  // undo it.
  EXPECT_EQ(listener(), 0.0f);
  runFrames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"dismissed"});
  EXPECT_EQ(listener(), 1.0f);
  EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdsTest, TheConsentReachesTheSdkBeforeItStarts) {
  auto embedded = std::make_unique<services::EmbeddedAdsProvider>();
  // Ownership moves into the manager below; this plain pointer keeps the provider observable and
  // must not outlive it.
  services::EmbeddedAdsProvider* sdk = embedded.get();
  AdsManager& ads = make<AdsManager>("AdsManager");
  ads.Configure(std::move(embedded));
  // Set between Configure and Init, so the provider must already hold the consent when Init
  // returns, before any frame has run.
  ads.SetConsent(false, false, true);
  ads.Init();
  EXPECT_TRUE(sdk->ConsentGiven());
  EXPECT_FALSE(sdk->Consent().hasUserConsent);
  EXPECT_TRUE(sdk->Consent().doNotSell);
  EXPECT_EQ(sdk->SdkKey(), AdsConfig{}.sdkKey);
  runFrames(12);
  EXPECT_TRUE(ads.initialized);
  EXPECT_EQ(ads.gdprStatus, 1);
}

// In editor mode a video counts as ready without any loading. ShowRewarded calls paid before it
// returns, with no frame run, and neither mutes nor calls dismissed.
TEST_F(AdsTest, WithoutADeviceEveryRewardedRequestPaysAtOnce) {
  AdsConfig config;
  config.editorMode = true;
  AdsManager& ads = publishAds({}, config);
  EXPECT_TRUE(ads.IsVideoReady(AdsPlacement::rewarded));
  ads.ShowRewarded(paid(), dismissed(), AdsPlacement::rewarded, "free_energy");
  EXPECT_EQ(calls, std::vector<std::string>{"paid"});
  EXPECT_EQ(listener(), 1.0f);
}

TEST_F(AdsTest, AnInterstitialMutesUntilItEndsAndReportsItsPlacement) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  ads.ShowInterstitial(AdsPlacement::periodic, "periodic");
  EXPECT_EQ(listener(), 0.0f);
  runSeconds(5.5f);
  EXPECT_EQ(listener(), 1.0f);
  EXPECT_EQ(names(*events), (std::vector<std::string>{"video_ads_started", "video_ads_watch"}));
  // The reported placement is "instertial", not the "periodic" passed to ShowInterstitial;
  // "periodic" appears as ad_type. Changing either text changes the event.
  EXPECT_EQ((*events)[0].text("placement"), "instertial");
  EXPECT_EQ((*events)[0].text("ad_type"), "periodic");
  EXPECT_EQ(attribution->size(), 1u);
}

// --- the request popup's logic

class RewardedRequestTest : public AdsTest {
 protected:
  // Built on first use, so a test can publish its ads manager beforehand. The hooks are attached
  // once, and later calls return the same object.
  RewardedAdsRequest& request() {
    if (!request_) {
      request_ = &make<RewardedAdsRequest>("UIAdsLoading");
      request_->onOpenChanged = [this](bool open) { popup.push_back(open); };
      request_->onRespawnAdsRequested = [this] { ++respawnRequests; };
    }
    return *request_;
  }
  // History of the popup's openings and closings; empty means it was not shown at all.
  std::vector<bool> popup;
  int respawnRequests = 0;

 private:
  RewardedAdsRequest* request_ = nullptr;
};

TEST_F(RewardedRequestTest, AReadyVideoStartsAtOnceAndASecondRequestWithinHalfASecondIsIgnored) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  // Drops what initialising and loading may have sent, leaving only events caused by the requests.
  events->clear();
  request().ShowAds(AdsPlacement::rewarded, "respawn_for_ads", paid(), dismissed());
  EXPECT_TRUE(ads.IsShowing());
  // Raised when the video starts, not when it is asked for: in the waiting case below it stays 0
  // until then.
  EXPECT_EQ(respawnRequests, 1);
  EXPECT_TRUE(popup.empty());
  // Still inside the half second, and the first video is still playing. The ignored request must
  // add neither an event nor a second pair of callbacks.
  runSeconds(0.3f);
  request().ShowAds(AdsPlacement::rewarded, "arena_heal", paid(), dismissed());
  const auto requests = named("video_ads_available");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].keys(), (std::vector<std::string>{"result", "ad_type", "placement", "connection", "ab_group"}));
  EXPECT_EQ(requests[0].text("result"), "success");
  EXPECT_EQ(requests[0].text("placement"), "respawn_for_ads");
  runSeconds(5.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"paid", "dismissed"}));
}

TEST_F(RewardedRequestTest, ARequestWithNoVideoWaitsInThePopupAndTheVideoStartsByItselfOnceLoaded) {
  services::EmbeddedAdsProvider::Options options;
  options.fill = AdsFill::Slow;
  AdsManager& ads = publishAds(options);
  // Initialises and starts loading by hand instead of through initialiseAndLoad, so that the
  // request arrives while the slow load is still under way.
  runFrames(12);
  ads.StartAdsLoading();
  runSeconds(1.5f);
  request().ShowAds(AdsPlacement::rewarded, "respawn_for_ads", paid(), dismissed());
  EXPECT_TRUE(request().IsOpen());
  EXPECT_EQ(popup, std::vector<bool>{true});
  EXPECT_EQ(named("video_ads_available").at(0).text("result"), "not_available");
  EXPECT_EQ(respawnRequests, 0);
  // Steps one frame at a time, for at most 600 frames, and stops on the frame where the video
  // starts. The popup is thus checked right at the start, and the 5.5 s that follow cover the
  // whole video.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 60 * 10 && !ads.IsShowing(); ++i) runFrames(1);
    return ads.IsShowing();
  }());
  EXPECT_FALSE(request().IsOpen());
  EXPECT_EQ(popup, (std::vector<bool>{true, false}));
  EXPECT_EQ(respawnRequests, 1);
  runSeconds(5.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"paid", "dismissed"}));
}

// Giving up is reported as a video_ads_started event with result "canceled", although no video
// ran. Connection is 0 because FailLoads was the fill.
TEST_F(RewardedRequestTest, ClosingTheWaitingPopupGivesUpWithCanceledAndNoCallbackEvenWhenAVideoComesLater) {
  services::EmbeddedAdsProvider::Options options;
  options.fill = AdsFill::FailLoads;
  AdsManager& ads = publishAds(options);
  initialiseAndLoad(ads);
  request().ShowAds(AdsPlacement::rewarded, "arena_perk", paid(), dismissed());
  ASSERT_TRUE(request().IsOpen());
  request().Cancel();
  EXPECT_FALSE(request().IsOpen());
  const auto started = named("video_ads_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].text("result"), "canceled");
  EXPECT_EQ(started[0].text("placement"), "arena_perk");
  EXPECT_EQ(started[0].number("connection"), 0);
  provider->SetFill(AdsFill::Fill);
  // Ten seconds outlast the 3 s retry, so a video can load meanwhile; the cancelled request must
  // not pick it up.
  runSeconds(10.0f);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_TRUE(calls.empty());
}

// --- the interstitial's spacing

class PeriodicAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = &publishAds();
    initialiseAndLoad(*ads);
    periodic = &make<PeriodicAds>("PeriodicAds");
    // The lambda reads the member at each call, so a test changes the player simply by assigning
    // profile.
    periodic->SetProfileSource([this] { return profile; });
    runSeconds(60.0f);  // past the first minute, which counts as just after an attempt
    events->clear();
  }
  // Plays the interstitial to its end.
  void watch() { runSeconds(5.5f); }

  AdsManager* ads = nullptr;
  PeriodicAds* periodic = nullptr;
  // The flag marks a player without ads and the number is the level; {false, 3} is one who may see
  // interstitials.
  std::optional<PeriodicAdsProfile> profile = PeriodicAdsProfile{false, 3};
};

// All three profiles go through the same PeriodicAds with a video loaded and the first minute
// over, so the profile alone can be the reason for refusing. A refusal sends no event.
TEST_F(PeriodicAdsTest, NoInterstitialAtLevelZeroWithoutAdsOrWithoutAProfile) {
  const std::optional<PeriodicAdsProfile> profiles[] = {PeriodicAdsProfile{false, 0}, PeriodicAdsProfile{true, 5},
                                                        std::nullopt};
  for (const auto& p : profiles) {
    profile = p;
    periodic->Trigger();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_TRUE(events->empty());
  }
}

// Counted from the first trigger, the second comes at 35.5 s and is refused, the third at 60.5 s
// and is allowed. The third is only 25 s after the refused one, so a refusal does not restart the
// wait.
TEST_F(PeriodicAdsTest, OfTwoMatchesThirtySecondsApartOnlyTheFirstShowsOneAndAMinuteLaterAnotherCan) {
  periodic->Trigger();
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_EQ(named("video_ads_available").at(0).text("placement"), "instertial");
  EXPECT_EQ(named("video_ads_available").at(0).text("ad_type"), "periodic");
  watch();
  runSeconds(30.0f);
  events->clear();
  periodic->Trigger();
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_TRUE(events->empty());
  runSeconds(25.0f);
  periodic->Trigger();
  EXPECT_TRUE(ads->IsShowing());
}

TEST_F(PeriodicAdsTest, NoInterstitialWithinTenSecondsOfAPaidVideo) {
  // Empty callbacks are passed on purpose: only the paid video's time matters here.
  ads->ShowRewarded({}, {}, AdsPlacement::rewarded, "game_reward_arena");
  watch();
  runSeconds(0.6f);
  events->clear();
  periodic->Trigger();
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_TRUE(events->empty());
  // Moves past the ten seconds. The refused trigger must not have started the longer spacing, or
  // this one would be refused too.
  runSeconds(10.0f);
  periodic->Trigger();
  EXPECT_TRUE(ads->IsShowing());
}

TEST_F(PeriodicAdsTest, AnAttemptWithNothingLoadedReportsCanceledAndStillCountsForTheSpacing) {
  // Uses up the loaded interstitial directly through the manager, going around PeriodicAds. The
  // fill changes while it plays, so the load that follows it finds nothing.
  ads->ShowInterstitial(AdsPlacement::periodic, "periodic");
  provider->SetFill(AdsFill::NoFill);
  watch();  // the next interstitial fails to load
  runSeconds(60.0f);
  events->clear();
  periodic->Trigger();
  EXPECT_EQ(names(*events), (std::vector<std::string>{"video_ads_available", "video_ads_started"}));
  EXPECT_EQ((*events)[0].text("result"), "not_available");
  EXPECT_EQ((*events)[1].text("result"), "canceled");
  // The attempt is stamped with the current time although nothing was shown, so the next one has
  // to wait as usual.
  EXPECT_FLOAT_EQ(periodic->lastAdsTime, engine::Time::time());
}

}  // namespace
}  // namespace volley::testing
