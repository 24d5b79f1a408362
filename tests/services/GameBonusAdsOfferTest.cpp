// The island bonus offer: each bonus asks for its video by its own source; giving it up dismisses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/GameBonusAdsOffer.h"
#include "services/RewardedAdsRequest.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

using Type = GameBonusAdsOffer::PopupType;

// Plays through the bonus offer with a real RewardedAdsRequest behind it. Show stores the two
// callbacks and the bonus type, OnButton closes the offer and asks for a video under that bonus's
// source, and the request reports to analytics and later calls back. Tests compare the recorded
// analytics events and the order of the callbacks.
class GameBonusAdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    events = publishAnalytics();
    offer = &make<GameBonusAdsOffer>("UIConfirmGameBonusAds");
    request = &make<RewardedAdsRequest>("UIAdsLoading");
    // The offer knows nothing of the request; this hook joins them and has to be set before
    // OnButton is pressed.
    offer->SetRequestVideo([this](const char* source, std::function<void()> success, std::function<void()> dismiss) {
      request->ShowAds(AdsPlacement::rewarded, source, std::move(success), std::move(dismiss));
    });
  }
  std::shared_ptr<std::vector<RecordingSink::Sent>> events;
  GameBonusAdsOffer* offer = nullptr;
  RewardedAdsRequest* request = nullptr;
  std::vector<std::string> calls;
};

TEST_F(GameBonusAdsTest, EachBonusAsksForItsVideoByItsSourceAndAWatchedOnePays) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  const std::pair<Type, const char*> cases[] = {{Type::Heal, "arena_heal"},
                                                {Type::Perk, "arena_perk"},
                                                {Type::Damage, "arena_damage"},
                                                {Type::MaxHealth, "arena_maxhealth"}};
  for (const auto& [type, source] : cases) {
    SCOPED_TRACE(source);
    // Both records are emptied each round, so the first event and the callback list belong to this
    // bonus alone.
    calls.clear();
    events->clear();
    offer->Show([this] { calls.push_back("success"); }, [this] { calls.push_back("dismiss"); }, type);
    offer->OnButton();
    EXPECT_FALSE(offer->IsOpen());
    ASSERT_FALSE(events->empty());
    EXPECT_EQ(events->front().name, "video_ads_available");
    EXPECT_EQ(events->front().text("placement"), source);
    runSeconds(6.2f);  // the video, then the next one loads
    // A watched video calls both callbacks, success first, so dismiss marks the end of the offer
    // and does not mean that the reward was lost.
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "dismiss"}));
  }
  EXPECT_TRUE(GameBonusAdsOffer::HasPicture(Type::Damage));
  EXPECT_FALSE(GameBonusAdsOffer::HasPicture(Type::Perk));
}

TEST_F(GameBonusAdsTest, GivingTheBonusUpDismissesOnceAndAsksForNoVideo) {
  offer->Show([this] { calls.push_back("success"); }, [this] { calls.push_back("dismiss"); }, Type::Perk);
  // The first close answers; the second close and the late button press find the offer already
  // closed and must add neither a callback nor an event.
  offer->OnCloseButton();
  offer->OnCloseButton();
  offer->OnButton();
  EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
  EXPECT_TRUE(events->empty());
}

}  // namespace
}  // namespace volley::testing
