// OfferButton: one offer's button: its title, two reward pictures, the hard currency it holds and
// its countdown; a tap opens the offer's popup.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace volley::engine {
class Button;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

struct OfferData;

// On an object with an engine::Button; optional children "titleField", "timerField",
// "reward1/back", "reward1/quality", "reward1/icon", the same for "reward2", and "reward3Field".
// The countdown starts the first time the timer is displayed; an offer that is over or can no
// longer be shown hides the button.
class OfferButton : public engine::Component {
 public:
  static constexpr float TimerPeriod = 1.0f;  // seconds between two refreshes of the timer

  // Kept by id: a restart loads the catalogues again while the interface stays.
  int32_t offerId = 0;
  bool IsInited = false;
  float timeBeforeTimerUpdate = 0.0f;

  void awake() override;
  void Init(const OfferData& offerData);
  // The catalogue's offer of this button now, or null.
  const OfferData* offer() const;
  void onEnable() override;
  void update() override;
  // Rewrites the timer, or hides the button when the offer is over.
  void RefreshTimer();

  // "{0}h {1}m {2}s" of the localized format with two-digit minutes and seconds; hours are not
  // folded into days.
  static std::string TimerText(int64_t ticksLeft);

 private:
  void findWidgets();
  bool widgetsFound_ = false;
  engine::Text* titleField_ = nullptr;
  engine::Text* timerField_ = nullptr;
  engine::Text* reward3Field_ = nullptr;
  engine::Image* images_[2][3] = {};  // per slot: back, quality, icon
};

// Fills a reward slot pair and the number of an offer, shared by the button and the popup:
// `slots[i]` = {quality background, picture} of slot i (either may be null). Slots that no
// reward fills are hidden, and so is the number without hard currency in the offer.
void FillOfferRewards(const OfferData& offer, engine::Image* const slots[2][2], engine::Text* number);

}  // namespace volley
