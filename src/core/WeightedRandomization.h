// WeightedRandomization: picks an element of a list with probability proportional to its weight.
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

#include "platform/engine/Random.h"

namespace volley {

// Works over any list of records that expose `int GetWeight() const` (chest drops, chest rewards,
// perks, power-ups, equipment items), held by value or by pointer. Weights are expected to be
// non-negative; zero-weight elements are never chosen while any weight is positive.
class WeightedRandomization {
 public:
  // A list of values gives a pointer into the list; a list of pointers gives the chosen pointer.
  // An empty list gives null. Draws once from the engine's global generator.
  template <class List>
  static auto Choose(List& list) {
    using Element = std::remove_reference_t<decltype(*std::begin(list))>;
    using Result =
        std::conditional_t<std::is_pointer_v<std::remove_cv_t<Element>>, std::remove_cv_t<Element>, Element*>;
    auto first = std::begin(list);
    auto last = std::end(list);
    if (first == last) return Result{nullptr};

    int64_t total = 0;
    for (auto it = first; it != last; ++it) total += weightOf(*it);
    // Range(0, 0) yields 0; a sum beyond int is drawn over the int range (never met in catalogues).
    const int bound = static_cast<int>(total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                               : (total < 0 ? 0 : total));
    const int64_t choice = engine::Random::Range(0, bound);

    int64_t sum = 0;
    for (auto it = first; it != last; ++it) {
      const int64_t w = weightOf(*it);
      if (w > 0 && sum + w > choice) return resultOf<Result>(*it);
      sum += w;
    }
    return resultOf<Result>(*first);
  }

 private:
  template <class E>
  static int64_t weightOf(const E& e) {
    if constexpr (std::is_pointer_v<E>) {
      return e ? static_cast<int64_t>(e->GetWeight()) : 0;
    } else {
      return static_cast<int64_t>(e.GetWeight());
    }
  }
  template <class Result, class E>
  static Result resultOf(E& e) {
    if constexpr (std::is_pointer_v<std::remove_cv_t<E>>) {
      return e;
    } else {
      return &e;
    }
  }
};

}  // namespace volley
