// UIMiner: the miner popup (its chest, the countdown, the claim) and ButtonMiner, its lobby button.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// A popup over the lobby. Children: "panel/running" (with "counter", "bar", "timer", "chest",
// "hand", "btnClaim") shown while the miner runs, "panel/idle" shown otherwise. Refreshes when
// shown and once a second while shown. The claim goes through MinerManager, which pays once.
class UIMiner : public UIBase {
 public:
  // The chest pictures, emptiest first.
  std::vector<std::string> chestSprites = {"miner_chest_0", "miner_chest_1", "miner_chest_2", "miner_chest_3"};
  engine::GameObject* running = nullptr;
  engine::GameObject* idle = nullptr;
  engine::Text* counter = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* timer = nullptr;
  engine::Image* chest = nullptr;
  engine::GameObject* hand = nullptr;
  engine::Button* btnClaim = nullptr;

  UIMiner() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override;
  void Refresh();
  void Claim();
  // The picture for a crystals of a list of n: 0 below 4, n − 3 up to 13, n − 2 up to 20, else n − 1.
  static int ChestIndex(int64_t crystals, int count);
  // "{0:00}:{1:00}:{2:00}".
  static std::string TimerText(int64_t seconds);

  void update() override;

 private:
  float secondCounter_ = 0.0f;
};

// On the lobby's miner button: opens the miner popup and shows "{0}/{1}" (children "counter",
// "full"), refreshed once a second and when it becomes visible.
class ButtonMiner : public engine::Component {
 public:
  engine::Text* counter = nullptr;
  engine::GameObject* full = nullptr;

  void awake() override;
  void onEnable() override { Refresh(); }
  void update() override;
  void Refresh();

 private:
  float secondCounter_ = 0.0f;
  int64_t shownInside_ = -1;
  int shownSize_ = -1;
};

}  // namespace volley
