// PowerUp: a power-up stand that offers one randomly drawn kind until taken, then counts down.
#pragma once

#include <string>
#include <vector>

#include "combat/PowerUpType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Text;
}

namespace volley {

// One kind of power-up a stand can offer.
struct PowerUpConfig {
  PowerUpType type = PowerUpType::None;
  int weight = 1;
  std::string graphicsName;    // the object shown while this kind is on offer (children first)
  engine::ObjectRef graphics;  // resolved from graphicsName at awake; may stay empty
  float duration = 20.0f;      // seconds the effect lasts on a fighter

  int GetWeight() const { return weight; }
};

// Ready (one config on offer) → taken (restoreTime seconds of countdown on the label) → ready
// with a newly drawn config, which may be the same kind again.
class PowerUp : public engine::Component {
 public:
  // Fixed once the stand has awoken: currentConfig points into it.
  std::vector<PowerUpConfig> configs;
  std::string restoreTimerFieldName;  // the label object (children first, then the scene)
  engine::Text* restoreTimerField = nullptr;
  float restoreTime = 20.0f;  // seconds from being taken to offering again

  const PowerUpConfig* currentConfig = nullptr;
  float restoreTimer = 0.0f;  // seconds left in the countdown
  bool isReady = false;
  int lastRestoreTime = -1;  // the whole seconds last written to the label

  // currentConfig's type, or None without one.
  PowerUpType GetPowerUpType() const;
  // The fighter took what is on offer: the countdown starts and the label shows.
  void PowerUpTaken();
  // Draws a new config and offers it (at the first frame and when the countdown ends).
  void Restore();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void hideAllGraphics();
  void showLabel(bool on);
  bool restoredOnce_ = false;
};

}  // namespace volley
