// KillsActionsUI: the kill feed: a fixed ring of lines, the newest on top.
#pragma once

#include <array>
#include <string>

#include "catalogues/KillEffectSettings.h"
#include "platform/engine/Component.h"

namespace volley::engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace volley::engine

namespace volley {

class UIAnimation;

// Builds its lines at creation under its own object. Each kill or streak takes the line after the
// last one used (cycling), moves it to the top and restarts it; a line fades out Lifetime seconds
// after it was written.
class KillsActionsUI : public engine::Component {
 public:
  static constexpr int RingSize = 5;
  static constexpr float Lifetime = 5.0f;     // seconds a line stays
  static constexpr float LineHeight = 56.0f;  // canvas units
  static constexpr size_t StreakNameLength = 15;

  struct KillActionItemUI {
    engine::GameObject* obj = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* killerName = nullptr;
    engine::Text* victimName = nullptr;
    engine::Image* weaponIcon = nullptr;
    engine::Text* streakText = nullptr;
    UIAnimation* anim = nullptr;
    int order = -1;  // the feed index it was last written at
    float age = 0.0f;
  };
  std::array<KillActionItemUI, RingSize> items;
  int currentItemIndex = 0;

  void Show(const std::string& killerName, const std::string& victimName, int weaponId);
  // "streak_by" with the effect's text, the name cut to 15 characters and the effect's colour.
  void ShowStreak(const std::string& name, EffectType type);
  // The line at `slot` from the top (0: the newest), or null.
  const KillActionItemUI* Line(int slot) const;

  void awake() override;
  void update() override;

 private:
  KillActionItemUI& next();
  bool built_ = false;
};

}  // namespace volley
