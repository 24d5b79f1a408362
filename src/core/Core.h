// Core: the start-up sequence, the process-wide service registry, the save throttle, scene
// transitions, object pools and the scheduling helpers.
#pragma once

// Index
//   registry slots            the static slots, in registry order
//   save throttle             flags the account service clears, the overridable save action
//   scheduling                StartRoutineGlobal, WaitBefore, WaitFrameBefore
//   pools and instances       CreatePool, GetFromPool, ReturnToPool, CreateInstance
//   scenes and matches        StartGame, LoadLobbyScene, LoadGameScene, GoToLobby, …
//   device keys               firstStart, DeleteAllStoredKeys
//   the layers above core     Install, Profile
//   component                 the Core object's own life cycle and start-up steps

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace volley {

class ScenesLoader;
class UICore;
class AuthManager;
class RoomConnection;
class AudioManager;
class LeaderboardsManager;
class QuestsManager;
class TimeManager;
class AdsManager;
class OfferwallManager;
class LobbyAutoActions;
class Localization;
class AchManager;
class PeriodicAds;
class IVibrator;
class Analytics;
class AttributionManager;
class EnergyManager;
class MinerManager;
class PlayerData;
class GameData;
class WeaponsData;
class GameSettings;
class LocalSettings;
class EquipmentData;
class PoolController;
class ProfileAccess;
class StartUpServices;
struct ArenaData;

// One Core object exists, made by the scene "First"; it survives every scene change and the
// services hang under it. Each slot is filled once during start-up and owns its object for the
// life of the process; a restart after the profile reset destroys the old Core object with its
// services and fills the slots anew. Everything here runs on the main thread.
class Core : public engine::Component {
 public:
  // --- registry slots (a slot of a service that is not built yet stays null)
  static bool FirstLaunch;                              // very first launch on this device (A6)
  static Core* Instance;                                // A4
  static ScenesLoader* Loader;                          // A4
  static UICore* UI;                                    // B10
  static AuthManager* Auth;                             // C1
  static RoomConnection* Connection;                    // C1
  static AudioManager* Audio;                           // C1
  static LeaderboardsManager* Leaderboards;             // C1
  static QuestsManager* Quests;                         // C1
  static TimeManager* Time;                             // C1
  static AdsManager* Ads;                               // B1
  static OfferwallManager* OfferWall;                   // B1
  static ::volley::LobbyAutoActions* LobbyAutoActions;  // C1
  static ::volley::Localization* Localization;          // B1
  static AchManager* Achivements;                       // C1
  static ::volley::PeriodicAds* PeriodicAds;            // C1
  static IVibrator* Vibrator;                           // C1
  static ::volley::Analytics* Analytics;                // C1
  static AttributionManager* Attribution;               // C1
  static ::volley::EnergyManager* EnergyManager;        // C1
  static ::volley::MinerManager* MinerManager;          // C1
  static PlayerData* Player;                            // A1
  static ::volley::GameData* GameData;                  // A3
  static ::volley::WeaponsData* WeaponsData;            // A3
  static ::volley::GameSettings* GameSettings;          // A3
  static ::volley::LocalSettings* LocalSettings;        // B1
  static EquipmentData* Equipment;                      // A3
  static bool connectedBackend;                         // the last login succeeded (D, E1)
  static bool IsLastRequestedGameOnline;                // isOnline of the last StartGame, as asked
  // Set when start-up had to stop (the packaged game data cannot be read): what is wrong.
  static std::string StartUpError;

  // --- save throttle
  // Idle → requested (timer running; each change restarts it at 0.25 s) → in progress → idle once
  // the save path clears both flags. Never saves while a match scene runs.
  static bool savePlayerDataRequest;
  static bool savePlayerDataInProgress;
  static float savePlayerDataTimer;  // seconds left before the requested save
  static constexpr float SaveDelaySeconds = 0.25f;
  // What a due save does. Default: Auth->SavePlayerData(), which clears both flags when it has
  // ended; while the account service is absent the default clears them at once. Tests and the
  // profile work may replace it; an empty function restores the default.
  static std::function<void()> SaveAction;
  // The profile reset has begun: the profile on this device is being wiped, so no save starts
  // until start-up runs again, and neither a requested save nor a change noted during a running
  // save is served later (either would write the old profile back over the deleted file).
  static void BeginProfileReset();
  static bool ProfileResetRunning() { return profileResetRunning_; }

  // --- scheduling
  // Runs `routine` on the Core object, so that it survives scene changes (without a Core object,
  // on the engine with no owner).
  static engine::RoutineId StartRoutineGlobal(engine::Routine routine);
  // After `seconds` of game time calls `action`. When `action` returns a Routine (second form),
  // the routine it returns then runs to its end.
  template <class F>
  static void WaitBefore(float seconds, F action) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, engine::Routine>) {
      waitBeforeRoutine(seconds, std::function<engine::Routine()>(std::move(action)));
    } else {
      waitBeforeAction(seconds, std::function<void()>(std::move(action)));
    }
  }
  // Calls `action` `frames` frames later (1: the next frame); 0 or less runs it inside the call.
  static void WaitFrameBefore(int frames, std::function<void()> action);

  // --- pools and instances
  // A pool per engine template, keyed by the template name (which is also every copy's name).
  // A second CreatePool for a name that has a pool keeps the first pool as it is.
  static void CreatePool(const std::string& templateName, int number);
  // A copy taken from the pool `name`, placed at the scene root and active; an unknown name logs
  // "there is no pool with the name <name>" and gives null.
  static engine::GameObject* GetFromPool(const std::string& name);
  template <class T>
  static T* GetFromPool(const std::string& name) {
    engine::GameObject* obj = GetFromPool(name);
    return obj ? obj->getComponent<T>() : nullptr;
  }
  // Gives `obj` back to the pool of its name; an unknown name logs the same error.
  static void ReturnToPool(engine::GameObject& obj);
  static PoolController* FindPool(const std::string& name);
  // A new object named after T under the Core object, with a T added; the T lives as long.
  template <class T>
  static T* CreateInstance() {
    return &createInstanceObject(typeid(T)).template addComponent<T>();
  }
  IVibrator* CreateVibrator();
  // The registry holds the catalogues, so start-up has run in this process (CoreChecker).
  static bool HasGameData();

  // --- scenes and matches
  // Records IsLastRequestedGameOnline = isOnline and runs the start-match routine; every match is
  // played offline whatever was asked.
  static void StartGame(bool isOnline);
  void forceOfflineMode() { StartGame(false); }
  // Logs in to the backend and goes on to the lobby (or the first match); also the reconnect.
  void Connect();
  // Loads "Lobby"; once loaded runs the lobby entry and then `callback` (may be empty).
  static void LoadLobbyScene(std::function<void()> callback);
  // Loads the match scene of GameCore::TargetGameMode; once loaded calls `callback` (may be empty).
  static void LoadGameScene(std::function<void()> callback);
  static void LoadGameScene(const std::string& sceneName, std::function<void()> callback);
  static void GoToLobby();
  static void GoToTheFirstEasyGame();
  // The debug button: starts an arena match directly. With world and arena both -1 it takes
  // world 3, arena index 0 and map colour 1. An arena the catalogue lacks logs an error.
  static void DebugStartArena(int worldId = -1, int arenaIndex = -1, int mapColorIndex = -1);
  static void DebugStartArena(const ArenaData& arena, int mapColorIndex);
  // The map colour the last debug start asked for (-1: none); the match's map reads it.
  static int DebugMapColorIndex;

  // --- device keys
  // True while the preference key "fs" is absent; setting it (to any value) stores "fs" = 1.
  static bool firstStart();
  static void setFirstStart(bool value);
  // Deletes the device keys of progress (the profile reset). "changedFields" and the device
  // settings are not among them.
  static void DeleteAllStoredKeys();

  // --- handlers
  // The profile's OnChanged handler: requests a save 0.25 s after the last change.
  void onPlayerDataChanged();
  // The save throttle's step, subscribed to GlobalEvents::onUpdateDelta at step C8.
  void onUpdateDelta(float deltaTime);

  // --- component
  std::string attributionObjectName;  // scene setting: a child of Core hosting attribution
  engine::ObjectRef attributionObject;
  bool gdprChecked = false;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // --- the layers above core
  // Installs what start-up calls above core: the game's services and the face of its profile
  // (both outlive every Core; null puts back the base that answers as a game without them).
  // The app's start-up module calls it once before the first scene loads.
  static void Install(StartUpServices* services, ProfileAccess* profile);
  // The installed face of the profile (the reset and start-up reach the profile through it).
  static ProfileAccess& Profile();
  // How long a cloud save or removal may stay unanswered before the game goes on without it.
  static float CloudAnswerPatienceSeconds();

  // Empties every slot, flag, pool entry and hook, and the global events (tests). What Install
  // put in stays.
  static void ResetRegistryForTests();

 private:
  static void waitBeforeAction(float seconds, std::function<void()> action);
  static void waitBeforeRoutine(float seconds, std::function<engine::Routine()> action);
  static engine::GameObject& createInstanceObject(const std::type_info& type);
  static void clearSlots();
  static void retirePrevious(Core& previous);
  static void lobbyEntry();
  static void optimizationsAndMigrations();
  static void checkOldFields();
  static engine::Routine waitAndStartGame(bool isOnline);
  static engine::Routine debugArenaRoutine(const std::vector<std::string>* scenes);

  engine::Routine startSequence();
  engine::Routine waitForGDPRandConsent();
  engine::Routine initPreload1(std::function<void()> onDone);
  engine::Routine waitForAds();
  engine::Routine initPreload2(std::function<void()> onDone);
  void authBackend();
  void onAuthComplete(bool success);

  // A change came while a save was in progress: served once the save has ended, even though the
  // save path clears the request flag when it finishes.
  static bool changedDuringSave_;
  static bool profileResetRunning_;  // BeginProfileReset until the next clearSlots

  bool retired_ = false;  // replaced by a newer Core object after a restart
};

}  // namespace volley
