// PlayerEquipmentItemType: the kinds of equipment item (weapon, ring, armour).
#pragma once

#include <cstdint>

namespace volley {

// The names "w", "r" and "a" also appear in analytics texts.
enum class PlayerEquipmentItemType : int32_t { w = 0, r = 1, a = 2 };

inline constexpr int PlayerEquipmentItemTypeCount = 3;

}  // namespace volley
