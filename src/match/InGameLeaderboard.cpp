// InGameLeaderboard: the once-a-second refresh of the in-match table.
#include "match/InGameLeaderboard.h"

#include <algorithm>
#include <vector>

#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "match/InGameLeaderboardItem.h"
#include "platform/engine/Time.h"

namespace volley {

void InGameLeaderboard::awake() {
  if (!items.empty() || playerItem) return;  // wired in code
  for (engine::Transform* child : transform().children()) {
    auto* row = child->gameObject().getComponent<InGameLeaderboardItem>();
    if (!row) continue;
    if (child->gameObject().name() == playerItemName) {
      playerItem = row;
    } else if (itemNames.empty() ||
               std::find(itemNames.begin(), itemNames.end(), child->gameObject().name()) != itemNames.end()) {
      items.push_back(row);
    }
  }
}

void InGameLeaderboard::update() {
  updateTimer += engine::Time::deltaTime();
  if (updateTimer > RefreshPeriod) {
    Refresh();
    updateTimer = 0.0f;
  }
}

void InGameLeaderboard::Refresh() {
  // Ten-odd fighters: a small sort once a second.
  std::vector<const CharacterStats*> order;
  order.reserve(GameCore::PlayersStats.size());
  for (const auto& [viewId, stats] : GameCore::PlayersStats) order.push_back(&stats);
  std::sort(order.begin(), order.end(),
            [](const CharacterStats* a, const CharacterStats* b) { return a->Score() > b->Score(); });

  for (size_t i = 0; i < order.size(); ++i) {
    const CharacterStats& s = *order[i];
    const int place = static_cast<int>(i) + 1;
    if (s.IsMine) PlayerPlace = place;
    const bool hasRow = i < items.size() && items[i];
    if (hasRow) items[i]->SetInfo(s.PlayerName, place, s.Score(), "", s.IsMine);
    if (!s.IsMine || !playerItem) continue;
    if (hasRow) {
      playerItem->Hide();
    } else {
      playerItem->SetInfo(s.PlayerName, place, s.Score(), "", true);
      playerItem->Show();
    }
  }
}

}  // namespace volley
