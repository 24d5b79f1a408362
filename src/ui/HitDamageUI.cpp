// HitDamageUI: the pool and the numbers' life.
#include "ui/HitDamageUI.h"

#include <cstdio>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "ui/LookAtCamera.h"
#include "ui/UIAnimation.h"

namespace volley {

// Shows damage numbers over world points from a pool that awake builds once. ShowDamage claims the
// first item that is not enabled, fills it and places it; lateUpdate ages the enabled items,
// releases those whose time is up and places the others again. The enabled flag alone decides
// whether an item is taken, while zero alpha hides a released one.
HitDamageUI* HitDamageUI::Instance = nullptr;

void HitDamageUI::awake() {
  Instance = this;
  // A repeated awake registers the instance again but must not add a second set of children.
  if (built_) return;
  built_ = true;
  engine::Engine& engine = engine::Engine::current();
  for (Item& item : items) {
    engine::GameObject& o = engine.createObject("number", &gameObject());
    item.rt = &o.addComponent<engine::RectTransform>();
    // With both anchors in the same corner, the offsets written by place are plain canvas
    // coordinates.
    item.rt->anchorMin = item.rt->anchorMax = {0.0f, 0.0f};
    item.group = &o.addComponent<engine::CanvasGroup>();
    item.group->alpha = 0.0f;
    item.group->blocksRaycasts = false;
    item.text = &o.addComponent<engine::Text>();
    item.text->fontSize = 44.0f;
    // An int64_t prints as at most 20 characters, so the later assign fits without growing the
    // string.
    item.text->text.reserve(24);
    item.anim = &o.addComponent<UIAnimation>();
  }
}

void HitDamageUI::onDestroy() {
  // If another instance has registered since, its pointer is left alone.
  if (Instance == this) Instance = nullptr;
}

bool HitDamageUI::ShowDamage(int64_t damage, bool isCritical, const glm::vec3& worldPosition) {
  for (Item& item : items) {
    if (item.enabled) continue;
    engine::RandomGenerator& r = engine::Random::cosmetic();
    const float dx = r.range(-Spread, Spread);
    const float dz = r.range(-Spread, Spread);
    item.enabled = true;
    item.timer = 0.0f;
    item.worldPosition = worldPosition + glm::vec3(dx, 0.0f, dz);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(damage));
    item.text->text.assign(buf);
    item.text->color = isCritical ? criticalDamageColor : damageColor;
    item.group->alpha = 1.0f;
    item.anim->Play("DamageShow");
    place(item);
    return true;
  }
  return false;
}

int HitDamageUI::BusyCount() const {
  int n = 0;
  for (const Item& item : items) n += item.enabled ? 1 : 0;
  return n;
}

void HitDamageUI::place(Item& item) {
  engine::Camera* cam = LookAtCamera::MainCamera();
  if (!cam) return;
  const glm::vec3 vp = cam->WorldToViewportPoint(item.worldPosition);
  const glm::vec2 canvas = engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
  // Viewport fractions become canvas units: (0.5, 0.5) on a 1000 by 600 canvas gives (500, 300),
  // and the rectangle runs from (420, 270) to (580, 330).
  const glm::vec2 at = glm::vec2(vp.x, vp.y) * canvas;
  item.rt->offsetMin = at - glm::vec2(80.0f, 30.0f);
  item.rt->offsetMax = at + glm::vec2(80.0f, 30.0f);
}

void HitDamageUI::lateUpdate() {
  const float dt = engine::Time::deltaTime();
  for (Item& item : items) {
    if (!item.enabled) continue;
    item.timer += dt;
    if (item.timer >= Lifetime) {
      item.enabled = false;
      item.group->alpha = 0.0f;
      continue;
    }
    place(item);
  }
}

}  // namespace volley
