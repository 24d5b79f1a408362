// UIQuests: the daily quests screen: the pack's rows, the star bar with its three chests, the timer.
#pragma once

#include <array>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// One quest row ("rows/row<i>"): children "bg", "icon", "text", "stars", "reward", "progress",
// "btnGo", "btnCollect", "check".
struct DailyQuestItem {
  engine::GameObject* root = nullptr;
  engine::GameObject* background = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* text = nullptr;
  engine::Text* stars = nullptr;
  engine::Text* reward = nullptr;
  engine::Image* rewardIcon = nullptr;  // the reward's currency beside its number
  engine::Text* progress = nullptr;
  engine::Button* btnGo = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::GameObject* check = nullptr;
};

// Shown in UIState::Quests. The pack is Core::Quests' (the profile's); the screen only draws it
// and forwards taps, so a tap twice or a screen closed mid-way never pays twice. Children:
// "rows/row0" … "row9", "stars", "starsBar", "chest0" … "chest2" (each with "light" and "check"),
// "timer". Refreshes when shown, on every profile change and once a second while shown.
class UIQuests : public UIBase {
 public:
  static constexpr int Rows = 10;
  std::array<DailyQuestItem, Rows> rows{};
  std::array<engine::Button*, 3> chests{};
  engine::Text* starsField = nullptr;
  engine::Image* starsProgressImage = nullptr;
  engine::Text* timerField = nullptr;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Refresh();
  // "{0}:{1:00}:{2:00}": whole hours, minutes, seconds.
  static std::string TimerText(int64_t seconds);

  void update() override;
  void onDestroy() override;

 private:
  void onProfileChanged();
  void onSecond();
  float secondCounter_ = 0.0f;
  const void* subscribed_ = nullptr;
};

}  // namespace volley
