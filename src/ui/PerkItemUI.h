// PerkItemUI: one perk button of the equipment, item and skins screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogues/PerkType.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// A button with the children "bg", "icon" and "level"; a tap opens the perk card with the perk
// it holds and its level. Pointers are to widgets of the screen that owns it.
struct PerkItemUI {
  engine::GameObject* obj = nullptr;
  engine::Button* btn = nullptr;
  engine::Image* iconImg = nullptr;
  engine::Image* bgImg = nullptr;
  engine::Text* perkLevelField = nullptr;
  PerkType perk = PerkType::None;  // None: the button holds nothing and a tap does nothing
  int32_t level = 0;

  // Finds the widgets of the button at `path` below `from` and wires its tap.
  bool Bind(engine::GameObject& from, std::string_view path);
  // Shows the button with the catalogue perk's icon and background and the level number.
  void Set(PerkType type, int32_t perkLevel);
  void Clear();
  // UIPerkInfo.Show(perk, level) on the root's perk card.
  void OnClick() const;
};

}  // namespace volley
