// ShopPackButton: one currency pack of the shop: crystals through the store, coins and energy for
// crystals.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley::engine {
class Text;
}

namespace volley {

struct ShopPack;

// On an object with an engine::Button; children "amount" and "price" (texts). Bound by its
// list ("hard", "soft", "energy") and its index in that list of the shop catalogue at the first
// enable; a pack the catalogue lacks hides the button.
class ShopPackButton : public engine::Component {
 public:
  enum class Kind { Hard, Soft, Energy };

  Kind kind = Kind::Soft;
  int index = 0;

  void awake() override;
  void onEnable() override;
  void OnClick();
  const ShopPack* Pack() const;

 private:
  void fill();
  engine::Text* amount_ = nullptr;
  engine::Text* price_ = nullptr;
  bool buying_ = false;
};

}  // namespace volley
