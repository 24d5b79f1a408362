// InstagramButton: the follow-us button: opens the game's social page once and pays a one-time reward.
#pragma once

#include "platform/engine/Component.h"

namespace volley::engine {
class Button;
}

namespace volley {

// On an object with an engine::Button, hidden by the lobby until Show asks for it.
class InstagramButton : public engine::Component {
 public:
  static constexpr const char* PageUrl = "https://www.instagram.com/volleyarena.game/";
  static constexpr float PopupDelay = 2.0f;  // seconds: the player is back from the page by then

  engine::Button* btn = nullptr;

  // Visible exactly while the profile has not taken the follow-us reward; gives whether it is.
  bool Show();
  // Opens the page and grants the reward in the same change as its "taken" mark, so a double tap
  // or a process that dies before the popup neither pays twice nor loses it.
  void OnClick();

  void awake() override;
};

}  // namespace volley
