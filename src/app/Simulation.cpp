#include "app/Simulation.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include <unistd.h>

#include "ai/Autopilot.h"
#include "app/StartUp.h"
#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WorldsData.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/TimeShare.h"
#include "platform/engine/WidgetTree.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "profile/PlayerBalanceNew.h"
#include "profile/PlayerData.h"
#include "services/AdsManager.h"
#include "ui/UICore.h"
#include "ui/UIGameRewards.h"
#include "ui/UILevelUp.h"
#include "ui/UIState.h"

namespace volley::app {

namespace {

using engine::Log;

constexpr float FrameSeconds = 1.0f / 60.0f;
// The stand-in for the person at the controls.
using MatchPlayer = Autopilot;
constexpr double StartUpLimit = 120.0;    // game seconds to reach the lobby
constexpr double MatchStartLimit = 30.0;  // game seconds from the play button to a running match

bool parseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Runs frames until `done` holds after one, or `limit` game seconds have passed.
bool runUntil(engine::Engine& engine, const std::function<bool()>& done, double limit) {
  const double end = engine.time() + limit;
  while (engine.time() < end) {
    engine.runFrame(FrameSeconds);
    if (done()) return true;
    if (!Core::StartUpError.empty()) return false;
  }
  return false;
}

bool matchRunning() {
  return GameCore::IsHere && GameCore::Match.States && GameCore::Match.States->state == GameState::Game &&
         GameCore::Match.Me;
}

}  // namespace

SimulateParse ParseSimulateArgs(const std::vector<std::string>& args) {
  SimulateParse r;
  SimulateOptions& o = r.options;
  bool matchesGiven = false;
  auto wholeNumber = [&](const std::string& v, int lo, int hi, int& out, const char* what) {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size() || out < lo || out > hi)
      r.error = std::string(what) + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", not '" + v + "'";
  };
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--json") {
      o.json = true;
    } else if (a == "--watch-ads") {
      o.watchAds = true;
    } else if (a == "--mode") {
      if (!hasValue) {
        r.error = "--mode needs io, battleroyale, arena, bossfight or mixed";
        break;
      }
      const std::string& m = args[++i];
      o.mixed = false;
      if (m == "io")
        o.mode = GameMode::IO;
      else if (m == "battleroyale")
        o.mode = GameMode::BattleRoyale;
      else if (m == "arena")
        o.mode = GameMode::Arena;
      else if (m == "bossfight")
        o.mode = GameMode::BossFight;
      else if (m == "mixed")
        o.mixed = true;
      else
        r.error = "unknown mode '" + m + "' (io, battleroyale, arena, bossfight or mixed)";
    } else if (a == "--seconds") {
      if (!hasValue) {
        r.error = "--seconds needs a number of seconds";
        break;
      }
      const std::string& v = args[++i];
      if (!parseDouble(v, o.seconds) || !(o.seconds > 0) || o.seconds > 86400)
        r.error = "--seconds needs a number of game seconds above 0 (at most a day), not '" + v + "'";
    } else if (a == "--matches") {
      if (!hasValue) {
        r.error = "--matches needs a count";
        break;
      }
      wholeNumber(args[++i], 1, 10000, o.matches, "--matches");
      matchesGiven = true;
    } else if (a == "--bots") {
      if (!hasValue) {
        r.error = "--bots needs a count";
        break;
      }
      // Up to 100 fighters with the player: the cost-growth benchmark plays that many.
      wholeNumber(args[++i], 0, MaxBots, o.bots, "--bots");
    } else if (a == "--arena") {
      if (!hasValue) {
        r.error = "--arena needs an arena id";
        break;
      }
      wholeNumber(args[++i], 1, 1000000, o.arenaId, "--arena");
    } else {
      r.error = "simulate: unknown argument '" + a + "'";
    }
  }
  if (r.error.empty() && o.arenaId != 0 && !o.mixed && o.mode != GameMode::Arena)
    r.error = "--arena goes with --mode arena";
  if (!matchesGiven) {
    o.fillTime = true;
    o.matches = MaxRuns;
  }
  return r;
}

namespace {

// The arena a world run starts at: `arenaId` in the worlds of the profile's league, or the first
// arena of world 1.
const ArenaData* startArena(int arenaId) {
  if (!Core::GameData) return nullptr;
  const WorldsData& worlds = Core::GameData->Worlds;
  if (arenaId == 0) {
    const WorldData* w = worlds.GetWorld(1);
    return w && !w->arenas.empty() ? &w->arenas.front() : nullptr;
  }
  const WorldData* w = worlds.GetWorldByArena(arenaId);
  if (!w) return nullptr;
  for (const ArenaData& a : w->arenas)
    if (a.id == arenaId) return &a;
  return nullptr;
}

ProfileFigures profileFigures() {
  ProfileFigures p;
  if (!Core::Player) return p;
  PlayerBalanceNew& b = Core::Player->NewBalance();
  p.soft = b.sm;
  p.hard = b.hm;
  p.key1 = b.k1;
  p.key2 = b.k2;
  p.level = b.lv;
  p.exp = b.e;
  p.league = b.l;
  p.arenasCompleted = b.a ? static_cast<int32_t>(b.a->size()) : 0;
  return p;
}

engine::TapResult tapPath(const std::string& path) {
  if (!Core::UI) return {false, "no UI root"};
  return engine::WidgetTree::Tap(Core::UI->gameObject(), path, engine::WidgetTree::CanvasSize(1920, 1080));
}

bool shown(const std::string& path) {
  if (!Core::UI) return false;
  engine::GameObject* obj = engine::WidgetTree::Find(Core::UI->gameObject(), path);
  return obj && engine::WidgetTree::IsShown(*obj);
}

UIState uiState() { return Core::UI ? Core::UI->state : UIState::Loading; }

// The screens on show, for a message that says where the way out stopped.
std::string shownScreens() {
  std::string names;
  if (!Core::UI) return names;
  for (engine::Transform* child : Core::UI->transform().children())
    if (engine::WidgetTree::IsShown(child->gameObject()))
      names += (names.empty() ? "" : ", ") + child->gameObject().name();
  return names;
}

// One step of closing what stands over the screens: the reward popup (it stands over the
// experience popup that paid it), then the experience popup once its bar has run. True while one
// is open.
bool closeAPopup() {
  // Topmost first: the experience popup is drawn over the reward popup, which is drawn over the
  // lobby's offer, rating and daily-bonus popups. A popup under another cannot be tapped yet.
  if (shown("exp")) {
    auto* popup = dynamic_cast<UILevelUp*>(Core::UI->exp);
    if (popup && popup->animationEnded && tapPath("exp/panel/btnOk").ok) return true;
  }
  if (shown("rewardPopup") && tapPath("rewardPopup/panel/btnClose").ok) return true;
  // A timed offer or the rating prompt that the way home raised: the plain player says no.
  for (const char* popup : {"generalOffer", "rateUs"})
    if (shown(popup) && tapPath(std::string(popup) + "/panel/btnClose").ok) return true;
  // The day's bonus is taken before it can be closed.
  if (shown("dailyBonus") && (tapPath("dailyBonus/panel/btnCollect").ok || tapPath("dailyBonus/panel/btnClose").ok))
    return true;
  // One still on show waits for its animation or its turn.
  for (const char* popup : {"exp", "rewardPopup", "generalOffer", "rateUs", "dailyBonus"})
    if (shown(popup)) return true;
  return false;
}

// The rewards screen after a match, as a player's finger takes it: the video first with
// `watchAds`, then the way home (or to the worlds, when a world was unlocked); then the popups
// that follow are closed. False when the screens did not answer in time.
bool takeResults(engine::Engine& engine, bool watchAds) {
  if (!runUntil(
          engine, [] { return uiState() == UIState::GameRewards; }, MatchStartLimit))
    return false;
  static constexpr const char* Screens[] = {"gameRewardsArena", "gameRewardsIO", "gameRewardsBR"};
  std::string screenName;
  UIGameRewards* screen = nullptr;
  runUntil(
      engine,
      [&] {
        for (const char* name : Screens)
          if (shown(name)) {
            screenName = name;
            if (engine::GameObject* obj = engine::WidgetTree::Find(Core::UI->gameObject(), name))
              screen = obj->getComponent<UIGameRewards>();
            return true;
          }
        return false;
      },
      5.0);
  if (!screen) return false;
  // A tap lands once the screen's opening animation lets it.
  auto tapSoon = [&](const std::string& path) {
    return runUntil(
        engine, [&] { return tapPath(path).ok; }, 5.0);
  };
  if (watchAds && tapSoon(screenName + "/panel/btnAds")) {
    // The video plays, pays, and the multiplied grant follows half a second later.
    runUntil(
        engine, [&] { return screen->collected && !(Core::Ads && Core::Ads->IsShowing()); }, 60.0);
    runUntil(
        engine, [] { return false; }, UIGameRewards::AdsGrantDelay + 0.5);
  }
  // A multiplied grant opens the experience popup over the screen: it goes first.
  if (!runUntil(
          engine,
          [&] {
            if (closeAPopup()) return false;
            return tapPath(screenName + "/panel/btnHome").ok || tapPath(screenName + "/panel/btnNewWorld").ok;
          },
          30.0))
    return false;
  if (!runUntil(
          engine, [] { return uiState() != UIState::GameRewards; }, 10.0))
    return false;
  // The experience popup (its key and energy rewards after it), the reward popups, then back to
  // the lobby from wherever the way out led.
  return runUntil(
      engine,
      [] {
        if (closeAPopup()) return false;
        if (uiState() != UIState::Lobby) {
          Core::UI->BackAction();
          return false;
        }
        return true;
      },
      60.0);
}

int64_t residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

SimulationResult RunSimulation(const SimulateOptions& options, uint32_t seed, const std::string& dataDir) {
  SimulationResult result;
  storage::DataFolder::SetPath(dataDir);
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  // A returning player: the guided first game is the start-up's business, not a simulated match.
  if (!options.firstLaunch && !storage::PlayerPrefs::HasKey("fs")) storage::PlayerPrefs::SetInt("fs", 1);
  // A first launch goes from the start-up straight into the guided match.
  const bool guidedFirst = !storage::PlayerPrefs::HasKey("fs");

  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine engine(config);
  physics::PhysicsWorld::Install(engine);
  InstallGame();
  if (!engine.scenes().LoadSceneNow("First")) {
    result.error = "the first scene could not be loaded";
    return result;
  }
  auto inLobby = [&] { return engine.scenes().activeSceneName() == "Lobby"; };
  if (!runUntil(engine, guidedFirst ? std::function<bool()>(matchRunning) : inLobby, StartUpLimit)) {
    result.error = Core::StartUpError.empty()
                       ? "start-up did not reach the " + std::string(guidedFirst ? "guided match" : "lobby") +
                             " (scene \"" + engine.scenes().activeSceneName() + "\")"
                       : Core::StartUpError;
    return result;
  }
  if (options.bots >= 0 && Core::GameSettings) {
    Core::GameSettings->Bots.BotsNumber = options.bots;
    Core::GameSettings->Bots.BotsNumberBattleRoyale = options.bots;
  }

  MatchPlayer player(seed ^ 0x9e3779b9u);
  int64_t errorsBefore = 0;  // the first report counts the start-up's errors too
  double played = 0;         // game seconds of running match so far
  static constexpr GameMode Cycle[] = {GameMode::IO, GameMode::BattleRoyale, GameMode::Arena, GameMode::BossFight};
  for (int k = 0; k < options.matches; ++k) {
    if (options.fillTime && played >= options.seconds) break;
    if (!(guidedFirst && k == 0)) {
      if (options.nextRun) {
        if (!options.nextRun(k)) break;
      } else {
        const GameMode mode = options.mixed ? Cycle[k % 4] : options.mode;
        GameCore::TargetGameMode = mode;
        if (mode == GameMode::Arena) GameCore::CurrentArenaData = startArena(options.arenaId);
      }
      if (GameCore::TargetGameMode == GameMode::Arena && !GameCore::CurrentArenaData) {
        result.error = "no arena " + std::to_string(options.arenaId) + " in the worlds of the catalogue";
        return result;
      }
      Core::StartGame(false);
    }
    // One report per match scene; an Arena run goes on while its teleport opens the next one.
    for (;;) {
      if (!runUntil(engine, matchRunning, MatchStartLimit)) {
        result.error = "match " + std::to_string(result.matches.size() + 1) + " did not start (scene \"" +
                       engine.scenes().activeSceneName() + "\", registry " + (GameCore::IsHere ? "present" : "absent") +
                       ", state " +
                       (GameCore::IsHere && GameCore::Match.States
                            ? std::to_string(static_cast<int>(GameCore::Match.States->state))
                            : "-") +
                       ", player " + (GameCore::IsHere && GameCore::Match.Me ? "present" : "absent") + ")";
        return result;
      }
      const GameCore* registry = GameCore::instance;
      const double gameStart = engine.time();
      const double limit = options.fillTime ? std::max(options.seconds - played, 0.0) : options.seconds;
      engine::TimeShare::Reset();
      const auto wallStart = std::chrono::steady_clock::now();
      MatchReport report = CaptureMatchReport();
      int64_t spawnHealth = 0, spawnDamage = 0;
      if (Character* me = GameCore::Match.Me; me && me->perksProgress) {
        spawnHealth = me->perksProgress->maxHealth;
        if (me->weapon) spawnDamage = static_cast<int64_t>(me->weapon->getFinalDamage());
      }
      // Second lives: a revival is paid when a rewarded video paid or hard currency went since the death.
      const Character* watched = nullptr;
      bool wasDead = false;
      float adsTimeAtDeath = 0;
      int64_t hardAtDeath = 0;
      int lives = 0, unpaid = 0, falls = 0;
      double aliveSeconds = 0;
      int frame = 0;
      while (GameCore::IsHere && GameCore::instance == registry && engine.time() - gameStart < limit) {
        if (options.beforeFrame) options.beforeFrame();
        player.step(FrameSeconds);
        engine.runFrame(FrameSeconds);
        if (options.afterFrame) options.afterFrame();
        if (GameCore::IsHere && GameCore::instance == registry) {
          const Character* me = GameCore::Match.Me;
          if (me != watched) {
            watched = me;
            wasDead = me && me->isDead();
          } else if (me && !GameCore::TutorialGame) {
            const bool dead = me->isDead();
            if (!dead && me->Spawned) aliveSeconds += FrameSeconds;
            if (dead && !wasDead) {
              ++falls;
              adsTimeAtDeath = Core::Ads ? Core::Ads->LastRewardedAdsShownTime : 0.0f;
              hardAtDeath = Core::Player ? Core::Player->NewBalance().hm : 0;
            } else if (!dead && wasDead) {
              ++lives;
              const bool video = Core::Ads && Core::Ads->LastRewardedAdsShownTime != adsTimeAtDeath;
              const bool hard = Core::Player && Core::Player->NewBalance().hm < hardAtDeath;
              if (!video && !hard) ++unpaid;
            }
            wasDead = dead;
          }
        }
        // The registry goes with its scene: keep what it says while it is there.
        // Every frame while the player is down: the place and the death are settled then, just
        // before the match goes.
        if ((++frame % 30 == 0 || wasDead) && GameCore::IsHere && GameCore::instance == registry)
          report = CaptureMatchReport();
      }
      const bool over = !GameCore::IsHere || GameCore::instance != registry;
      if (!over) report = CaptureMatchReport();
      report.playerMaxHealth = spawnHealth;
      report.playerHitDamage = spawnDamage;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      report.gameSeconds = engine.time() - gameStart;
      report.wallSeconds = wall;
      report.speed = wall > 0 ? report.gameSeconds / wall : 0;
      report.physicsSeconds = engine::TimeShare::Seconds(engine::TimeShare::Physics);
      report.navigationSeconds = engine::TimeShare::Seconds(engine::TimeShare::Navigation);
      report.botLogicSeconds = engine::TimeShare::Seconds(engine::TimeShare::BotLogic);
      report.secondLives = lives;
      report.unpaidSecondLives = unpaid;
      report.playerFalls = falls;
      report.playerAliveSeconds = aliveSeconds;
      played += report.gameSeconds;
      player.release();
      // Time is up. A match that is over already (a won arena, the player on the way to the
      // teleport) gets its way out first: giving up then would send the next arena to the
      // lobby. Otherwise, or when that way does not come, the player gives up.
      auto stillHere = [&] { return GameCore::IsHere && GameCore::instance == registry; };
      if (!over && RoomConnection::GameEnded)
        runUntil(
            engine, [&] { return inLobby() || !stillHere(); }, MatchStartLimit);
      if (!over && stillHere() && GameCore::Match.Me) GameCore::Match.Me->Suicide();
      // The next arena of a world run, or the lobby.
      runUntil(
          engine, [&] { return inLobby() || (GameCore::IsHere && GameCore::instance != registry); }, MatchStartLimit);
      const int64_t errorsNow = Log::linesWritten(engine::LogLevel::Error);
      report.errors = errorsNow - errorsBefore;
      report.residentKiB = residentKiB();
      errorsBefore = errorsNow;
      report.hasProfile = true;
      report.profile = profileFigures();
      result.matches.push_back(std::move(report));
      if (inLobby()) break;
      if (!(GameCore::IsHere && GameCore::instance != registry)) {
        result.error = "the lobby did not come back after match " + std::to_string(result.matches.size());
        return result;
      }
      if (options.onMatch) options.onMatch(result.matches.back());
    }
    // The run's rewards: the last report of the run holds the profile once they are paid.
    if (!takeResults(engine, options.watchAds)) {
      result.error = "the rewards screen did not lead back to the lobby after match " +
                     std::to_string(result.matches.size()) + " (state " + std::string(UIStateName(uiState())) +
                     "; on show: " + shownScreens() + ")";
      return result;
    }
    result.matches.back().profile = profileFigures();
    result.matches.back().errors += Log::linesWritten(engine::LogLevel::Error) - errorsBefore;
    errorsBefore = Log::linesWritten(engine::LogLevel::Error);
    if (options.onMatch) options.onMatch(result.matches.back());
  }
  return result;
}

int RunSimulateCommand(const std::vector<std::string>& args, uint32_t seed, const std::string& dataDir) {
  const SimulateParse parsed = ParseSimulateArgs(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s\n", parsed.error.c_str());
    return 2;
  }
  std::string dir = dataDir;
  // Without --data-dir the run plays in a folder of its own that goes with it.
  std::optional<storage::TemporaryFolder> temporary;
  if (dir.empty()) {
    temporary.emplace("volley-simulate");
    if (!temporary->valid()) {
      std::fprintf(stderr, "volley: no temporary data folder could be made\n");
      return 1;
    }
    dir = temporary->path();
  }
  // The report is the output; the game's own lines go to stderr only when they matter.
  Log::setPrintLevel(engine::LogLevel::Warning);
  SimulationResult result = RunSimulation(parsed.options, seed, dir);
  storage::PlayerPrefs::Close();
  temporary.reset();
  const std::string out = parsed.options.json ? ReportsToJson(result.matches) : ReportsToText(result.matches);
  std::fputs(out.c_str(), stdout);
  if (!result.error.empty()) {
    std::fprintf(stderr, "volley: simulate stopped: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace volley::app
