// Price: an amount of one kind of currency, and the currency kinds themselves.
#pragma once

#include <cstdint>

namespace volley {

// Offer marks an item obtained only through an offer and is never held; Energy is not stored.
enum class MoneyType : int32_t { Soft = 0, Hard = 1, Offer = 2, Key1 = 3, Key2 = 4, Energy = 5 };

struct Price {
  MoneyType priceType = MoneyType::Soft;
  int32_t priceValue = 0;
};

}  // namespace volley
