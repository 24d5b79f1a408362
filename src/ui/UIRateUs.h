// UIRateUs: the rate-us prompt: five stars, five-star raters are sent to the store page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class Image;
}  // namespace volley::engine

namespace volley {

// Children "panel/star0" … "panel/star4" (buttons, each with an image "icon"), "panel/btnOk",
// "panel/btnClose". Trigger connects to UIOutlets::TriggerRatePrompt while the screen lives.
class UIRateUs : public UIBase {
 public:
  // Device keys.
  static constexpr const char* VersionKey = "rateus_version";   // app version at the last showing
  static constexpr const char* GoodKey = "rateusgood";          // 1: sent to the store
  static constexpr const char* LastTimeKey = "rateuslasttime";  // clock ticks of the last showing, as text
  static constexpr int MinLevel = 2;                            // profile level (lv) from which it may ask
  static constexpr double MinRunSeconds = 60.0;                 // after the application started
  static constexpr double MinHoursBetween = 12.0;
  static constexpr float ShowDelay = 1.0f;
  static constexpr int StarCount = 5;

  std::string reason;
  int selectedRating = 0;  // index of the chosen star, 0 … 4
  bool rateusRequested = false;
  std::array<engine::Button*, StarCount> stars{};
  engine::Button* okBtn = nullptr;
  glm::vec4 starOnColor{1.0f, 0.72f, 0.1f, 1.0f};
  glm::vec4 starOffColor{0.35f, 0.35f, 0.4f, 1.0f};

  UIRateUs() { animType = AnimationType::Popup; }

  // A new application version may ask again: the five-star mark and the last time are reset.
  void Init() override;
  // Schedules the prompt one second later when every rule allows it (see the .cpp).
  void Trigger(const std::string& why);
  // Shows now, recording the version and the time of this showing.
  void Show() override;
  void SelectStar(int index);
  void OnOk();
  void OnClose();

  // Hours since the stored last showing, by the game clock; a stored time that is unreadable
  // counts as never, one in the future (a clock set back) as long ago.
  static double HoursSinceLastShow();

  void onDestroy() override;

 private:
  bool wired_ = false;
  void paintStars(int lit);
};

}  // namespace volley
