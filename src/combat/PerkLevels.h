// PerkLevels: a fighter's level of each perk type its record holds, in a fixed table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "catalogues/PerkType.h"

namespace volley {

// Indexed by type number, so a record is made, copied and read without touching the heap (a
// bot makes one at every spawn). Types outside the enumeration are never held.
class PerkLevels {
 public:
  static constexpr bool InRange(PerkType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < PerkTypeCount;
  }

  bool holds(PerkType type) const { return InRange(type) && held_[index(type)]; }
  // 0 for a type not held.
  int level(PerkType type) const { return holds(type) ? levels_[index(type)] : 0; }
  // Holds the type (at level 0 when it was not held yet).
  void hold(PerkType type) {
    if (InRange(type)) held_[index(type)] = true;
  }
  // Holds the type at `level`.
  void set(PerkType type, int level) {
    if (!InRange(type)) return;
    held_[index(type)] = true;
    levels_[index(type)] = level;
  }
  size_t size() const {
    size_t n = 0;
    for (bool h : held_) n += h ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }
  // Calls f(type, level) for every type held, by ascending type number.
  template <class F>
  void forEach(F&& f) const {
    for (int t = 0; t < PerkTypeCount; ++t)
      if (held_[static_cast<size_t>(t)]) f(static_cast<PerkType>(t), levels_[static_cast<size_t>(t)]);
  }
  // The held levels as a map (tests, tools).
  std::map<PerkType, int> asMap() const {
    std::map<PerkType, int> m;
    forEach([&m](PerkType t, int l) { m.emplace(t, l); });
    return m;
  }
  bool operator==(const PerkLevels&) const = default;

 private:
  static size_t index(PerkType type) { return static_cast<size_t>(type); }
  std::array<int32_t, PerkTypeCount> levels_{};
  std::array<bool, PerkTypeCount> held_{};
};

}  // namespace volley
