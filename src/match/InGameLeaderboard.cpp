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
  // Ten-odd fighters: a small sort once a second, into storage kept from the last refresh. The
  // records come in hash order, so equal scores are ordered by view id (the earlier fighter of
  // the match first): the same records always give the same table.
  order_.clear();
  for (const auto& [viewId, stats] : GameCore::PlayersStats) order_.push_back({viewId, &stats});
  // View ids are unique, so the order is total and a plain sort gives the one table; a stable
  // sort would take a buffer from the heap every second.
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    const int scoreA = a.stats->Score();
    const int scoreB = b.stats->Score();
    return scoreA != scoreB ? scoreA > scoreB : a.viewId < b.viewId;
  });

  for (size_t i = 0; i < order_.size(); ++i) {
    const CharacterStats& s = *order_[i].stats;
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
