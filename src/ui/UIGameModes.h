// UIGameModes: the mode chooser: IO, Battle Royale (from a profile level), the campaign's worlds
// and the boss fight's menu, with the online choice kept on the device.
#pragma once

#include <glm/vec4.hpp>

#include "ui/UIStateScreen.h"

namespace volley::engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace volley::engine

namespace volley {

// Shown in UIState::GameModes. Children: "btnIO", "btnBattleRoyale" (with "lock" and its
// "lock/text"), "btnBossFight", "btnCampaign", "onlineToggle" (a toggle with the labels
// "online", "offline" and the marker "on").
class UIGameModes : public UIStateScreen {
 public:
  // The device key of the online choice: 1 online, 0 (the default) offline.
  static constexpr const char* OnlineKey = "wuryebxew7t285b674rtvctew";

  engine::Button* btnIO = nullptr;
  engine::Button* btnBattleRoyale = nullptr;
  engine::Button* btnBossFight = nullptr;
  engine::Button* btnCampaign = nullptr;
  engine::Toggle* onlineToggle = nullptr;
  engine::Text* battleRoyaleLockField = nullptr;
  engine::GameObject* battleRoyaleLockObject = nullptr;
  glm::vec4 toggleOnColor{1.0f, 0.72f, 0.1f, 1.0f};
  glm::vec4 toggleOffColor{0.6f, 0.6f, 0.6f, 1.0f};
  bool started = false;  // one start (or boss menu) per opening

  UIGameModes() { AddState(UIState::GameModes); }
  void Init() override;
  void Show() override;

  void OnIO();
  void OnBattleRoyale();
  void OnBossFight();
  void OnCampaign();
  void OnToggle(bool online);

  static bool StoredOnline();

 private:
  void startMode(GameMode mode);
};

}  // namespace volley
