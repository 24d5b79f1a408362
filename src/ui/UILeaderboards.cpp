// UILeaderboards: tabs, loads and the board's rows.
#include "ui/UILeaderboards.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "core/Utils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "profile/AuthManager.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Loads one leaderboard at a time and draws it once two separate answers are in. A tab sets the
// type or time and calls Load, which resets the screen, raises loadId and asks for the top entries
// and the player's own. onTop and onMyself each store their part, and whichever comes second calls
// draw; onError ends the load and offers a retry. Each answer is checked against loadId first, so
// only the latest load can change the screen.
constexpr const char* TypeTabs[] = {"tabs/btnKills", "tabs/btnMaxKills", "tabs/btnScore", "tabs/btnPlayerLevel"};
constexpr const char* TimeTabs[] = {"tabs/btnDaily", "tabs/btnWeekly", "tabs/btnTotal"};

// The account whose row is highlighted: the one of the last login.
std::string myAccountId() {
  // The id from the login is preferred; the service's account id serves when there is no login
  // object or its id is empty.
  if (Core::Auth && !Core::Auth->BackendUserId.empty()) return Core::Auth->BackendUserId;
  return services::BackendService::Get().AccountId();
}

// The tab of the board on show cannot be pressed again; its marker says which it is.
void setTab(engine::Button* tab, bool current) {
  if (!tab) return;
  tab->interactable = !current;
  SetShown(engine::WidgetTree::Find(tab->gameObject(), "selected"), current);
}

}  // namespace

std::string UILeaderboards::FlagPicture(const std::string& countryCode) {
  // The code comes from the service: only two plain letters ever become part of a path.
  if (countryCode.size() != 2) return {};
  std::string code;
  for (char c : countryCode) {
    // The cast matters: isalpha and tolower are undefined for negative char values, which bytes
    // above 127 can be.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string name = "CountriesFlags/" + code;
  // Either file form is enough, and the name is returned without its extension: "DE" gives
  // "CountriesFlags/de".
  for (const char* ext : {".png", ".json"})
    if (!engine::Resources::FullPath(name + ext).empty()) return name;
  return {};
}

void UILeaderboards::Init() {
  engine::GameObject& obj = gameObject();
  // A tab's position is cast to the enum, and Load compares the same way, so the order of TypeTabs
  // and TimeTabs has to match the enum values.
  for (int i = 0; i < 4; ++i)
    typeTabs[static_cast<size_t>(i)] =
        WireButton(obj, TypeTabs[i], [this, i] { SelectType(static_cast<LeaderboardType>(i)); });
  for (int i = 0; i < 3; ++i)
    timeTabs[static_cast<size_t>(i)] =
        WireButton(obj, TimeTabs[i], [this, i] { SelectTime(static_cast<LeaderboardTime>(i)); });
  retryButton = WireButton(obj, "btnRetry", [this] { Load(); });
  rowsRoot = engine::WidgetTree::Find(obj, "rows");
  headerRoot = engine::WidgetTree::Find(obj, "header");
  loadingImage = engine::WidgetTree::Find(obj, "loading");
  loadingText = engine::WidgetTree::Find(obj, "loadingText");
  errorText = engine::WidgetTree::Find(obj, "error");
  for (int i = 0; i < Rows; ++i) {
    LeaderboardItem& r = rows[static_cast<size_t>(i)];
    r.root = engine::WidgetTree::Find(obj, "rows/row" + std::to_string(i));
    if (!r.root) continue;
    r.placeField = WidgetAt<engine::Text>(*r.root, "place");
    r.nameField = WidgetAt<engine::Text>(*r.root, "name");
    r.rankField = WidgetAt<engine::Text>(*r.root, "rank");
    r.weaponImage = WidgetAt<engine::Image>(*r.root, "weapon");
    r.countyImage = WidgetAt<engine::Image>(*r.root, "country");
    r.onlineImage = engine::WidgetTree::Find(*r.root, "online");
    r.bgImage = engine::WidgetTree::Find(*r.root, "bg");
    r.bgMineImage = engine::WidgetTree::Find(*r.root, "bgMine");
  }
}

void UILeaderboards::Show() {
  // Only an opening from the hidden state goes back to the kills board; calling Show on the open
  // screen keeps the tab and its rows.
  if (!Active) SelectType(LeaderboardType::Kills);
  UIBase::Show();
}

void UILeaderboards::SelectType(LeaderboardType type) {
  currentType = type;
  // A new type begins at the daily board, whichever period was chosen before.
  currentTime = LeaderboardTime::Daily;
  Load();
}

void UILeaderboards::SelectTime(LeaderboardTime time) {
  currentTime = time;
  Load();
}

void UILeaderboards::Load() {
  // If loadId was 4, this load is number 5, and an answer still under way for 4 is ignored when it
  // arrives.
  const int id = ++loadId;
  for (int i = 0; i < 4; ++i) setTab(typeTabs[static_cast<size_t>(i)], static_cast<int>(currentType) == i);
  for (int i = 0; i < 3; ++i) setTab(timeTabs[static_cast<size_t>(i)], static_cast<int>(currentTime) == i);
  SetShown(errorText, false);
  if (retryButton) SetShown(&retryButton->gameObject(), false);
  SetShown(loadingImage, true);
  SetShown(loadingText, true);
  SetShown(rowsRoot, false);
  SetShown(headerRoot, false);
  me.clear();
  allOther.clear();
  topArrived_ = meArrived_ = false;
  if (!Core::Leaderboards) {
    // The current id is passed so that onError accepts it; the null error means nothing is logged.
    onError(nullptr, id);
    return;
  }
  // Not logged in, both answer at once; the second error finds the screen already showing it.
  std::weak_ptr<UILeaderboards*> weak = self_;
  Core::Leaderboards->LoadTop(
      currentType, currentTime,
      [weak](const std::vector<services::LeaderboardEntry>& entries, int answerId) {
        // Only the screen owns self_, so the lock fails once the screen is destroyed and the
        // answer is dropped.
        if (auto self = weak.lock()) (*self)->onTop(entries, answerId);
      },
      [weak](const std::string* error, int answerId) {
        if (auto self = weak.lock()) (*self)->onError(error, answerId);
      },
      id);
  // An error from inside LoadTop raises loadId as well, so the player's own entry is not requested
  // for a load that has already failed.
  if (id != loadId) return;  // the top load's answer already started another one
  Core::Leaderboards->LoadMyself(
      currentType, currentTime,
      [weak](const std::vector<services::LeaderboardEntry>& entries, int answerId) {
        if (auto self = weak.lock()) (*self)->onMyself(entries, answerId);
      },
      [weak](const std::string* error, int answerId) {
        if (auto self = weak.lock()) (*self)->onError(error, answerId);
      },
      id);
}

void UILeaderboards::onTop(const std::vector<services::LeaderboardEntry>& entries, int id) {
  if (id != loadId) return;
  // Copied, because drawing may have to wait for the other answer.
  allOther = entries;
  topArrived_ = true;
  if (meArrived_) draw();
}

void UILeaderboards::onMyself(const std::vector<services::LeaderboardEntry>& entries, int id) {
  if (id != loadId) return;
  me = entries;
  meArrived_ = true;
  if (topArrived_) draw();
}

void UILeaderboards::onError(const std::string* error, int id) {
  if (id != loadId) return;
  if (error) engine::Log::error("leaderboard: " + *error);
  // The other half of a failed load draws nothing when it comes.
  topArrived_ = meArrived_ = false;
  // This retires the failed load's number: if load 5 fails, loadId becomes 6, the other answer to
  // 5 is dropped and the next Load runs as 7.
  ++loadId;
  SetShown(errorText, true);
  if (retryButton) SetShown(&retryButton->gameObject(), true);
  SetShown(rowsRoot, false);
  SetShown(headerRoot, false);
  SetShown(loadingImage, false);
  SetShown(loadingText, false);
}

void UILeaderboards::draw() {
  SetShown(rowsRoot, true);
  SetShown(headerRoot, true);
  const std::string myId = myAccountId();
  const auto mine = [&](const services::LeaderboardEntry& e) {
    // Empty ids are ruled out first, as an empty myId would otherwise match every entry without an
    // id. The id of the fetched own entry counts too, in case it differs from the login's.
    return !e.Profile.PlayerId.empty() &&
           (e.Profile.PlayerId == myId || (!me.empty() && e.Profile.PlayerId == me.front().Profile.PlayerId));
  };
  const bool meInTop = std::any_of(allOther.begin(), allOther.end(), mine);
  const size_t top = std::min(allOther.size(), static_cast<size_t>(LeaderboardsManager::TopCount));
  for (size_t i = 0; i < rows.size(); ++i) {
    LeaderboardItem& row = rows[i];
    const services::LeaderboardEntry* entry = nullptr;
    // The own entry goes right below the top ones, and only if it is not among them. With 7 top
    // entries it lands in row 7; with a full top it takes the one extra row. Rows after that are
    // hidden.
    if (i < top)
      entry = &allOther[i];
    else if (i == top && !meInTop && !me.empty())
      entry = &me.front();
    SetShown(row.root, entry != nullptr);
    if (entry) drawRow(row, *entry, static_cast<int>(i), myId);
  }
  SetShown(loadingImage, false);
  SetShown(loadingText, false);
}

void UILeaderboards::drawRow(LeaderboardItem& row, const services::LeaderboardEntry& entry, int index,
                             const std::string& myId) {
  const services::PlayerProfile& p = entry.Profile;
  // The same test as `mine` in draw(); the two have to stay in step, or a player could be
  // highlighted in the top and listed again below it.
  const bool mine =
      !p.PlayerId.empty() && (p.PlayerId == myId || (!me.empty() && p.PlayerId == me.front().Profile.PlayerId));
  // Positions count from 0, so position 0 reads "#1". The value is widened to 64 bits before one
  // is added.
  SetText(row.placeField, FormatText("#{0}", {std::to_string(static_cast<int64_t>(entry.Position) + 1)}));
  // Even rows get the striped background, except the player's own, which has its own.
  SetShown(row.bgImage, index % 2 == 0 && !mine);
  SetShown(row.bgMineImage, mine);
  SetText(row.nameField, p.DisplayName.empty() ? Tr("lb_unnamed") : p.DisplayName);
  // The board's own value: on the daily and weekly boards the profile's all-time figure would
  // disagree with the order of the rows.
  SetText(row.rankField, Utils::NumberWithSpacec(entry.StatValue));

  const auto weapon = std::find_if(p.Statistics.begin(), p.Statistics.end(),
                                   [](const services::StatisticValue& s) { return s.StatisticName == "Weapon"; });
  std::string icon;
  // The id comes from another player's profile and may be unknown here, so it is looked up before
  // GetView; without a view the weapon picture is hidden.
  if (weapon != p.Statistics.end() && Core::WeaponsData && Core::WeaponsData->viewsById.count(weapon->Value))
    icon = Core::WeaponsData->GetView(weapon->Value).icon;
  if (row.weaponImage) {
    row.weaponImage->sprite = icon;
    SetShown(&row.weaponImage->gameObject(), !icon.empty());
  }

  // Only the first location counts, and a player without one gets no flag.
  const std::string flag = p.Locations.empty() ? std::string() : FlagPicture(p.Locations.front());
  if (row.countyImage) {
    row.countyImage->sprite = flag;
    SetShown(&row.countyImage->gameObject(), !flag.empty());
  }
  // Ticks are 100 ns, so 3 hours are 108,000,000,000. A login 2 hours ago (72,000,000,000) counts
  // as online, one exactly 3 hours ago does not, and neither does a profile without a login time.
  SetShown(row.onlineImage, p.LastLogin && TimeManager::UtcNow().ticks - *p.LastLogin < OnlineTicks);
}

}  // namespace volley
