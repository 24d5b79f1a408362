// ServicesWiring: the creation of the outside services with their embedded providers and their
// ties to the profile and the catalogues, for the start-up's composition root.
#pragma once

#include <memory>

#include "platform/services/AdsEmbedded.h"
#include "platform/services/AudioMixer.h"
#include "services/AdsManager.h"

namespace volley {

class AdsManager;
class Analytics;
class AttributionManager;
class AudioManager;
class OfferwallManager;
class PeriodicAds;

// Each function makes its service with Core::CreateInstance (an object under the Core object)
// and returns it; the caller puts it into its registry slot and calls Init where start-up says.
// Ties to the profile read Core::Player (and Core::Analytics) at the time of each call, so they
// hold across a restart that replaces them. Main thread only.
struct ServicesWiring {
  // Step B1 (Core::Ads), over the local advertising provider; then SetConsent, Init.
  static AdsManager* CreateAds(services::EmbeddedAdsProvider::Options provider = {}, AdsConfig config = {});
  // Step B1 (Core::OfferWall), over the local offer wall in the data folder, paying into the
  // profile; then SetConsent, Init, and RequestRewards once the profile is loaded (after B8).
  static OfferwallManager* CreateOfferWall();
  // Step C1 (Core::Attribution): JSON lines in "attribution.jsonl".
  static AttributionManager* CreateAttribution();
  // Step C1 (Core::Audio), with the clips of Core::GameSettings (none without it) and `mixer`
  // (the desktop client's; null: the recording mixer); Init at C5.
  static AudioManager* CreateAudio(std::unique_ptr<services::IAudioMixer> mixer = nullptr);
  // Step C1 (Core::PeriodicAds), reading the profile's no-ads flags and level.
  static PeriodicAds* CreatePeriodicAds();
  // Step C1 (Core::Analytics): JSON lines in "analytics.jsonl", "account_level" from the profile;
  // also fills the profile's analytics outlets (level, skins, currencies).
  static Analytics* CreateAnalytics();
};

}  // namespace volley
