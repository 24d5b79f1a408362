// UIGameWorlds: the world entries, the league markers and the start of a world run.
#include "ui/UIGameWorlds.h"

#include <string>

#include "catalogues/EnergyData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "meta/TrophyRoad.h"
#include "meta/WorldsProgress.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UIOutlets.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Runs the screen that lists the current league's worlds and starts a match in the one chosen.
// Init finds the widgets, Show subscribes to the profile and refreshes, and from then on profile
// changes only recolour prices and the trophy mark. A tap passes through OnChoose and StartGame to
// startWorld, which sets the arena and mode in GameCore before calling the lobby. The static
// `started` links both ends: startWorld sets it and an entry's Refresh clears it.
const LeagueData* league() {
  if (!Core::GameData || !Core::Player) return nullptr;
  return Core::GameData->Worlds.getLeague(Core::Player->NewBalance().currentLeague());
}

bool energyOn() { return Core::GameSettings && Core::GameSettings->Energy.EnableEnergy; }

// A league number outside the three names is clamped, so -1 reads the bronze key and 5 the gold
// one, and the index stays within the array.
const char* leagueKey(int index) {
  static constexpr const char* keys[] = {"bronze_league_name", "silver_league_name", "gold_league_name"};
  return keys[index < 0 ? 0 : index > 2 ? 2 : index];
}

void startWorld(const WorldData& world) {
  UILobby* lobby = Core::UI ? Core::UI->lobby : nullptr;
  // Checked before anything is changed: front() needs a non-empty list, and `started` set without
  // a start would block every further choice until the next Refresh.
  if (world.arenas.empty() || !lobby) {
    engine::Log::warning("UIGameWorlds: the world cannot be started");
    return;
  }
  WorldListItemUI::started = true;
  // This points into the world's own arena list, so that list has to stay in place while the
  // pointer is used. Arena and mode are set before the lobby is asked to start.
  GameCore::CurrentArenaData = &world.arenas.front();
  GameCore::TargetGameMode = GameMode::Arena;
  lobby->StartTheGame(false, false);
}

}  // namespace

bool WorldListItemUI::started = false;

// Looked up anew on each call, so a change of league needs no update here. In a league of three
// worlds, entries 3 and 4 get null.
const WorldData* WorldListItemUI::World() const {
  const LeagueData* l = league();
  return l && index < static_cast<int>(l->worlds.size()) ? &l->worlds[static_cast<size_t>(index)] : nullptr;
}

// An entry without a world counts as locked, and that is what stops OnChoose for it; IsComplete
// answers false there.
bool WorldListItemUI::IsLocked() const {
  const WorldData* w = World();
  return !w || WorldsProgress::IsLocked(*w);
}

bool WorldListItemUI::IsComplete() const {
  const WorldData* w = World();
  return w && WorldsProgress::IsComplete(*w);
}

void WorldListItemUI::OnChoose() {
  if (started || IsLocked() || IsComplete()) return;
  // The payment comes after the other refusals, so a tap that cannot start a match costs nothing.
  // With no SpendEnergy hook set, the match starts unpaid.
  if (energyOn() && UIOutlets::SpendEnergy && !UIOutlets::SpendEnergy()) return;
  StartGame();
}

void WorldListItemUI::StartGame() {
  if (const WorldData* w = World()) startWorld(*w);
}

void WorldListItemUI::Refresh() {
  started = false;
  const WorldData* w = World();
  // Entries beyond the league's worlds lose their button here and keep their old contents, since
  // the method returns on the next line.
  if (button) SetShown(&button->gameObject(), w != nullptr);
  if (!w || !Core::Player) return;
  const bool locked = IsLocked();
  const bool done = IsComplete();
  SetText(title, Tr(WorldsData::GetWorlNameKey(w->id)));
  SetText(count, FormatText("{0} / {1}", {std::to_string(Core::Player->CompleteArenasNumber(w->id)),
                                          std::to_string(w->arenas.size())}));
  if (count) SetShown(&count->gameObject(), !locked && !done);
  SetShown(lock, locked);
  // Entry 2 puts the title "world_2_title" into the text. Entry 0 gets no such text, as its number
  // would be 0.
  if (locked && index >= 1 && index <= 4)
    SetText(lockText, FormatText(Tr("unlock_world_text"), {Tr("world_" + std::to_string(index) + "_title")}));
  SetShown(complete, done);
  // Each world its own picture; a locked one dimmed to 0.4 grey.
  if (icon) {
    if (Core::GameSettings) icon->sprite = Core::GameSettings->Icons.GetWorldIcon(w->id);
    icon->color = locked ? glm::vec4(0.4f, 0.4f, 0.4f, 1.0f) : glm::vec4(1.0f);
  }
  if (energyPrice) {
    const bool shown = energyOn() && !locked && !done;
    SetShown(&energyPrice->gameObject(), shown);
    if (shown) {
      // GameSettings needs no check of its own here: `shown` is true only if energyOn() found it.
      const int cost = Core::GameSettings->Energy.energyPerGame;
      SetText(energyPrice, std::to_string(cost));
      const int held = UIOutlets::CurrentEnergy ? UIOutlets::CurrentEnergy() : 0;
      // Red means too little energy: with a cost of 10, holding 9 is red and holding 10 is white.
      // A missing CurrentEnergy hook counts as 0 held.
      energyPrice->color = held < cost ? glm::vec4(1.0f, 0.2f, 0.2f, 1.0f) : glm::vec4(1.0f);
    }
  }
}

void UIGameWorlds::Init() {
  engine::GameObject& obj = gameObject();
  list = WidgetAt<engine::ScrollRect>(obj, "list");
  leagueTitle = WidgetAt<engine::Text>(obj, "leagueTitle");
  trophyAttention = engine::WidgetTree::Find(obj, "btnTrophy/attention");
  WireButton(obj, "btnTrophy", [] {
    if (Core::UI && Core::UI->trophyRoad) Core::UI->trophyRoad->Show();
  });
  for (int i = 0; i < Entries; ++i) {
    WorldListItemUI& w = worlds[static_cast<size_t>(i)];
    // Set even if the entry's widgets are not found, because Refresh runs over the whole array and
    // would otherwise take this entry for world 0.
    w.index = i;
    const std::string path = "list/world" + std::to_string(i);
    engine::GameObject* entry = engine::WidgetTree::Find(obj, path);
    if (!entry) continue;
    w.button = WireButton(obj, path, [this, i] { worlds[static_cast<size_t>(i)].OnChoose(); });
    w.title = WidgetAt<engine::Text>(*entry, "title");
    w.count = WidgetAt<engine::Text>(*entry, "count");
    w.lock = engine::WidgetTree::Find(*entry, "lock");
    w.lockText = WidgetAt<engine::Text>(*entry, "lock/text");
    w.complete = engine::WidgetTree::Find(*entry, "complete");
    w.energyPrice = WidgetAt<engine::Text>(*entry, "energyPrice");
    w.icon = WidgetAt<engine::Image>(*entry, "icon");
  }
}

void UIGameWorlds::Show() {
  // Active is still the old state here, as UIBase::Show runs last. Together with subscribed_ it
  // keeps a repeated Show from adding the handler twice.
  if (!Active && Core::Player && !subscribed_) {
    Core::Player->OnChanged.add(this, &UIGameWorlds::onProfileChanged);
    subscribed_ = Core::Player;
  }
  Refresh();
  const LeagueData* l = league();
  const int n = l ? static_cast<int>(l->worlds.size()) : 0;
  if (list)
    list->setHorizontalNormalizedPosition(WorldsProgress::ScrollPosition(WorldsProgress::LatestAvailableIndex(), n));
  UIBase::Show();
}

void UIGameWorlds::Hide() {
  // subscribed_ is only compared, never followed, so it may point to a profile that has since been
  // replaced; in that case there is nothing to remove from the new one.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
  UIBase::Hide();
}

void UIGameWorlds::onDestroy() {
  // A screen destroyed while shown has not gone through Hide, and the profile would go on calling
  // a handler on a dead object.
  if (Core::Player && subscribed_ == Core::Player) Core::Player->OnChanged.removeAll(this);
  subscribed_ = nullptr;
}

// While shown only the energy colour and the trophy mark follow the profile; the entries keep
// their `started` mark, so a start under way is not cleared by the payment's own change.
void UIGameWorlds::onProfileChanged() {
  if (!Active) return;
  SetShown(trophyAttention, TrophyRoad::HasNotTakenRewards());
  if (!energyOn()) return;
  const int cost = Core::GameSettings->Energy.energyPerGame;
  const int held = UIOutlets::CurrentEnergy ? UIOutlets::CurrentEnergy() : 0;
  for (WorldListItemUI& w : worlds)
    if (w.energyPrice) w.energyPrice->color = held < cost ? glm::vec4(1.0f, 0.2f, 0.2f, 1.0f) : glm::vec4(1.0f);
}

void UIGameWorlds::Refresh() {
  for (WorldListItemUI& w : worlds) w.Refresh();
  const int current = Core::Player ? Core::Player->NewBalance().currentLeague() : 0;
  // With current league 1, marker 0 shows "complete", marker 1 shows "current" at 1.2 times its
  // size, and marker 2 shows "lock".
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* marker = engine::WidgetTree::Find(gameObject(), "league" + std::to_string(i));
    if (!marker) continue;
    SetShown(engine::WidgetTree::Find(*marker, "complete"), i < current);
    SetShown(engine::WidgetTree::Find(*marker, "lock"), i > current);
    SetShown(engine::WidgetTree::Find(*marker, "current"), i == current);
    marker->transform().setLocalScale(glm::vec3(i == current ? 1.2f : 1.0f));
  }
  SetText(leagueTitle, Tr(leagueKey(current)));
  SetShown(trophyAttention, TrophyRoad::HasNotTakenRewards());
}

void UIGameWorlds::StartTheLatestAvailableWorld() {
  // This path does not go through OnChoose, so it needs its own test of `started`.
  if (WorldListItemUI::started) return;
  if (const WorldData* w = WorldsProgress::LatestAvailable()) startWorld(*w);
}

}  // namespace volley
