// UIAchievements: the list of the game's achievements, which are unlocked and how far the rest are.
#pragma once

#include "ui/UIBase.h"

namespace volley {

// A popup opened from the lobby (AchManager::ShowAchsUI). Children: "panel/count" and
// "panel/rows/row<i>" (each with "title", "text", "progress", "check"), one per achievement.
class UIAchievements : public UIBase {
 public:
  UIAchievements() { animType = AnimationType::Popup; }
  void Show() override;
  void Refresh();
};

}  // namespace volley
