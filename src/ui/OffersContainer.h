// OffersContainer: the lobby's strip of offer buttons that turns every 10 s, and the lobby's
// automatic offer popup.
#pragma once

#include <vector>

#include "meta/OfferPopupSchedule.h"
#include "platform/engine/Component.h"

namespace volley::engine {
class GameObject;
}

namespace volley {

class OfferButton;

// Children: the entries "offer0" … (OfferButton each; the layout holds a fixed number of them,
// bound to the catalogue's offers in order: there is no copying of objects), "nextOfferBtn",
// "prevOfferBtn". Init binds them (the lobby's Init).
class OffersContainer : public engine::Component {
 public:
  static constexpr float TurnPeriod = 10.0f;  // seconds between two turns of the strip

  engine::GameObject* nextOfferBtn = nullptr;
  engine::GameObject* prevOfferBtn = nullptr;
  std::vector<OfferButton*> allOffers;
  OfferPopupSchedule popup;
  bool hasMultipleOffers = false;
  int currentOfferIndex = -1;
  float updateTimer = 0.0f;

  void Init();
  // Moves by `direction` to the next entry that can be shown and shows it alone; none: all hide.
  void ShowNext(int direction, int tryNumber = 0);
  // The lobby's automatic popup: the newest offer not popped up before, at most one every
  // OfferPopupSchedule::Spacing seconds of play time. True when one opened.
  bool TriggerFirstShow();
  void RefreshSwitches();

  void onEnable() override;
  void update() override;

 private:
  void hideAll();
  bool inited_ = false;
};

}  // namespace volley
