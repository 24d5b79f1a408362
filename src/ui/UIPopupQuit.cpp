// UIPopupQuit: the two answers.
#include "ui/UIPopupQuit.h"

#include "platform/engine/Application.h"
#include "ui/UIWidgets.h"

namespace volley {

// Wires the two answers once; Yes hides the popup before quitting, No only hides it.
void UIPopupQuit::Init() {
  WireButton(gameObject(), "panel/btnYes", [this] {
    Hide();
    engine::Application::Quit();
  });
  WireButton(gameObject(), "panel/btnNo", [this] { Hide(); });
}

}  // namespace volley
