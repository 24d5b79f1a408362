// UIPerkInfo: the perk card of the equipment and skins screens: title, level, icon and the
// description with the perk's value at that level.
#pragma once

#include <string>

#include "ui/UIBase.h"

namespace volley::engine {
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

struct PerkData;

// Children "panel/title", "panel/level", "panel/icon", "panel/bg", "panel/description" and the
// close button "panel/btnClose" (a CloseButton).
class UIPerkInfo : public UIBase {
 public:
  engine::Text* titleField = nullptr;
  engine::Text* levelField = nullptr;
  engine::Text* descriptionField = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* bg = nullptr;

  UIPerkInfo() { animType = AnimationType::Popup; }

  // What "{0}" of the perk's description reads at `level` ("10%", "3", "0.5").
  static std::string DescriptionArgument(const PerkData& perk, int level);

  void Init() override;
  void Show() override { UIBase::Show(); }
  void Show(const PerkData& perk, int level);
};

}  // namespace volley
