// FreeCurrencyButton: the free soft and hard currency buttons (a reward for a rewarded video,
// with their cool-down shown on the button), in the lobby's right panel and the shop.
#pragma once

#include <string>

#include "core/DateTime.h"
#include "meta/FreeCurrency.h"
#include "platform/engine/Component.h"

namespace volley::engine {
class Button;
class GameObject;
class Text;
}  // namespace volley::engine

namespace volley {

// On an object with an engine::Button. Children (each optional): "timer", "free", "value"
// (texts), "attention" (a marker). Runs by itself while enabled: refreshes on enable, writes the
// countdown once a second while on Timer and refreshes when it runs out. Main thread.
class FreeCurrencyButton : public engine::Component {
 public:
  engine::Button* btn = nullptr;
  engine::GameObject* attentionImage = nullptr;
  engine::Text* timerField = nullptr;
  engine::Text* freeField = nullptr;
  engine::Text* valueField = nullptr;
  std::string place;  // where it stands ("lobby", "shop"); for the reader of the layout
  ButtonState state = ButtonState::Disabled;
  DateTime timeTarget;
  float timeFromLastTimerUpdate = 0.0f;  // seconds of frame time since the last countdown text

  // Refreshes the state, then whether it is Active.
  bool isActive();
  // The state from the profile's timers now (TimeManager::serverTime).
  void updateState();
  virtual void OnClick() = 0;

  void awake() override;
  void onEnable() override;
  void update() override;

 protected:
  explicit FreeCurrencyButton(FreeCurrencyKind k) : kind(k) {}
  void setState(ButtonState s);
  void refreshTimerText();
  const FreeCurrencyKind kind;
};

// A video, then one more use; the reward is granted with the use and its popup follows 0.5 s later.
class FreeSoftButton : public FreeCurrencyButton {
 public:
  static constexpr float PopupDelay = 0.5f;
  FreeSoftButton() : FreeCurrencyButton(FreeCurrencyKind::Soft) {}
  void OnClick() override;
  void onWatched();
};

// Disabled while its video is asked for; a video not watched leaves it Disabled until it is
// next enabled.
class FreeHardButton : public FreeCurrencyButton {
 public:
  bool adsIsRequested = false;
  FreeHardButton() : FreeCurrencyButton(FreeCurrencyKind::Hard) {}
  void OnClick() override;
  void onWatched();
  void onEnable() override;
};

}  // namespace volley
