// UIGameResults: filling the rows.
#include "ui/UIGameResults.h"

#include <algorithm>
#include <string>
#include <utility>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Ranks the match's fighters and writes them into a fixed set of rows, then leads on to the
// rewards. Ordered sorts by kills, highest first, with the lower view id first among equals: ids
// 3, 1 and 2 with 5, 7 and 5 kills come out as 1, 2, 3. It returns pointers into
// GameCore::PlayersStats, so the list must be used before those entries are removed; Show reads it
// at once and keeps nothing.
std::vector<const CharacterStats*> UIGameResults::Ordered() {
  std::vector<std::pair<int, const CharacterStats*>> byId;
  byId.reserve(GameCore::PlayersStats.size());
  for (const auto& [viewId, stats] : GameCore::PlayersStats) byId.emplace_back(viewId, &stats);
  std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) {
    if (a.second->Kills != b.second->Kills) return a.second->Kills > b.second->Kills;
    return a.first < b.first;
  });
  std::vector<const CharacterStats*> out;
  out.reserve(byId.size());
  for (const auto& entry : byId) out.push_back(entry.second);
  return out;
}

void UIGameResults::Init() {
  engine::GameObject& obj = gameObject();
  for (size_t i = 0; i < RowCount; ++i) {
    const std::string base = "panel/rows/row" + std::to_string(i);
    Row& r = rows_[i];
    r.root = engine::WidgetTree::Find(obj, base);
    r.name = WidgetAt<engine::Text>(obj, base + "/name");
    r.kills = WidgetAt<engine::Text>(obj, base + "/kills");
    r.deaths = WidgetAt<engine::Text>(obj, base + "/deaths");
    r.portrait = WidgetAt<engine::Image>(obj, base + "/portrait");
    r.highlight = engine::WidgetTree::Find(obj, base + "/highlight");
  }
  WireButton(obj, "panel/btnNext", [this] { OnNext(); });
}

void UIGameResults::Show() {
  const std::vector<const CharacterStats*> order = Ordered();
  for (size_t i = 0; i < RowCount; ++i) {
    Row& r = rows_[i];
    // Rows beyond the number of fighters are hidden, and fighters ranked beyond RowCount get no
    // row.
    const bool used = i < order.size();
    SetShown(r.root, used);
    if (!used) continue;
    const CharacterStats& s = *order[i];
    SetText(r.name, s.PlayerName);
    SetText(r.kills, std::to_string(s.Kills));
    SetText(r.deaths, std::to_string(s.Deaths));
    // The portrait is changed only for a SkinId above 0; otherwise the row keeps its present
    // sprite.
    if (r.portrait && Core::GameData && s.SkinId > 0) r.portrait->sprite = Core::GameData->GetIconBySkin(s.SkinId);
    SetShown(r.highlight, s.IsMine);
  }
  // Comes last, so the rows are already filled when the screen appears.
  UIBase::Show();
}

void UIGameResults::OnNext() {
  Hide();
  if (Core::UI) Core::UI->SetState(UIState::GameRewards);
}

}  // namespace volley
