// UIGameMenu: the three answers.
#include "ui/UIGameMenu.h"

#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "ui/UICore.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIWidgets.h"

namespace volley {

// Wires the pause menu: settings opens on top, while the continue button and a tap on the
// background share one handler that returns to the game state.
void UIGameMenu::Init() {
  WireButton(gameObject(), "panel/btnSettings", [] {
    if (Core::UI && Core::UI->settings) Core::UI->settings->Show();
  });
  WireButton(gameObject(), "panel/btnQuit", [this] { OnQuit(); });
  const auto resume = [] {
    if (Core::UI) Core::UI->SetState(UIState::Game);
  };
  WireButton(gameObject(), "panel/btnContinue", resume);
  WireButton(gameObject(), "background", resume);
}

void UIGameMenu::OnQuit() {
  if (!Core::UI || !Core::UI->confirm) return;
  // The answer comes later, when this menu may be gone, so the handler holds a component reference
  // and tests it. The fighter is looked up at that moment too.
  Core::UI->confirm->Confirm(Tr("leave_game_confirm"), [self = gameObject().getComponentRef<UIGameMenu>()] {
    if (UIGameMenu* menu = self.get()) menu->Hide();
    if (Character* me = GameCore::Match.Me) me->Suicide();
  });
}

}  // namespace volley
