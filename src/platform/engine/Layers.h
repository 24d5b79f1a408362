// Layers: the 32 named layers objects sit on; physics and ray casts filter by them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace volley::engine {

class Layers {
 public:
  static constexpr int Count = 32;
  // Layer 0 is "Default"; names are added once, at start-up, by whoever needs them.
  static int NameToLayer(std::string_view name);     // -1 when unknown
  static const std::string& LayerToName(int layer);  // "" when unnamed
  // Gives `name` a free layer (or returns its existing one); -1 when all 32 are used.
  static int Define(std::string_view name);
  // Bit mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Forgets every name but "Default" (tests).
  static void Clear();
};

}  // namespace volley::engine
