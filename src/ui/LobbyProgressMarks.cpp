// LobbyProgressMarks: the three marks.
#include "ui/LobbyProgressMarks.h"

#include <string>

#include "core/Core.h"
#include "meta/AchManager.h"
#include "meta/QuestsManager.h"
#include "platform/engine/Engine.h"
#include "ui/UIText.h"
#include "ui/UITrophyRoad.h"
#include "ui/UIWidgets.h"

namespace volley {

void LobbyProgressMarks::onEnable() {
  if (Core::Achivements) Core::Achivements->LoadAchProgress();
  Refresh();
}

void LobbyProgressMarks::update() {
  secondCounter_ += engine::Engine::current().deltaTime();
  if (secondCounter_ < 1.0f) return;
  secondCounter_ = 0.0f;
  Refresh();
}

void LobbyProgressMarks::Refresh() {
  engine::GameObject& obj = gameObject();
  SetShown(engine::WidgetTree::Find(obj, "btnQuests/attentionQuests"), Core::Quests && Core::Quests->HasActions());
  SetShown(engine::WidgetTree::Find(obj, "btnTrophy/trophyAttention"), UITrophyRoad::HasNotTakenRewards());
  const int unlocked = Core::Achivements ? Core::Achivements->UnlockedCount() : 0;
  SetText(WidgetAt<engine::Text>(obj, "btnAchievements/count"),
          FormatText("{0}/{1}", {std::to_string(unlocked), std::to_string(AchManager::Definitions().size())}));
}

}  // namespace volley
