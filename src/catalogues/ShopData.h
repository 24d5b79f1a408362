// ShopData: the shop's packs of currency (GameSettings::Shop).
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/Price.h"
#include "catalogues/Reward.h"

namespace volley {

// One pack: what it grants and what it costs. Hard-currency packs are sold through the store
// (their price is the store's); the others cost `price` in the game's currency.
struct ShopPack {
  int32_t id = 0;  // unique within its list; also in the store's product id ("hard_<id>")
  Reward reward;
  Price price;
};

struct ShopData {
  std::vector<ShopPack> hardPacks;    // the store's products
  std::vector<ShopPack> softPacks;    // coins for crystals
  std::vector<ShopPack> energyPacks;  // energy for crystals (shown only while energy is on)

  // The hard pack with that id, or null.
  const ShopPack* GetHardPack(int32_t id) const {
    for (const ShopPack& pack : hardPacks)
      if (pack.id == id) return &pack;
    return nullptr;
  }
};

}  // namespace volley
