/*
 * Runs a stand's cycle of offering a power-up and counting down to the next. Awake resolves the
 * scene objects by name, then start makes the first draw through Restore. PowerUpTaken clears
 * isReady, which lets update run the timer until it calls Restore again. currentConfig stays set
 * during the countdown, so isReady alone tells whether something is on offer.
 */
#include "combat/PowerUp.h"

#include <cmath>
#include <string>

#include "core/WeightedRandomization.h"
#include "match/SceneLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Widgets.h"

namespace volley {

namespace {

void setShown(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->setActive(on);
}

}  // namespace

PowerUpType PowerUp::GetPowerUpType() const { return currentConfig ? currentConfig->type : PowerUpType::None; }

void PowerUp::awake() {
  for (PowerUpConfig& config : configs)
    if (!config.graphics)
      if (engine::GameObject* o = FindNamedObject(gameObject(), config.graphicsName)) config.graphics = o->ref();
  if (!restoreTimerField)
    if (engine::GameObject* o = FindNamedObject(gameObject(), restoreTimerFieldName))
      restoreTimerField = o->getComponent<engine::Text>();
}

void PowerUp::start() {
  // Skips the draw when Restore was already called, so an existing offer is not replaced.
  if (!restoredOnce_) Restore();
}

void PowerUp::hideAllGraphics() {
  for (const PowerUpConfig& config : configs) setShown(config.graphics, false);
}

void PowerUp::showLabel(bool on) {
  if (restoreTimerField) restoreTimerField->gameObject().setActive(on);
}

void PowerUp::Restore() {
  restoredOnce_ = true;
  hideAllGraphics();
  currentConfig = WeightedRandomization::Choose(configs);
  // A stand without configs has nothing to offer and never reads as ready.
  isReady = currentConfig != nullptr;
  if (!isReady) engine::Log::warning("PowerUp " + gameObject().name() + " has no configs");
  if (currentConfig) setShown(currentConfig->graphics, true);
  showLabel(false);
}

void PowerUp::PowerUpTaken() {
  isReady = false;
  restoreTimer = restoreTime;
  hideAllGraphics();
  showLabel(true);
}

void PowerUp::update() {
  // Without the empty check, a stand with no configs would call Restore and log its warning every
  // frame.
  if (isReady || configs.empty()) return;
  restoreTimer -= engine::Time::deltaTime();
  // Rounded to the nearest whole second, halves to the even neighbour (the default rounding mode).
  const int n = static_cast<int>(std::nearbyint(restoreTimer));
  // The text is rebuilt only when the rounded second changes: 19.6 and 19.5 both show "20 sec",
  // 19.4 shows "19 sec".
  if (n != lastRestoreTime) {
    if (restoreTimerField) restoreTimerField->text = std::to_string(n) + " sec";
    lastRestoreTime = n;
  }
  if (restoreTimer <= 0.0f) Restore();
}

}  // namespace volley
