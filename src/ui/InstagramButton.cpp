// InstagramButton: visibility and the one-time reward.
#include "ui/InstagramButton.h"

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"

namespace volley {

// Wires a button that opens a web page, marks the reward as taken in the profile, grants it and
// shows a popup later; Show and OnClick both read that mark.
void InstagramButton::awake() {
  btn = gameObject().getComponent<engine::Button>();
  if (btn) btn->addListener([this] { OnClick(); });
}

bool InstagramButton::Show() {
  const bool shown = Core::Player && !Core::Player->NewBalance().Instagram();
  gameObject().setActive(shown);
  return shown;
}

void InstagramButton::OnClick() {
  // Checked again at the click, since the mark may have been set after Show made the button
  // visible.
  if (!Core::Player || Core::Player->NewBalance().Instagram()) {
    gameObject().setActive(false);
    return;
  }
  engine::Application::OpenURL(PageUrl);
  PlayerData& player = *Core::Player;
  player.NewBalance().setInstagram(true);
  player.CallOnChanged(PlayerDataField::Balance);
  gameObject().setActive(false);
  if (!Core::GameData) return;
  const Reward reward = Core::GameData->InstagramReward;
  RewardActions::Take(reward, false, "instagram");
  // Captures only the reward, because the button has already been hidden when the delay ends.
  Core::WaitBefore(PopupDelay, [reward] {
    if (ProfileOutlets::ShowReward) ProfileOutlets::ShowReward(reward);
  });
}

}  // namespace volley
