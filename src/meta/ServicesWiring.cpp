// ServicesWiring: the embedded providers and the profile's side of each service.
#include "meta/ServicesWiring.h"

#include <optional>
#include <utility>

#include "catalogues/AudioSettingsClips.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/OfferwallWallet.h"
#include "platform/services/OfferwallEmbedded.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"
#include "services/OfferwallManager.h"
#include "services/PeriodicAds.h"

namespace volley {

// Creates the outside services for start-up and connects them to the profile and the catalogues.
// Each function makes its object through Core::CreateInstance, hands it a provider, sink, mixer or
// callback, and returns the pointer without filling a Core slot or calling Init; both are left to
// the caller. The callbacks look up Core::Player or Core::Analytics when they run, so they can be
// installed before either exists.
AdsManager* ServicesWiring::CreateAds(services::EmbeddedAdsProvider::Options provider, AdsConfig config) {
  AdsManager* ads = Core::CreateInstance<AdsManager>();
  ads->Configure(std::make_unique<services::EmbeddedAdsProvider>(provider), std::move(config));
  return ads;
}

OfferwallManager* ServicesWiring::CreateOfferWall() {
  OfferwallManager* wall = Core::CreateInstance<OfferwallManager>();
  wall->Configure(std::make_unique<services::EmbeddedOfferwall>());
  // The wallet is attached before the wall is returned, so it is in place before a caller can
  // request rewards.
  wall->SetWallet(std::make_unique<ProfileOfferwallWallet>());
  return wall;
}

AttributionManager* ServicesWiring::CreateAttribution() {
  AttributionManager* attribution = Core::CreateInstance<AttributionManager>();
  attribution->SetSink(MakeAttributionFileSink());
  return attribution;
}

AudioManager* ServicesWiring::CreateAudio(std::unique_ptr<services::IAudioMixer> mixer) {
  AudioManager* audio = Core::CreateInstance<AudioManager>();
  // A null mixer is not passed on, so the manager keeps the one it has.
  if (mixer) audio->SetMixer(std::move(mixer));
  // The clips are taken once, here, so Core::GameSettings must be filled before this call for the
  // service to get them.
  if (Core::GameSettings) audio->SetClips(SoundClipsOf(Core::GameSettings->Audio));
  return audio;
}

PeriodicAds* ServicesWiring::CreatePeriodicAds() {
  PeriodicAds* periodic = Core::CreateInstance<PeriodicAds>();
  // An empty optional means that there is no profile, which keeps that case apart from a real
  // profile at level 0.
  periodic->SetProfileSource([]() -> std::optional<PeriodicAdsProfile> {
    if (!Core::Player) return std::nullopt;
    PlayerBalanceNew& balance = Core::Player->NewBalance();
    // Either flag alone counts as no ads: NoAds false with NoAds2 true still reports true.
    return PeriodicAdsProfile{balance.NoAds() || balance.NoAds2(), balance.Level()};
  });
  return periodic;
}

Analytics* ServicesWiring::CreateAnalytics() {
  Analytics* analytics = Core::CreateInstance<Analytics>();
  analytics->SetSink(MakeAnalyticsFileSink());
  analytics->SetAccountLevelSource([]() -> std::optional<int32_t> {
    if (!Core::Player) return std::nullopt;
    return Core::Player->NewBalance().Level();
  });
  // The outlets are static and outlive this call, so the lambdas go through the Core::Analytics
  // slot instead of capturing the object made here. Events raised while the slot is empty are
  // dropped.
  ProfileOutlets::GetLevel = [](int32_t level) {
    if (Core::Analytics) Core::Analytics->GetLevel(level);
  };
  ProfileOutlets::UnlockSkin = [](int32_t skinId, const std::string& source, int32_t level, int32_t owned) {
    if (Core::Analytics) Core::Analytics->UnlockSkin(skinId, source, level, owned);
  };
  ProfileOutlets::SoftCurrency = [](const std::string& source, const std::string& item, int64_t amount) {
    if (Core::Analytics) Core::Analytics->SoftCurrency(source, item, amount);
  };
  ProfileOutlets::HardCurrency = [](const std::string& source, const std::string& item, int64_t amount) {
    if (Core::Analytics) Core::Analytics->HardCurrency(source, item, amount);
  };
  ProfileOutlets::AddMoney = [](const std::string& kind, int64_t amount, const std::string& source) {
    if (Core::Analytics) Core::Analytics->AddMoney(kind, amount, source);
  };
  return analytics;
}

}  // namespace volley
