// HitDamageUI: the floating damage numbers, a fixed pool of 20.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace volley::engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace volley::engine

namespace volley {

class UIAnimation;

// Builds its pool at creation under its own object. A number rises at its world point for
// Lifetime seconds and is then free again; with every number busy a new one is not shown.
// Nothing here allocates after creation.
class HitDamageUI : public engine::Component {
 public:
  static constexpr int PoolSize = 20;
  static constexpr float Lifetime = 2.0f;  // seconds
  static constexpr float Spread = 0.25f;   // world units, on both ground axes
  static HitDamageUI* Instance;

  struct Item {
    bool enabled = false;
    float timer = 0.0f;
    glm::vec3 worldPosition{0.0f};
    engine::Text* text = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::CanvasGroup* group = nullptr;
    UIAnimation* anim = nullptr;
  };
  std::array<Item, PoolSize> items;
  glm::vec4 damageColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 criticalDamageColor{1.0f, 0.85f, 0.1f, 1.0f};

  // False when every number is busy.
  bool ShowDamage(int64_t damage, bool isCritical, const glm::vec3& worldPosition);
  int BusyCount() const;

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void place(Item& item);
  bool built_ = false;
};

}  // namespace volley
