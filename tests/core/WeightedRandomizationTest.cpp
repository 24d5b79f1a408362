// The weighted random choice over records that carry a weight.
#include <gtest/gtest.h>

#include <vector>

#include "core/WeightedRandomization.h"
#include "platform/engine/Random.h"

namespace volley::testing {
namespace {

// Exercises the weighted choice with a minimal record, since the chooser is given nothing but
// GetWeight to work with. Draws come from the engine's shared random generator, so tests that draw
// repeatedly seed it first and get the same sequence on every run.
struct Weighted {
  int weight;
  int GetWeight() const { return weight; }
};

// Turns the returned pointer into an index by subtracting the start of the list, which works
// because Choose points into the list instead of at a copy; -1 stands for no choice.
int chosenIndex(std::vector<Weighted>& list) {
  Weighted* chosen = WeightedRandomization::Choose(list);
  return chosen ? static_cast<int>(chosen - list.data()) : -1;
}

TEST(WeightedChoice, ZeroWeightsAreNeverChosenWhileAnyWeightIsPositive) {
  engine::Random::InitState(7);
  struct Case {
    std::vector<int> weights;
    int alwaysIndex;
  };
  // With all weights zero the first element is the answer, not null.
  for (const Case& c : {Case{{0, 0, 0}, 0}, Case{{0, 5}, 1}, Case{{0, 0, 9, 0}, 2}, Case{{4}, 0}}) {
    std::vector<Weighted> list;
    for (int w : c.weights) list.push_back({w});
    for (int i = 0; i < 200; ++i) ASSERT_EQ(chosenIndex(list), c.alwaysIndex) << "draw " << i;
  }
}

TEST(WeightedChoice, AnElementIsChosenInProportionToItsWeight) {
  engine::Random::InitState(12345);
  std::vector<Weighted> list = {{3}, {1}};
  int first = 0;
  constexpr int Draws = 40000;
  for (int i = 0; i < Draws; ++i) first += chosenIndex(list) == 0;
  // The expected share is 3 / (3 + 1). Over 40,000 draws the standard deviation is about 0.002, so
  // 0.01 is a wide margin.
  EXPECT_NEAR(static_cast<double>(first) / Draws, 0.75, 0.01);
}

TEST(WeightedChoice, AnEmptyListGivesNothingAndPointerListsGiveTheChosenPointer) {
  std::vector<Weighted> empty;
  EXPECT_EQ(WeightedRandomization::Choose(empty), nullptr);
  std::vector<const Weighted*> noPointers;
  EXPECT_EQ(WeightedRandomization::Choose(noPointers), nullptr);

  // The zero weight leaves b as the one possible result, so no seed is needed.
  const Weighted a{0}, b{2};
  std::vector<const Weighted*> pointers = {&a, &b};
  EXPECT_EQ(WeightedRandomization::Choose(pointers), &b);
  const std::vector<Weighted> constList = {{0}, {1}};
  EXPECT_EQ(WeightedRandomization::Choose(constList), &constList[1]);
}

TEST(WeightedChoice, TheSameSeedMakesTheSameChoices) {
  std::vector<Weighted> list = {{1}, {2}, {3}, {4}};
  std::vector<int> first, second;
  engine::Random::InitState(99);
  for (int i = 0; i < 50; ++i) first.push_back(chosenIndex(list));
  engine::Random::InitState(99);
  for (int i = 0; i < 50; ++i) second.push_back(chosenIndex(list));
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace volley::testing
