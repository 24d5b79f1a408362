// InGameLeaderboard: the live table of the best scores in an IO match, with the player's own row.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley {

class InGameLeaderboardItem;
struct CharacterStats;

// Reads GameCore::PlayersStats once a second while visible (the in-match screen decides when:
// the IO mode outside the guided first game). The rows live under the table's object.
class InGameLeaderboard : public engine::Component {
 public:
  std::vector<InGameLeaderboardItem*> items;    // the rows, best first; their number is the layout's
  InGameLeaderboardItem* playerItem = nullptr;  // the player's separate row
  int PlayerPlace = 0;                          // the local player's place at the last refresh (1 = best)
  float updateTimer = 0.0f;                     // seconds since the last refresh

  static constexpr float RefreshPeriod = 1.0f;  // seconds

  // Sorts the match's records by score (equal scores by view id, lower first), fills the rows and
  // places the player's row.
  void Refresh();

  // Scene settings name the rows ("items") and the player's row ("playerItem") among the
  // table's children; without names every row child but the player's is taken in child order.
  std::vector<std::string> itemNames;
  std::string playerItemName = "PlayerItem";

  void awake() override;
  // Becoming visible refreshes on the next frame.
  void onEnable() override { updateTimer = 999.0f; }
  void update() override;

 private:
  struct Entry {
    int viewId;
    const CharacterStats* stats;
  };
  std::vector<Entry> order_;  // the last refresh's order; kept so a refresh allocates nothing new
};

}  // namespace volley
