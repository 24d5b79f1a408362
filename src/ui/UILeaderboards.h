// UILeaderboards: the global boards: type and time tabs, the top 20 and the player's own place.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "meta/LeaderboardsManager.h"
#include "platform/services/BackendService.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// One board row ("rows/row<i>"): children "place", "name", "rank", "weapon", "country",
// "online", "bg", "bgMine".
struct LeaderboardItem {
  engine::GameObject* root = nullptr;
  engine::Text* placeField = nullptr;
  engine::Text* nameField = nullptr;
  engine::Text* rankField = nullptr;
  engine::Image* weaponImage = nullptr;
  engine::Image* countyImage = nullptr;
  engine::GameObject* onlineImage = nullptr;
  engine::GameObject* bgImage = nullptr;
  engine::GameObject* bgMineImage = nullptr;
};

// Shown in UIState::Leaderboards. Children: "tabs/btnKills", "tabs/btnMaxKills", "tabs/btnScore",
// "tabs/btnPlayerLevel", "tabs/btnDaily", "tabs/btnWeekly", "tabs/btnTotal" (each may hold a
// "selected" marker), "rows/row0" … "row20", "loading", "loadingText", "error", "btnRetry".
// Every load carries a fresh loadId so answers of a tab left meanwhile are dropped; the rows are
// drawn once both the top and the player's own entry have come.
class UILeaderboards : public UIBase {
 public:
  static constexpr int Rows = LeaderboardsManager::TopCount + 1;
  static constexpr int64_t OnlineTicks = 3 * 36'000'000'000LL;  // a login within 3 hours

  LeaderboardType currentType = LeaderboardType::Kills;
  LeaderboardTime currentTime = LeaderboardTime::Daily;
  int loadId = 0;
  std::vector<services::LeaderboardEntry> me;
  std::vector<services::LeaderboardEntry> allOther;
  std::array<LeaderboardItem, Rows> rows{};

  engine::GameObject* rowsRoot = nullptr;
  engine::GameObject* headerRoot = nullptr;  // the column titles, shown with the rows
  engine::GameObject* loadingImage = nullptr;
  engine::GameObject* loadingText = nullptr;
  engine::GameObject* errorText = nullptr;
  engine::Button* retryButton = nullptr;
  std::array<engine::Button*, 4> typeTabs{};
  std::array<engine::Button*, 3> timeTabs{};

  void Init() override;
  void Show() override;

  void SelectType(LeaderboardType type);
  void SelectTime(LeaderboardTime time);
  void Load();

  // The picture of a country's flag ("CountriesFlags/<code>", lower case), or empty when the code
  // is not two letters or no such picture ships.
  static std::string FlagPicture(const std::string& countryCode);

 private:
  void onTop(const std::vector<services::LeaderboardEntry>& entries, int id);
  void onMyself(const std::vector<services::LeaderboardEntry>& entries, int id);
  void onError(const std::string* error, int id);
  void draw();
  void drawRow(LeaderboardItem& row, const services::LeaderboardEntry& entry, int index, const std::string& myId);

  bool topArrived_ = false;
  bool meArrived_ = false;
  // Answers come on later frames and may outlive the screen: they reach it through this.
  std::shared_ptr<UILeaderboards*> self_ = std::make_shared<UILeaderboards*>(this);
};

}  // namespace volley
