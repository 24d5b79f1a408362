// UINoEnergy: the free-energy button.
#include "ui/UINoEnergy.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "platform/engine/Log.h"
#include "services/AdsManager.h"
#include "ui/UIAdsLoading.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Links a button to a rewarded video and pays energy for it. Enabling the button writes the
// configured amount, and a tap hands the request to the shared advertisement popup, whose success
// callback makes the grant after GrantDelay.
void FreeEnergyButton::awake() {
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void FreeEnergyButton::onEnable() {
  if (Core::GameSettings)
    SetText(WidgetAt<engine::Text>(gameObject(), "amount"),
            "+" + std::to_string(Core::GameSettings->Energy.AdsReward.number));
}

void FreeEnergyButton::OnClick() {
  auto* loading = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
  if (!loading || !Core::GameSettings) {
    engine::Log::warning("FreeEnergyButton: no advertisement popup; the video cannot be asked for");
    return;
  }
  loading->ShowAds(AdsPlacement::rewarded, "free_energy",
                   [] {
                     Core::WaitBefore(FreeEnergyButton::GrantDelay, [] {
                       // Core::GameSettings is tested again because this runs after OnClick has
                       // returned. Neither lambda captures the button, so the grant does not need
                       // it to exist still.
                       if (Core::GameSettings)
                         RewardActions::Take(Core::GameSettings->Energy.AdsReward, true, "free_energy");
                     });
                   },
                   {});
}

}  // namespace volley
