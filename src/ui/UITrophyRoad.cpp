// UITrophyRoad: sections, cells and taps.
#include "ui/UITrophyRoad.h"

#include <algorithm>
#include <string>

#include "catalogues/GameData.h"
#include "catalogues/Reward.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "meta/RewardActions.h"
#include "meta/TrophyRoad.h"
#include "profile/PlayerData.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

using Track = TrophyRoad::Track;

// Shows the trophy road one world at a time and lets the player take its steps. Init wires the
// widgets and builds the sections, Show picks the starting section, and the arrows go through
// ShowSection to Refresh, which redraws the columns with fillCell. What is taken or can be taken
// is asked of TrophyRoad at each redraw, so no copy of it is kept here. While the popup is active,
// a profile change redraws it too.
const char* leagueKey(int index) {
  static constexpr const char* keys[] = {"bronze_league_name", "silver_league_name", "gold_league_name"};
  return keys[index < 0 ? 0 : index > 2 ? 2 : index];
}

// Only these types show a number in their cell; for other rewards the amount is blanked.
bool isCurrency(RewardType t) {
  return t == RewardType::MoneySoft || t == RewardType::MoneyHard || t == RewardType::Key1 || t == RewardType::Key2;
}

}  // namespace

bool UITrophyRoad::HasNotTakenRewards() { return TrophyRoad::HasNotTakenRewards(); }

void UITrophyRoad::Init() {
  engine::GameObject& obj = gameObject();
  leagueField = WidgetAt<engine::Text>(obj, "panel/league");
  titleField = WidgetAt<engine::Text>(obj, "panel/title");
  takenField = WidgetAt<engine::Text>(obj, "panel/taken");
  vipGroup = WidgetAt<engine::CanvasGroup>(obj, "panel/vip");
  // The arrows may ask for section -1 or one past the end; ShowSection clamps the index.
  WireButton(obj, "panel/btnPrev", [this] { ShowSection(section - 1); });
  WireButton(obj, "panel/btnNext", [this] { ShowSection(section + 1); });
  for (int track = 0; track < 2; ++track)
    for (int i = 0; i < Columns; ++i) {
      const std::string path = std::string(track == 0 ? "panel/free/step" : "panel/vip/step") + std::to_string(i);
      engine::GameObject* cellObj = engine::WidgetTree::Find(obj, path);
      if (!cellObj) continue;
      Cell& c = (track == 0 ? free : vip)[static_cast<size_t>(i)];
      c.button = WireButton(obj, path, [this, track, i] {
        if (section < 0 || section >= static_cast<int>(sections.size())) return;
        // Worked out at the tap, not at wiring, so one set of buttons serves each section: column
        // 2 of a section starting at step 5 takes step 7.
        const int k = sections[static_cast<size_t>(section)].firstStep + i;
        if (TrophyRoad::Take(track == 0 ? Track::Free : Track::Vip, k)) Refresh();
      });
      c.amount = WidgetAt<engine::Text>(*cellObj, "amount");
      c.icon = WidgetAt<engine::Image>(*cellObj, "icon");
      c.progress = engine::WidgetTree::Find(*cellObj, "progress");
      c.taken = engine::WidgetTree::Find(*cellObj, "taken");
      c.highlight = engine::WidgetTree::Find(*cellObj, "highlight");
    }
  buildSections();
}

// The road is built once: its sections follow the catalogue, which does not change in a run.
void UITrophyRoad::buildSections() {
  sections.clear();
  // Without the catalogue the list stays empty, and Show tries again.
  if (!Core::GameData) return;
  const WorldsData& worlds = Core::GameData->Worlds;
  int step = 0;
  for (int l = 0; l < TrophyRoad::Leagues && l < static_cast<int>(worlds.leagues.size()); ++l)
    for (const WorldData& w : worlds.leagues[static_cast<size_t>(l)].worlds) {
      // firstStep is the running total of arenas before this world: worlds of 5, 5 and 4 arenas
      // start at steps 0, 5 and 10.
      sections.push_back({l, w.id, step, static_cast<int>(w.arenas.size())});
      step += static_cast<int>(w.arenas.size());
    }
}

void UITrophyRoad::Show() {
  if (sections.empty()) buildSections();
  // A second Show while the popup is open keeps the section the player is looking at and adds no
  // second subscription.
  if (!Active) {
    if (Core::Player && !subscribed_) {
      Core::Player->OnChanged.add(this, &UITrophyRoad::onProfileChanged);
      subscribed_ = Core::Player;
    }
    section = FirstHighlightedSection();
  }
  Refresh();
  UIBase::Show();
}

void UITrophyRoad::Hide() {
  // Unsubscribes only if the current player is the object subscribed to; a player that has since
  // been replaced is not touched through the old pointer.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
  UIBase::Hide();
}

void UITrophyRoad::onDestroy() {
  // Repeated here because the popup can be destroyed without Hide, which would leave the profile
  // calling a dead object.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
}

int UITrophyRoad::FirstHighlightedSection() const {
  // Taken is a count, and since steps are taken in order it is also the index of the next one.
  const int freeNext = TrophyRoad::Taken(Track::Free);
  int target = freeNext;
  // The VIP step wins if it can be taken and the free one cannot, or if it lies earlier. With both
  // ready, VIP at 2 and free at 6, the target is 2.
  if (TrophyRoad::CanTake(Track::Vip, TrophyRoad::Taken(Track::Vip)) &&
      (!TrophyRoad::CanTake(Track::Free, freeNext) || TrophyRoad::Taken(Track::Vip) < freeNext))
    target = TrophyRoad::Taken(Track::Vip);
  for (size_t s = 0; s < sections.size(); ++s)
    if (target < sections[s].firstStep + sections[s].steps) return static_cast<int>(s);
  // Reached when the target lies past the last step, as on a finished road; the last section is
  // shown then.
  return sections.empty() ? 0 : static_cast<int>(sections.size()) - 1;
}

void UITrophyRoad::ShowSection(int index) {
  if (sections.empty()) return;
  section = std::clamp(index, 0, static_cast<int>(sections.size()) - 1);
  Refresh();
}

void UITrophyRoad::fillCell(Cell& cell, int track, int step) {
  const Track t = track == 0 ? Track::Free : Track::Vip;
  const Reward* reward = TrophyRoad::RewardAt(t, step);
  const std::vector<TrophyRoad::Step> steps =
      Core::GameData ? TrophyRoad::Steps(Core::GameData->Worlds) : std::vector<TrophyRoad::Step>{};
  // A step outside the list counts as incomplete, as does each step while there is no catalogue.
  const bool complete =
      static_cast<size_t>(step) < steps.size() && TrophyRoad::IsStepComplete(steps[static_cast<size_t>(step)]);
  const bool vipOn = Core::Player && Core::Player->NewBalance().VipActive();
  if (reward && isCurrency(reward->type)) {
    SetText(cell.amount, Utils::NumberWithSpacec(reward->number));
  } else {
    SetText(cell.amount, "");
  }
  // Every reward shows its picture (currencies their icon over the amount).
  if (cell.icon) {
    SetShown(&cell.icon->gameObject(), reward != nullptr);
    if (reward) cell.icon->sprite = RewardActions::Icon(*reward);
  }
  SetShown(cell.progress, complete);
  SetShown(cell.taken, step < TrophyRoad::Taken(t));
  // Marks just the next step of the track, once complete; on the VIP track the flag must also be
  // active.
  SetShown(cell.highlight, step == TrophyRoad::Taken(t) && complete && (t == Track::Free || vipOn));
  if (cell.button) cell.button->interactable = TrophyRoad::CanTake(t, step);
}

void UITrophyRoad::Refresh() {
  if (vipGroup) vipGroup->alpha = Core::Player && Core::Player->NewBalance().VipActive() ? 1.0f : 0.7f;
  if (sections.empty()) return;
  // Clamped again because Refresh indexes the list and section is a public field.
  section = std::clamp(section, 0, static_cast<int>(sections.size()) - 1);
  const Section& s = sections[static_cast<size_t>(section)];
  SetText(leagueField, Tr(leagueKey(s.league)));
  // A league the player has moved past is complete.
  SetShown(engine::WidgetTree::Find(gameObject(), "panel/leagueDone"),
           Core::Player && Core::Player->NewBalance().currentLeague() > s.league);
  // Free steps taken of the whole road: what is taken and what is left.
  const int total = sections.back().firstStep + sections.back().steps;
  SetText(takenField, std::to_string(TrophyRoad::Taken(Track::Free)) + " / " + std::to_string(total));
  SetText(titleField, Tr(WorldsData::GetWorlNameKey(s.worldId)));
  for (int track = 0; track < 2; ++track)
    for (int i = 0; i < Columns; ++i) {
      Cell& cell = (track == 0 ? free : vip)[static_cast<size_t>(i)];
      // A world of three arenas hides columns 3 and 4, which may still hold the previous section's
      // contents.
      if (cell.button) SetShown(&cell.button->gameObject(), i < s.steps);
      if (i < s.steps) fillCell(cell, track, s.firstStep + i);
    }
}

}  // namespace volley
