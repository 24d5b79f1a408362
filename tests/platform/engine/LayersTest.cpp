// Layers: naming the 32 layers and building masks.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Layers.h"

namespace volley::engine {
namespace {

// Layer names sit in static state that both tests share, so each clears it on entry and again on
// exit. After Clear, slot 0 already answers to "Default", which is why Define hands out 1 and then
// 2, and a repeated name gets its old number back.
TEST(Layers, DefineGivesTheNextFreeLayerOnceAndMasksCombineThem) {
  Layers::Clear();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  const int player = Layers::Define("Player");
  const int walls = Layers::Define("Obstacles");
  EXPECT_EQ(player, 1);
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(Layers::Define("Player"), player);
  EXPECT_EQ(Layers::LayerToName(walls), "Obstacles");
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::NameToLayer("Nobody"), -1);
  // The unknown name adds no bit instead of spoiling the mask: 2 | 4 = 6.
  EXPECT_EQ(Layers::GetMask({"Player", "Obstacles", "Nobody"}), (1u << 1) | (1u << 2));
  EXPECT_EQ(Layers::GetMask({}), 0u);
  EXPECT_EQ(Layers::Define(""), -1);
  Layers::Clear();
}

TEST(Layers, AllThirtyTwoTakenRefusesMore) {
  Layers::Clear();
  // Starts at 1 because "Default" holds 0, so 31 names fill slots 1 to 31.
  for (int i = 1; i < Layers::Count; ++i) EXPECT_EQ(Layers::Define("L" + std::to_string(i)), i);
  EXPECT_EQ(Layers::Define("OneTooMany"), -1);
  EXPECT_EQ(Layers::GetMask({"L31"}), 1u << 31);
  Layers::Clear();
}

}  // namespace
}  // namespace volley::engine
