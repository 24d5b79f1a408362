// PlayerDataUI: the floating name and health label over one fighter.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace volley::engine

namespace volley {

class Character;

// Made by UIGame (BuildPlayerLabel) under its "labels" container and reused: a label with a
// target is busy. After every frame's movement (GlobalEvents::onLateFrame) while enabled it sits
// over its fighter on screen, transparent while the fighter is dead. Nothing here allocates per
// frame: texts are written only when the health changes and fit the strings' own buffers.
class PlayerDataUI : public engine::Component {
 public:
  static constexpr float HeadHeight = 3.0f;            // world units above the fighter, times its scale
  static constexpr int64_t SegmentHealth = 100;        // one border segment
  static constexpr int64_t MaxSegmentedHealth = 1000;  // the border counts at most this much
  static constexpr float BorderUnits = 1025.0f;

  engine::Ref<Character> targetChar;
  engine::Text* playerNameField = nullptr;
  engine::Text* healthField = nullptr;
  engine::Image* healthFill = nullptr;
  engine::RectTransform* healthBordersContainer = nullptr;
  engine::Image* healthBordersImage = nullptr;
  engine::GameObject* levelUpAnimation = nullptr;
  engine::Text* levelUpText = nullptr;
  engine::GameObject* poisonMarkerImage = nullptr;
  engine::GameObject* candyPoisonMarkerImage = nullptr;
  engine::GameObject* powerUpRegeneration = nullptr;
  engine::GameObject* powerUpHaste = nullptr;
  engine::GameObject* powerUpQuadDamage = nullptr;
  float screenFactor = 1.0f;  // screen pixels per canvas unit

  // The width of the segment border's container, and its fill, for a maximum health.
  static float BordersWidth(int64_t maxHealth);
  static float BordersFill(int64_t maxHealth);

  void SetName(const std::string& name);
  // "{0} / {1}", the fill in green (a fighter that is not a bot) or red (a bot), the segments.
  void SetHealth(int64_t health, int64_t maxHealth, bool isBot);
  void SetPoison(float poison, float candyPoison);
  void SetPowerUps(bool regen, bool haste, bool quad);
  void LevelUp();
  // Frees the label: no target, hidden.
  void Release();
  // Places the label over its target; public for the frame hook and tests.
  void Follow();

  // Finds the widgets below the label (BuildPlayerLabel's layout).
  void BindWidgets();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  int64_t shownHealth_ = -1;
  int64_t shownMax_ = -1;
  engine::RectTransform* rect_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
};

// Builds a hidden label object with every widget PlayerDataUI reads, under `parent`.
PlayerDataUI& BuildPlayerLabel(engine::GameObject& parent);

}  // namespace volley
