// UILevelUp: the experience popup: the profile's bar filling up after a match, and the key and
// energy of a level gained.
#pragma once

#include <array>
#include <cstdint>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class Image;
class Text;
class GameObject;
}  // namespace volley::engine

namespace volley {

// The root's "exp" screen. Children: "panel/level", "panel/expText", "panel/bar" (an image, its
// fill), "panel/rewards/slot0" … (each "icon", "level", "check"), "panel/btnOk". The profile's
// add-experience operation opens it (ProfileOutlets::ShowExp, connected at Init) before it adds.
// Only one level-up is animated and paid per opening, however many levels the amount gains.
class UILevelUp : public UIBase {
 public:
  static constexpr float StartDelay = 0.5f;  // from the opening to the bar's first move
  static constexpr int SlotCount = 3;

  int32_t expForNextLevel = 1;
  int32_t exp = 0;
  int32_t addExp = 0;
  int32_t currentExp = 0;
  int32_t targetExp = 0;
  bool go = false;
  bool animationEnded = true;
  float speed = 2.0f;  // of the amount added, per second

  UILevelUp() { animType = AnimationType::Popup; }
  void Init() override;
  void onDestroy() override;
  using UIBase::Show;
  void Show(int32_t level, int32_t exp, int32_t addExp, int32_t expForNextLevel);
  void update() override;
  // The OK button: closes the popup once the bar has stopped.
  void OnOk();

 private:
  void showProgress();
  void finish();

  engine::Text* levelField_ = nullptr;
  engine::Text* expField_ = nullptr;
  engine::Image* bar_ = nullptr;
  struct Slot {
    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* level = nullptr;
    engine::GameObject* check = nullptr;
  };
  std::array<Slot, SlotCount> slots_{};
  bool paid_ = true;    // this opening's level-up was paid (or none was due)
  int showSerial_ = 0;  // a delayed start belongs to the opening it was scheduled by
};

}  // namespace volley
