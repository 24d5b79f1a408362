// PlayerDataUI: texts, colours, segments and the place over the fighter.
#include "ui/PlayerDataUI.h"

#include <algorithm>
#include <cstdio>

#include "combat/Character.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "ui/LookAtCamera.h"
#include "ui/UIAnimation.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {
constexpr glm::vec4 FriendGreen{163.0f / 255.0f, 253.0f / 255.0f, 37.0f / 255.0f, 1.0f};
constexpr glm::vec4 BotRed{219.0f / 255.0f, 75.0f / 255.0f, 61.0f / 255.0f, 1.0f};
constexpr glm::vec4 LevelUpGold{1.0f, 0.82f, 0.2f, 1.0f};  // the level-up marker over a label
// Canvas units: small beside a fighter seen from the match camera (about 120 px at 720p), the
// name above a bar that holds "500 / 500".
constexpr glm::vec2 HalfSize{88.0f, 30.0f};
}  // namespace

float PlayerDataUI::BordersWidth(int64_t maxHealth) {
  const int64_t m = std::clamp<int64_t>(maxHealth, 1, MaxSegmentedHealth);
  return BorderUnits / static_cast<float>(m) * static_cast<float>(SegmentHealth);
}

float PlayerDataUI::BordersFill(int64_t maxHealth) {
  const int64_t m = std::clamp<int64_t>(maxHealth, 1, MaxSegmentedHealth);
  return static_cast<float>(m) / BorderUnits;
}

void PlayerDataUI::awake() {
  if (!playerNameField) BindWidgets();
}

void PlayerDataUI::BindWidgets() {
  engine::GameObject& o = gameObject();
  // The label's own parts, looked up once: it follows its fighter every frame.
  rect_ = o.getComponent<engine::RectTransform>();
  group_ = o.getComponent<engine::CanvasGroup>();
  playerNameField = WidgetAt<engine::Text>(o, "name");
  healthField = WidgetAt<engine::Text>(o, "health");
  healthFill = WidgetAt<engine::Image>(o, "fill");
  healthBordersContainer = WidgetAt<engine::RectTransform>(o, "borders");
  healthBordersImage = WidgetAt<engine::Image>(o, "borders");
  levelUpAnimation = engine::WidgetTree::Find(o, "levelUp");
  levelUpText = WidgetAt<engine::Text>(o, "levelUp/text");
  poisonMarkerImage = engine::WidgetTree::Find(o, "poison");
  candyPoisonMarkerImage = engine::WidgetTree::Find(o, "candyPoison");
  powerUpRegeneration = engine::WidgetTree::Find(o, "regen");
  powerUpHaste = engine::WidgetTree::Find(o, "haste");
  powerUpQuadDamage = engine::WidgetTree::Find(o, "quad");
}

void PlayerDataUI::onEnable() { GlobalEvents::onLateFrame.add(this, &PlayerDataUI::Follow); }
void PlayerDataUI::onDisable() { GlobalEvents::onLateFrame.remove(this, &PlayerDataUI::Follow); }

void PlayerDataUI::SetName(const std::string& name) { SetText(playerNameField, name); }

void PlayerDataUI::SetHealth(int64_t health, int64_t maxHealth, bool isBot) {
  if (health != shownHealth_ || maxHealth != shownMax_) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld / %lld", static_cast<long long>(health), static_cast<long long>(maxHealth));
    SetText(healthField, buf);
  }
  if (healthFill) {
    healthFill->setFill(maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f);
    healthFill->color = isBot ? BotRed : FriendGreen;
  }
  if (maxHealth != shownMax_) {
    if (healthBordersContainer) {
      // One segment of the border stands for SegmentHealth health. The width is in hundredths
      // of the bar, so that the filled part of the strip (m ÷ 1025 of it) spans the bar exactly
      // at any bar size; in canvas units it would run far past the bar of a small fighter.
      const float w = BordersWidth(maxHealth);
      healthBordersContainer->anchorMin = {0.0f, 0.0f};
      healthBordersContainer->anchorMax = {w / 100.0f, 0.5f};
      healthBordersContainer->offsetMin = {0.0f, 0.0f};
      healthBordersContainer->offsetMax = {0.0f, 0.0f};
    }
    if (healthBordersImage) healthBordersImage->setFill(BordersFill(maxHealth));
  }
  shownHealth_ = health;
  shownMax_ = maxHealth;
}

void PlayerDataUI::SetPoison(float poison, float candyPoison) {
  SetShown(poisonMarkerImage, poison > 0.0f);
  SetShown(candyPoisonMarkerImage, candyPoison > 0.0f);
}

void PlayerDataUI::SetPowerUps(bool regen, bool haste, bool quad) {
  SetShown(powerUpRegeneration, regen);
  SetShown(powerUpHaste, haste);
  SetShown(powerUpQuadDamage, quad);
}

void PlayerDataUI::LevelUp() {
  if (!levelUpAnimation) return;
  if (levelUpText) SetText(levelUpText, Tr("level_up"));
  // Hidden and shown again, so a second level-up restarts the marker.
  SetShown(levelUpAnimation, false);
  SetShown(levelUpAnimation, true);
  if (auto* a = levelUpAnimation->getComponent<UIAnimation>()) a->Play("PanelLevelUp");
}

void PlayerDataUI::Release() {
  targetChar.reset();
  shownHealth_ = shownMax_ = -1;
  SetShown(&gameObject(), false);
}

void PlayerDataUI::Follow() {
  Character* target = targetChar.get();
  if (!target) return;
  engine::Camera* cam = LookAtCamera::MainCamera();
  if (!cam) return;
  const glm::vec3 head = target->transform().position() + glm::vec3(0.0f, HeadHeight * target->scaleFactor(), 0.0f);
  const glm::vec3 vp = cam->WorldToViewportPoint(head);
  const glm::vec2 canvas = engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
  screenFactor = static_cast<float>(engine::Input::screenWidth()) / canvas.x;
  const glm::vec2 at = glm::vec2(vp.x, vp.y) * canvas;
  if (rect_) {
    rect_->anchorMin = rect_->anchorMax = {0.0f, 0.0f};
    // The label stands on the point over the head, so that it never covers its fighter.
    rect_->offsetMin = at - glm::vec2(HalfSize.x, 0.0f);
    rect_->offsetMax = at + glm::vec2(HalfSize.x, HalfSize.y * 2.0f);
  }
  if (group_) group_->alpha = target->isDead() || vp.z <= 0.0f ? 0.0f : 1.0f;
}

PlayerDataUI& BuildPlayerLabel(engine::GameObject& parent) {
  engine::Engine& engine = engine::Engine::current();
  engine::GameObject& o = engine.createObject("label", &parent);
  o.setActive(false);
  o.addComponent<engine::RectTransform>().anchorMax = {0.0f, 0.0f};
  auto& group = o.addComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;  // labels never take a tap from the match
  const auto child = [&](const char* name, glm::vec2 amin, glm::vec2 amax) -> engine::GameObject& {
    engine::GameObject& c = engine.createObject(name, &o);
    auto& rt = c.addComponent<engine::RectTransform>();
    rt.anchorMin = amin;
    rt.anchorMax = amax;
    return c;
  };
  child("name", {0.0f, 0.52f}, {1.0f, 1.0f}).addComponent<engine::Text>().fontSize = 24.0f;
  engine::Image& fill = child("fill", {0.0f, 0.0f}, {1.0f, 0.5f}).addComponent<engine::Image>();
  fill.sprite = "bar";
  fill.raycastTarget = false;
  engine::Image& borders = child("borders", {0.0f, 0.0f}, {1.0f, 0.5f}).addComponent<engine::Image>();
  borders.sprite = "segments";
  borders.raycastTarget = false;
  child("health", {0.0f, 0.0f}, {1.0f, 0.5f}).addComponent<engine::Text>().fontSize = 21.0f;
  engine::GameObject& level = child("levelUp", {0.0f, 1.0f}, {1.0f, 1.6f});
  level.addComponent<engine::CanvasGroup>().blocksRaycasts = false;
  level.addComponent<UIAnimation>();
  engine::GameObject& levelText = engine.createObject("text", &level);
  auto& levelRect = levelText.addComponent<engine::RectTransform>();
  levelRect.anchorMin = {0.0f, 0.0f};
  levelRect.anchorMax = {1.0f, 1.0f};
  engine::Text& levelLine = levelText.addComponent<engine::Text>();
  levelLine.fontSize = 26.0f;
  levelLine.color = LevelUpGold;
  level.setActive(false);
  for (const char* marker : {"poison", "candyPoison", "regen", "haste", "quad"}) {
    engine::GameObject& m = child(marker, {1.02f, 0.0f}, {1.2f, 0.5f});
    auto& icon = m.addComponent<engine::Image>();
    icon.raycastTarget = false;
    icon.sprite = marker;  // each state's own icon beside the bar
    m.setActive(false);
  }
  auto& label = o.addComponent<PlayerDataUI>();
  label.BindWidgets();  // the label is filled before it is first shown
  return label;
}

}  // namespace volley
