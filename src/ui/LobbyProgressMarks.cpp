// LobbyProgressMarks: the achievements counter on the lobby.
#include "ui/LobbyProgressMarks.h"

#include <string>

#include "core/Core.h"
#include "meta/AchManager.h"
#include "platform/engine/Engine.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Writes the achievements counter as unlocked/total, at once on enabling and then from update
// whenever a second of frame time has gathered.
void LobbyProgressMarks::onEnable() { Refresh(); }

void LobbyProgressMarks::update() {
  secondCounter_ += engine::Engine::current().deltaTime();
  if (secondCounter_ < 1.0f) return;
  secondCounter_ = 0.0f;
  Refresh();
}

void LobbyProgressMarks::Refresh() {
  engine::GameObject& obj = gameObject();
  // Without the achievements manager the count reads 0, while the total still comes from the
  // static definitions.
  const int unlocked = Core::Achivements ? Core::Achivements->UnlockedCount() : 0;
  SetText(WidgetAt<engine::Text>(obj, "btnAchievements/count"),
          FormatText("{0}/{1}", {std::to_string(unlocked), std::to_string(AchManager::Definitions().size())}));
}

}  // namespace volley
