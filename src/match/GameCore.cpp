// GameCore: the match registry's set-up, its fighters and statistics, the kill handler and the
// pause rule.

// Index
//   static storage        the carried records and the members of the current match
//   mode table            the mode object and the "game_loaded" value of each target mode
//   registration          SetMe, AddPlayer, GetPlayer and the statistic setters
//   kill handler
//   life cycle            set-up at awake, clean-up at destroy, the pause rule

#include "match/GameCore.h"

#include <chrono>
#include <string>

#include "catalogues/WeaponData.h"
#include "combat/BloodEffect.h"
#include "combat/BonusesSpawner.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/HealthsItemsManager.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/ArenaManager.h"
#include "match/BotsManager.h"
#include "match/GameModeArena.h"
#include "match/GameModeBase.h"
#include "match/GameModeBattleRoyale.h"
#include "match/GameModeBossFight.h"
#include "match/GameModeIO.h"
#include "match/GameStates.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "match/SpawnPoints.h"
#include "match/WayPoints.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"

namespace volley {

// =================================================================================================
// static storage
// =================================================================================================

bool GameCore::IsHere = false;
GameMode GameCore::TargetGameMode = GameMode::IO;
const ArenaData* GameCore::CurrentArenaData = nullptr;
// Null outside a world run. GameModeArena::finish() fills WorldProgress and WorldStats after a won
// arena; they are dropped when the player loses, when the world's last arena is won, or when a
// long pause makes the player leave.
std::unique_ptr<PerksProgress> GameCore::WorldProgress;
std::unique_ptr<CharacterStats> GameCore::WorldStats;
int GameCore::CurrentLeagueId = 0;
bool GameCore::TutorialGame = false;

GameCore* GameCore::instance = nullptr;
engine::Event<> GameCore::onMeUpdated;
MatchContext GameCore::Match;
std::vector<engine::Ref<Character>> GameCore::PlayersInRoom;
// Points into PlayersStats. An unordered_map keeps its elements in place when it rehashes, so
// later registrations leave the pointer valid; clearing the map does not, so both are reset
// together.
CharacterStats* GameCore::MinePlayerStats = nullptr;
std::unordered_map<int, CharacterStats> GameCore::PlayersStats;
bool GameCore::respawnAdsRequested = false;

namespace {

// Wall-clock seconds with their fraction. The pause rule subtracts two such readings, so only the
// difference matters, not the epoch.
double systemUtcSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A negative weaponId selects the trigger without a weapon. Id 0 still counts as a weapon id, and
// that is what weaponIdOf() gives for a fighter with no weapon.
void questToService(QuestType type, int value, int weaponId) {
  if (weaponId < 0) {
    MatchServices::QuestTrigger(type, value);
  } else {
    MatchServices::QuestTrigger(type, value, weaponId);
  }
}

int skinIdOf(const Character& c) { return c.skin ? c.skin->SkinId() : 0; }

int weaponIdOf(const Character& c) {
  if (!c.weapon || !c.weapon->charWeapon.data) return 0;
  return c.weapon->charWeapon.data->id;
}

}  // namespace

// Both hooks start with their real implementations, so a match needs no set-up for them;
// ResetForTests() puts these defaults back after a test has replaced them.
double (*GameCore::UtcNow)() = &systemUtcSeconds;
void (*GameCore::QuestReport)(QuestType, int, int) = &questToService;

void GameCore::ResetForTests() {
  IsHere = false;
  TargetGameMode = ::volley::GameMode::IO;
  CurrentArenaData = nullptr;
  WorldProgress.reset();
  WorldStats.reset();
  CurrentLeagueId = 0;
  TutorialGame = false;
  instance = nullptr;
  onMeUpdated.clear();
  Match = MatchContext{};
  PlayersInRoom.clear();
  MinePlayerStats = nullptr;
  PlayersStats.clear();
  respawnAdsRequested = false;
  UtcNow = &systemUtcSeconds;
  QuestReport = &questToService;
}

// =================================================================================================
// mode table
// =================================================================================================

namespace {

using ModeFactory = GameModeBase* (*)(engine::GameObject&);

// One row ties a mode to its event name and its factory, so a new mode needs a single entry here
// for both AddModeObject() and ModeEventName().
struct ModeEntry {
  GameMode mode;
  const char* eventName;  // the "mode" value of "game_loaded"
  ModeFactory create;     // null: the mode object is not built yet
};

// Each instantiation is a plain function with the same signature, which lets the constexpr table
// hold one pointer per mode class.
template <class T>
GameModeBase* addMode(engine::GameObject& obj) {
  return &obj.addComponent<T>();
}

constexpr ModeEntry modeTable[] = {
    {GameMode::IO, "io", &addMode<GameModeIO>},
    {GameMode::BattleRoyale, "battleroyale", &addMode<GameModeBattleRoyale>},
    {GameMode::BossFight, "bossfight", &addMode<GameModeBossFight>},
    {GameMode::Arena, "arena", &addMode<GameModeArena>},
};

const ModeEntry* findMode(GameMode mode) {
  for (const ModeEntry& e : modeTable)
    if (e.mode == mode) return &e;
  return nullptr;
}

}  // namespace

// Null comes back for a mode without a row as well as for a row without a factory; awake() then
// sends no "game_loaded" event.
GameModeBase* GameCore::AddModeObject(engine::GameObject& obj, ::volley::GameMode mode) {
  const ModeEntry* e = findMode(mode);
  return e && e->create ? e->create(obj) : nullptr;
}

const char* GameCore::ModeEventName(::volley::GameMode mode) {
  const ModeEntry* e = findMode(mode);
  return e ? e->eventName : "";
}

// =================================================================================================
// registration
// =================================================================================================

void GameCore::SetMe(Character* me) {
  // Stored before the event is raised, so that subscribers reading Match.Me already find the new
  // player.
  Match.Me = me;
  if (!onMeUpdated.empty()) onMeUpdated.raise();
}

void GameCore::AddPlayer(Character& player) {
  CharacterStats stats;
  stats.SkinId = skinIdOf(player);
  stats.PlayerName = player.playerName;
  // The record starts from the fighter's own counts, not from zero, so kills and deaths it brings
  // along stay in the total.
  stats.Kills = player.Kills;
  stats.Deaths = player.Deaths;
  stats.IsMine = !player.isBot();
  // View ids are unique within a match; a second registration under a taken id keeps the first
  // record, as the map refuses it.
  auto [it, added] = PlayersStats.emplace(player.viewID, std::move(stats));
  // Leaving here keeps the refused fighter out of PlayersInRoom and without a kill subscription,
  // so the list and the map stay in step.
  if (!added) {
    engine::Log::error("GameCore.AddPlayer: view id " + std::to_string(player.viewID) + " is already registered");
    return;
  }
  PlayersInRoom.push_back(player.ref());
  if (it->second.IsMine) MinePlayerStats = &it->second;
  // Without a live registry there is no object to receive the event. Fighters must therefore
  // register after awake() has set instance, or their kills go uncounted.
  if (instance) player.onKill.add(instance, &GameCore::onKill);
}

Character* GameCore::GetPlayer(int viewId) {
  for (const engine::Ref<Character>& ref : PlayersInRoom) {
    Character* c = ref.get();
    // Only a fighter whose object is gone is passed over; isDead() is not asked, so a dead fighter
    // that still exists is found.
    if (c && c->viewID == viewId) return c;
  }
  return nullptr;
}

CharacterStats* GameCore::StatsOf(int viewId) {
  auto it = PlayersStats.find(viewId);
  return it == PlayersStats.end() ? nullptr : &it->second;
}

void GameCore::AddMeters(int viewId, float meters) {
  if (CharacterStats* s = StatsOf(viewId)) s->MetersRun += meters;
}
void GameCore::AddDamage(int viewId, int64_t damage) {
  if (CharacterStats* s = StatsOf(viewId)) s->Damage += damage;
}
void GameCore::AddBottle(int viewId, int bottles) {
  if (CharacterStats* s = StatsOf(viewId)) s->TakenBottles += bottles;
}
void GameCore::SetLevel(int viewId, int level) {
  if (CharacterStats* s = StatsOf(viewId)) s->Level = level;
}
void GameCore::AddKills(int viewId, int kills) {
  if (CharacterStats* s = StatsOf(viewId)) s->Kills = kills;
}
void GameCore::AddHit(int viewId) {
  if (CharacterStats* s = StatsOf(viewId)) s->Hits += 1;
}
void GameCore::AddTime(int viewId, float time) {
  if (CharacterStats* s = StatsOf(viewId)) s->GameTime += time;
}
void GameCore::SetBattleRoyalePlace(int viewId, int place) {
  if (CharacterStats* s = StatsOf(viewId)) s->BattleRoyalePlace = place;
}

// =================================================================================================
// kill handler
// =================================================================================================

void GameCore::onKill(Character* killer, Character* victim) {
  // Both sides must be known: a death without a killer changes no statistics here and reports no
  // kill.
  if (!killer || !victim) return;
  // The records are looked up by view id and may be missing on either side; the kill is still
  // announced then.
  CharacterStats* killerStats = StatsOf(killer->viewID);
  if (killerStats) killerStats->Kills += 1;
  if (CharacterStats* victimStats = StatsOf(victim->viewID)) victimStats->Deaths += 1;
  if (killerStats) killerStats->TimeOfLastKill = engine::Time::time();

  const int weaponId = weaponIdOf(*killer);
  if (killer == Match.Me) {
    QuestReport(QuestType::q_make_n_kills, 1, -1);
    // Whole seconds, cut and not rounded: a kill at 59.9 seconds of lived time reports 59. Without
    // a record of the local player it reports 0.
    const int livedSeconds = MinePlayerStats ? static_cast<int>(MinePlayerStats->GameTime) : 0;
    QuestReport(QuestType::q_kill_in_the_first_n_seconds, livedSeconds, -1);
    // The only one of the three triggers that carries the weapon; the other two pass -1.
    QuestReport(QuestType::q_kill_with_n_different_weapons, 1, weaponId);
  }
  MatchServices::ShowKill(killer->playerName, victim->playerName, weaponId);
}

// =================================================================================================
// life cycle
// =================================================================================================

void GameCore::awake() {
  engine::GameObject& obj = gameObject();
  engine::Engine& eng = engine::Engine::current();

  TutorialGame = Core::FirstLaunch;
  // Set before any fighter can register with this match, because AddPlayer() subscribes the kill
  // handler only through instance.
  instance = this;
  IsHere = true;

  // A new match: nothing of the one before is reachable any more.
  Match = MatchContext{};
  Match.Bonuses = obj.getComponent<BonusesSpawner>();
  Match.Spawns = eng.findObjectOfType<SpawnPoints>();
  Match.Waypoints = eng.findObjectOfType<WayPoints>();
  Match.States = obj.getComponent<GameStates>();

  // The fighters and statistics of the last match last until this point, since onDestroy() leaves
  // them; they must go before new view ids arrive, or a reused id would be refused.
  PlayersInRoom.clear();
  PlayersStats.clear();
  MinePlayerStats = nullptr;

  // The roster sits on this object; a scene without one makes a match without bots.
  Match.Bots = obj.getComponent<BotsManager>();
  Match.Blood = eng.findObjectOfType<BloodEffect>();

  Match.Healths = &obj.addComponent<HealthsItemsManager>();
  ::volley::ArenaManager& arena = obj.addComponent<::volley::ArenaManager>();
  Match.ArenaManager = &arena;

  if (Match.Spawns) Match.Spawns->Init();
  if (Match.Waypoints) Match.Waypoints->Init();
  arena.Init();

  // The flag is static and outlives the scene. Left set from an earlier match, it would switch off
  // the pause rule in this one.
  respawnAdsRequested = false;

  // Added after the arena manager is stored in Match and initialised: GameModeArena::OnCreate()
  // reads its bot count from there and would take 0 without it.
  Match.Mode = AddModeObject(obj, TargetGameMode);
  if (Match.Mode) MatchServices::GameLoaded(ModeEventName(TargetGameMode));

  // Read once per match, so the arena result reported at the end carries the league the match
  // began in; 0 without a player profile.
  CurrentLeagueId = Core::Player ? Core::Player->NewBalance().currentLeague() : 0;
}

void GameCore::onDestroy() {
  // A newer registry may already have taken over (the next match scene was built first).
  if (instance != this) return;
  MatchServices::ChoosePerkHide();
  TutorialGame = false;
  // Fighters can outlive this component for a moment; one still subscribed would call the handler
  // on a destroyed registry. Handles whose object is gone have nothing to unsubscribe.
  for (const engine::Ref<Character>& ref : PlayersInRoom)
    if (Character* c = ref.get()) c->onKill.remove(this, &GameCore::onKill);
  instance = nullptr;
  IsHere = false;
  // The match's objects go with the scene; nothing of it stays reachable.
  Match = MatchContext{};
}

void GameCore::onApplicationPause(bool paused) {
  if (paused) {
    pauseStartTime = UtcNow();
    return;
  }
  if (respawnAdsRequested) return;
  const double away = UtcNow() - pauseStartTime;
  if (away <= 3.0) return;
  if (TutorialGame) return;
  // GameModeArena::finish() sets this at a win, so a pause during the delay before the next step
  // does not cost the player the run.
  if (RoomConnection::GameEnded) return;
  if (Match.Me && Match.Me->isCharOnIsland) return;
  // Leaving forfeits the world run: the carried records are dropped first, so the next match
  // cannot pick them up.
  WorldProgress.reset();
  WorldStats.reset();
  if (Core::Connection) {
    Core::Connection->LeftRoom();
  } else {
    engine::Log::error("GameCore: no room connection to leave after the pause");
  }
}

}  // namespace volley
