// UIAchievements: rows filled from the manager.
#include "ui/UIAchievements.h"

#include <algorithm>
#include <string>

#include "core/Core.h"
#include "meta/AchManager.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Fills the row widgets from the achievement definitions and the manager's counters. Refresh runs
// before the base class shows the popup, so it opens with current values; without a manager the
// rows still list the achievements, locked and at zero.
void UIAchievements::Show() {
  Refresh();
  UIBase::Show();
}

void UIAchievements::Refresh() {
  AchManager* ach = Core::Achivements;
  const auto& defs = AchManager::Definitions();
  engine::GameObject& obj = gameObject();
  for (size_t i = 0;; ++i) {
    engine::GameObject* row = engine::WidgetTree::Find(obj, "panel/rows/row" + std::to_string(i));
    if (!row) break;
    SetShown(row, i < defs.size());
    // Goes on rather than stops, so that the remaining spare rows are hidden too; the loop ends at
    // the first row missing from the layout.
    if (i >= defs.size()) continue;
    const AchManager::Definition& d = defs[i];
    const bool unlocked = ach && ach->IsUnlocked(d.id);
    // Capped for display: a counter of 130 with a target of 100 reads "100 / 100".
    const int64_t value = ach ? std::min(ach->Value(d.counter), d.target) : 0;
    SetText(WidgetAt<engine::Text>(*row, "title"), Tr(d.id));
    SetText(WidgetAt<engine::Text>(*row, "text"),
            FormatText(Tr(std::string(d.id) + "_text"), {std::to_string(d.target)}));
    // An unlocked achievement shows its full target even if the counter reads lower.
    SetText(WidgetAt<engine::Text>(*row, "progress"),
            FormatText("{0} / {1}", {std::to_string(unlocked ? d.target : value), std::to_string(d.target)}));
    SetShown(engine::WidgetTree::Find(*row, "check"), unlocked);
  }
  SetText(WidgetAt<engine::Text>(obj, "panel/count"),
          FormatText("{0}/{1}", {std::to_string(ach ? ach->UnlockedCount() : 0), std::to_string(defs.size())}));
}

}  // namespace volley
