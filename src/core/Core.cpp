// Core: the registry's storage, the start-up sequence, the save throttle, pools and scene changes.

// Index
//   the layers above core the installed start-up services and profile face, and their bases
//   registry storage      slot definitions, clearing, restart
//   scheduling            StartRoutineGlobal, WaitBefore, WaitFrameBefore
//   pools and instances
//   device keys
//   start-up sequence     A (awake), B (start), initPreload1, waitForAds, initPreload2, D, E
//   scenes and matches    lobby entry, start-match routine, scene choice, debug arena start
//   save throttle

#include "core/Core.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/LocalSettings.h"
#include "core/PlayerTimers.h"
#include "core/PoolController.h"
#include "core/ProfileAccess.h"
#include "core/ScenesLoader.h"
#include "core/StartUpServices.h"
#include "core/TimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/ConsentManager.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley {

using engine::Log;

// =================================================================================================
// the layers above core
// The start-up steps, scene changes and the save throttle reach the services, the catalogues, the
// profile, the fight and the UI only through the two faces the app installs (app/StartUp). Until
// it does, the bases answer as a game without those layers.
// =================================================================================================

namespace {

StartUpServices& noServices() {
  static StartUpServices none;
  return none;
}
ProfileAccess& noProfile() {
  static ProfileAccess none;
  return none;
}
StartUpServices* installedServices = nullptr;
ProfileAccess* installedProfile = nullptr;

StartUpServices& above() { return installedServices ? *installedServices : noServices(); }

}  // namespace

void Core::Install(StartUpServices* startUpServices, ProfileAccess* profile) {
  installedServices = startUpServices;
  installedProfile = profile;
}

ProfileAccess& Core::Profile() { return installedProfile ? *installedProfile : noProfile(); }
float Core::CloudAnswerPatienceSeconds() { return above().CloudAnswerPatienceSeconds(); }

// =================================================================================================
// registry storage
// =================================================================================================

std::string Core::StartUpError;
bool Core::FirstLaunch = false;
Core* Core::Instance = nullptr;
ScenesLoader* Core::Loader = nullptr;
UICore* Core::UI = nullptr;
AuthManager* Core::Auth = nullptr;
RoomConnection* Core::Connection = nullptr;
AudioManager* Core::Audio = nullptr;
LeaderboardsManager* Core::Leaderboards = nullptr;
QuestsManager* Core::Quests = nullptr;
TimeManager* Core::Time = nullptr;
AdsManager* Core::Ads = nullptr;
OfferwallManager* Core::OfferWall = nullptr;
LobbyAutoActions* Core::LobbyAutoActions = nullptr;
Localization* Core::Localization = nullptr;
AchManager* Core::Achivements = nullptr;
PeriodicAds* Core::PeriodicAds = nullptr;
IVibrator* Core::Vibrator = nullptr;
Analytics* Core::Analytics = nullptr;
AttributionManager* Core::Attribution = nullptr;
EnergyManager* Core::EnergyManager = nullptr;
MinerManager* Core::MinerManager = nullptr;
PlayerData* Core::Player = nullptr;
GameData* Core::GameData = nullptr;
WeaponsData* Core::WeaponsData = nullptr;
GameSettings* Core::GameSettings = nullptr;
LocalSettings* Core::LocalSettings = nullptr;
EquipmentData* Core::Equipment = nullptr;
bool Core::connectedBackend = false;
bool Core::IsLastRequestedGameOnline = false;

bool Core::savePlayerDataRequest = false;
bool Core::savePlayerDataInProgress = false;
float Core::savePlayerDataTimer = 0.0f;
std::function<void()> Core::SaveAction;
bool Core::changedDuringSave_ = false;
bool Core::profileResetRunning_ = false;
int Core::DebugMapColorIndex = -1;

namespace {

// LocalSettings is a plain object owned here; the slot points at it.
std::unique_ptr<volley::LocalSettings>& ownedLocalSettings() {
  static std::unique_ptr<volley::LocalSettings> settings;
  return settings;
}
// The settings of a replaced Core, kept until the frame in which its services go has ended.
std::unique_ptr<volley::LocalSettings>& retiredLocalSettings() {
  static std::unique_ptr<volley::LocalSettings> settings;
  return settings;
}

// Pools are process-wide, like the copies they keep: they survive a restart of start-up, and the
// catalogues' second CreatePool then keeps them as they are.
std::map<std::string, engine::Ref<PoolController>>& pools() {
  static std::map<std::string, engine::Ref<PoolController>> map;
  return map;
}

void step(const char* text) { Log::info(std::string("Start-up: ") + text); }

}  // namespace

void Core::clearSlots() {
  Instance = nullptr;
  Loader = nullptr;
  UI = nullptr;
  Auth = nullptr;
  Connection = nullptr;
  Audio = nullptr;
  Leaderboards = nullptr;
  Quests = nullptr;
  Time = nullptr;
  Ads = nullptr;
  OfferWall = nullptr;
  LobbyAutoActions = nullptr;
  Localization = nullptr;
  Achivements = nullptr;
  PeriodicAds = nullptr;
  Vibrator = nullptr;
  Analytics = nullptr;
  Attribution = nullptr;
  EnergyManager = nullptr;
  MinerManager = nullptr;
  Player = nullptr;
  GameData = nullptr;
  WeaponsData = nullptr;
  GameSettings = nullptr;
  Equipment = nullptr;
  LocalSettings = nullptr;
  connectedBackend = false;
  savePlayerDataRequest = false;
  savePlayerDataInProgress = false;
  savePlayerDataTimer = 0.0f;
  changedDuringSave_ = false;
  profileResetRunning_ = false;
}

void Core::ResetRegistryForTests() {
  clearSlots();
  StartUpError.clear();
  FirstLaunch = false;
  IsLastRequestedGameOnline = false;
  DebugMapColorIndex = -1;
  SaveAction = nullptr;
  ownedLocalSettings().reset();
  retiredLocalSettings().reset();
  pools().clear();
  GlobalEvents::ClearAll();
  PlayerTimers::RecordBalanceChange = nullptr;
  above().ResetForTests();
}

// The profile reset loads "First" again while the previous Core object and its services still
// exist. The new Core takes over: the old one stops at once (its routines and handlers end now),
// its object and every service under it are destroyed at the end of this frame, and the slots
// are emptied for the new start-up. One registry, one event hub, one set of services remain.
void Core::retirePrevious(Core& previous) {
  Log::info("Start-up: replacing the previous Core and its services");
  previous.retired_ = true;
  GlobalEvents::onUpdateDelta.remove(&previous, &Core::onUpdateDelta);
  above().UnsubscribeAuth(previous);
  Profile().Unsubscribe(previous);
  engine::GameObject& old = previous.gameObject();
  old.setActive(false);
  engine::Engine::Destroy(old);
  retiredLocalSettings() = std::move(ownedLocalSettings());
  clearSlots();
}

// =================================================================================================
// scheduling
// =================================================================================================

namespace {

engine::Routine runAfterSeconds(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds{seconds};
  if (action) action();
}

engine::Routine runRoutineAfterSeconds(float seconds, std::function<engine::Routine()> action) {
  co_await engine::WaitSeconds{seconds};
  if (action) co_await action();
}

engine::Routine runAfterFrames(int frames, std::function<void()> action) {
  co_await engine::WaitFrames{frames};
  if (action) action();
}

}  // namespace

engine::RoutineId Core::StartRoutineGlobal(engine::Routine routine) {
  if (Instance) return Instance->startRoutine(std::move(routine));
  return engine::Engine::current().startRoutine(std::move(routine));
}

void Core::waitBeforeAction(float seconds, std::function<void()> action) {
  StartRoutineGlobal(runAfterSeconds(seconds, std::move(action)));
}

void Core::waitBeforeRoutine(float seconds, std::function<engine::Routine()> action) {
  StartRoutineGlobal(runRoutineAfterSeconds(seconds, std::move(action)));
}

void Core::WaitFrameBefore(int frames, std::function<void()> action) {
  if (frames <= 0) {
    if (action) action();
    return;
  }
  StartRoutineGlobal(runAfterFrames(frames, std::move(action)));
}

// =================================================================================================
// pools and instances
// =================================================================================================

void Core::CreatePool(const std::string& templateName, int number) {
  auto& map = pools();
  if (auto it = map.find(templateName); it != map.end()) {
    if (it->second) return;
    map.erase(it);  // its object is gone (an engine made anew); build the pool again
  }
  engine::Engine& engine = engine::Engine::current();
  engine::GameObject& poolObject = engine.createObject("pool___" + templateName);
  engine.dontDestroyOnLoad(poolObject);
  PoolController& pool = poolObject.addComponent<PoolController>();
  pool.Init(templateName, number);
  map[templateName] = poolObject.getComponentRef<PoolController>();
}

PoolController* Core::FindPool(const std::string& name) {
  auto& map = pools();
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.get();
}

engine::GameObject* Core::GetFromPool(const std::string& name) {
  PoolController* pool = FindPool(name);
  if (!pool) {
    Log::error("there is no pool with the name " + name);
    return nullptr;
  }
  return pool->Get(nullptr);
}

void Core::ReturnToPool(engine::GameObject& obj) {
  PoolController* pool = FindPool(obj.name());
  if (!pool) {
    Log::error("there is no pool with the name " + obj.name());
    return;
  }
  pool->Return(obj);
}

engine::GameObject& Core::createInstanceObject(const std::type_info& type) {
  // The object is named after the type without its namespace: "volley::TimeManager" → "TimeManager".
  std::string name = type.name();
  int status = 0;
  if (char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)) {
    if (status == 0) name = demangled;
    std::free(demangled);
  }
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  engine::GameObject* parent = Instance ? &Instance->gameObject() : nullptr;
  return engine::Engine::current().createObject(name, parent);
}

// No vibration on this platform (the phones' vibrator has no desktop counterpart).
IVibrator* Core::CreateVibrator() { return nullptr; }

bool Core::HasGameData() { return GameData != nullptr; }

// =================================================================================================
// device keys
// =================================================================================================

bool Core::firstStart() { return !storage::PlayerPrefs::HasKey("fs"); }

void Core::setFirstStart(bool /*value*/) { storage::PlayerPrefs::SetInt("fs", 1); }

void Core::DeleteAllStoredKeys() {
  static const char* const keys[] = {
      "exdxwq6drevxeeeee",
      "mvty34c87rtcb34sss343",
      "fs",
      "wuryebxew7t285b674rtvctew",
      "wyxdfbt73r6wetbcrn6twebc",
      "m874c3t74cn832756bx64r5v",
      "rateus",
      "right_panel_index",
      "79un06798um98yb3rt74cb3",
      "metv8y3498ctyb3rt74cb3",
      "rateusgood",
      "pp",
      "notifications",
      "rateuslasttime",
      "uny7ewrycnf7ecew",
      "dfgmrti8yn5tevggc",
      "weruxuewrtfbxre733",
      "offer_agressive_winter",
      "MissionHandShowTimes",
      "bpecmua6nuhw72286294",
  };
  for (const char* key : keys) storage::PlayerPrefs::DeleteKey(key);
  for (int i = 0; i < 100; ++i) {
    storage::PlayerPrefs::DeleteKey("offer_time_" + std::to_string(i));
    storage::PlayerPrefs::DeleteKey("offer_agressive_" + std::to_string(i));
  }
}

// =================================================================================================
// start-up sequence
// =================================================================================================

// A: at creation of the Core object in "First".
void Core::awake() {
  if (Instance && Instance != this) retirePrevious(*Instance);

  step("A1 profile slot");
  above().CreateProfile();

  step("A2 application settings and profile defaults");
  engine::Application::setRunInBackground(false);
  engine::Application::setScreenNeverSleeps(true);
  Profile().SetDefaults();

  step("A3 catalogue assets");
  if (std::string error; !above().LoadCatalogueAssets(error)) {
    // Nothing can run on a broken package: start-up stops here and says what is wrong.
    StartUpError = error;
    Log::error("Start-up stopped: the game data cannot be read\n" + error);
  }

  step("A4 registry and scene loader");
  Instance = this;
  if (gameObject().parent()) gameObject().transform().setParent(nullptr);
  engine::Engine::current().dontDestroyOnLoad(gameObject());
  Loader = CreateInstance<ScenesLoader>();

  step("A5 physics transform sync off");
  engine::Application::setAutoSyncTransforms(false);

  step("A6 first launch");
  FirstLaunch = firstStart();
  // A start-up stopped by a broken package has not spent the guided first game.
  if (StartUpError.empty()) setFirstStart(true);

  if (!attributionObjectName.empty()) {
    if (engine::Transform* child = transform().find(attributionObjectName))
      attributionObject = child->gameObject().ref();
    else
      Log::warning("Core: no child named " + attributionObjectName + " for the attribution object");
  }
  if (engine::GameObject* attribution = attributionObject.get()) attribution->setActive(false);
}

// B: before the first frame update of the Core object.
void Core::start() {
  if (retired_ || !StartUpError.empty()) return;
  startRoutine(startSequence());
}

void Core::onDestroy() {
  if (Instance != this) return;
  GlobalEvents::onUpdateDelta.remove(this, &Core::onUpdateDelta);
  clearSlots();
  ownedLocalSettings().reset();
}

engine::Routine Core::startSequence() {
  step("B.1 wait");
  co_await engine::WaitSeconds{0.25f};
  step("B.2 consent");
  co_await waitForGDPRandConsent();
  step("B.3 loading Preload");
  Loader->LoadScene(ScenesLoader::Preload,
                    [this] { startRoutine(initPreload1([this] { startRoutine(waitForAds()); })); });
}

engine::Routine Core::waitForGDPRandConsent() {
  auto* consent = engine::Engine::current().findObjectOfType<services::ConsentManager>();
  if (!consent) consent = CreateInstance<services::ConsentManager>();
  engine::Ref<services::ConsentManager> consentRef = consent->gameObject().getComponentRef<services::ConsentManager>();
  consent->StartFlow([this, consentRef] {
    const bool granted = consentRef && consentRef->GdprConsent();
    above().GiveAdvertisingConsent(granted);
    gdprChecked = true;
  });
  engine::WaitUntil consentGiven{[this] { return gdprChecked; }};
  co_await consentGiven;
  if (engine::GameObject* attribution = attributionObject.get()) attribution->setActive(true);
}

// One step a frame, so that no frame is long and the loading screen keeps drawing.
engine::Routine Core::initPreload1(std::function<void()> onDone) {
  step("B1 advertising, offer wall, local settings, localization");
  above().CreateAdvertising();
  ownedLocalSettings() = std::make_unique<volley::LocalSettings>();
  LocalSettings = ownedLocalSettings().get();
  above().CreateLocalization();
  co_await engine::WaitFrames{1};
  step("B2");
  co_await engine::WaitFrames{1};
  step("B3");
  co_await engine::WaitFrames{1};
  step("B4");
  co_await engine::WaitFrames{1};
  step("B5 catalogues");
  above().InitCatalogues();
  co_await engine::WaitFrames{1};
  step("B6");
  co_await engine::WaitFrames{1};
  step("B7 profile file");
  co_await Profile().LoadLocal();
  co_await engine::WaitFrames{1};
  step("B8 profile clean-up and change handler");
  optimizationsAndMigrations();
  Profile().InitAndSubscribe(*this);
  above().ProfileReady();
  co_await engine::WaitFrames{1};
  step("B9");
  co_await engine::WaitFrames{1};
  step("B10 UI root");
  above().FindUI();
  co_await engine::WaitFrames{1};
  step("B11 UI references");
  above().InitUIReferences();
  co_await engine::WaitFrames{1};
  step("B12 first preload done");
  if (onDone) onDone();
}

// At most a little over 4 s of frame time for the advertising service, then on without it.
engine::Routine Core::waitForAds() {
  step("waitForAds");
  float waited = 0.0f;
  while (!above().AdvertisingReady()) {
    waited += engine::Time::deltaTime();
    if (waited > 4.0f) break;
    co_await engine::WaitFrames{1};
  }
  step(above().AdvertisingReady() ? "advertising ready" : "advertising not ready, going on without it");
  above().StartAdvertisingLoads();
  startRoutine(initPreload2([this] { Connect(); }));
}

engine::Routine Core::initPreload2(std::function<void()> onDone) {
  step("C1 services");
  above().CreateServices(*this);
  co_await engine::WaitFrames{1};
  step("C2");
  co_await engine::WaitFrames{1};
  step("C3 UI screens");
  above().InitUIScreens();
  co_await engine::WaitFrames{1};
  step("C4");
  co_await engine::WaitFrames{1};
  step("C5 audio");
  above().InitAudio();
  co_await engine::WaitFrames{1};
  step("C6 lobby actions");
  above().InitLobbyActions();
  co_await engine::WaitFrames{1};
  step("C7");
  co_await engine::WaitFrames{1};
  step("C8 save throttle on");
  GlobalEvents::onUpdateDelta.add(this, &Core::onUpdateDelta);
  if (onDone) onDone();
}

// D.
void Core::Connect() {
  step("D login");
  connectedBackend = false;
  authBackend();
  above().ShowLoading();
}

void Core::authBackend() {
  if (above().Authenticate(*this, [this](bool success) { onAuthComplete(success); })) return;
  // No account service: a failed login, answered on a later frame as a real service would.
  engine::Ref<Core> self = gameObject().getComponentRef<Core>();
  WaitFrameBefore(1, [self] {
    if (Core* core = self.get()) core->onAuthComplete(false);
  });
}

// E.
void Core::onAuthComplete(bool success) {
  step(success ? "E login succeeded" : "E login failed, going on offline");
  above().UnsubscribeAuth(*this);
  connectedBackend = success;
  if (Time) Time->Init();
  above().PreLobbyInitUI();
  if (Profile().VersionNew() > 5) FirstLaunch = false;
  optimizationsAndMigrations();
  checkOldFields();
  WaitBefore(0.2f, [] {
    if (FirstLaunch)
      GoToTheFirstEasyGame();
    else
      GoToLobby();
  });
}

void Core::optimizationsAndMigrations() { Profile().RunCleanUp(); }

void Core::checkOldFields() {
  if (!connectedBackend || !above().NeedMigrationUpdate()) return;
  above().RemoveOldFields();
}

// F.
void Core::GoToLobby() {
  step("F lobby");
  if (!Loader) {
    Log::error("GoToLobby: no scene loader");
    return;
  }
  Loader->LoadScene(ScenesLoader::Lobby, [] {
    above().UpdateDailyQuests();
    lobbyEntry();
  });
}

// G.
void Core::GoToTheFirstEasyGame() {
  step("G first easy game");
  above().TargetFirstEasyGame();
  StartGame(false);
}

// =================================================================================================
// scenes and matches
// =================================================================================================

void Core::lobbyEntry() {
  above().ShowLobby();
  above().PlayLobbyTheme();
  if (Profile().Level() == 0 && FirstLaunch) {
    Log::info("LOBBY sent");
    above().ReportLevel(1);
  }
}

void Core::LoadLobbyScene(std::function<void()> callback) {
  above().HideQuit();
  above().ShowLoading();
  if (!Loader) {
    Log::error("LoadLobbyScene: no scene loader");
    return;
  }
  Loader->LoadScene(ScenesLoader::Lobby, [callback = std::move(callback)] {
    lobbyEntry();
    if (callback) callback();
  });
}

void Core::LoadGameScene(std::function<void()> callback) {
  if (!Loader) {
    Log::error("LoadGameScene: no scene loader");
    return;
  }
  LoadGameScene(above().NextMatchScene(*Loader), std::move(callback));
}

void Core::LoadGameScene(const std::string& sceneName, std::function<void()> callback) {
  if (!Loader) {
    Log::error("LoadGameScene: no scene loader");
    return;
  }
  Loader->LoadScene(sceneName, [callback = std::move(callback)] {
    if (callback) callback();
    above().LobbyThemeStopped();
  });
  above().ShowLoading();
}

void Core::StartGame(bool isOnline) {
  IsLastRequestedGameOnline = isOnline;
  StartRoutineGlobal(waitAndStartGame(isOnline));
}

engine::Routine Core::waitAndStartGame(bool isOnline) {
  // Every match is played on the device: only IsLastRequestedGameOnline keeps the request.
  isOnline = false;
  Log::info(std::string("Enter waitAndStartGame isOnline=") + (isOnline ? "True" : "False"));
  above().ShowLoading();
  co_await engine::WaitSeconds{0.3f};
  above().ResetOneGameQuests();
  LoadGameScene([] { above().JoinRoom(); });
}

void Core::DebugStartArena(int worldId, int arenaIndex, int mapColorIndex) {
  if (worldId == -1 && arenaIndex == -1) {
    worldId = 3;
    arenaIndex = 0;
    mapColorIndex = 1;
  }
  const ArenaData* arena = above().FindArena(worldId, arenaIndex);
  if (!arena) {
    Log::error("Debug arena start: no arena " + std::to_string(arenaIndex) + " in world " + std::to_string(worldId));
    return;
  }
  DebugStartArena(*arena, mapColorIndex);
}

void Core::DebugStartArena(const ArenaData& arena, int mapColorIndex) {
  DebugMapColorIndex = mapColorIndex;
  const std::vector<std::string>* scenes = above().TargetArena(arena);
  above().ShowLoading();
  Log::info("Connected waitAndStartGame");
  StartRoutineGlobal(debugArenaRoutine(scenes));
}

engine::Routine Core::debugArenaRoutine(const std::vector<std::string>* scenes) {
  co_await engine::WaitSeconds{0.5f};
  above().ResetOneGameQuests();
  if (!scenes || scenes->empty()) {
    Log::error("Debug arena start: the arena has no scene");
    co_return;
  }
  LoadGameScene(scenes->front(), [] {
    above().ShowConnecting();
    above().JoinRoom();
  });
}

// =================================================================================================
// save throttle
// =================================================================================================

void Core::BeginProfileReset() {
  profileResetRunning_ = true;
  savePlayerDataRequest = false;
  changedDuringSave_ = false;
}

void Core::onPlayerDataChanged() {
  if (profileResetRunning_) return;  // a change of the profile being wiped is never saved
  savePlayerDataRequest = true;
  savePlayerDataTimer = SaveDelaySeconds;
  if (savePlayerDataInProgress) changedDuringSave_ = true;
}

void Core::onUpdateDelta(float deltaTime) {
  if (retired_ || profileResetRunning_) return;
  if (savePlayerDataInProgress) return;
  if (changedDuringSave_) {
    // The save that was running has ended; the change it did not cover is due 0.25 s after it.
    changedDuringSave_ = false;
    savePlayerDataRequest = true;
  }
  if (!savePlayerDataRequest) return;
  savePlayerDataTimer -= deltaTime;
  // While a match runs the timer keeps running down, so the save held back comes on the first
  // frame after the match scene is gone.
  if (savePlayerDataTimer < 0.0f && !above().MatchIsRunning()) {
    savePlayerDataInProgress = true;
    savePlayerDataRequest = false;
    if (SaveAction) {
      SaveAction();
    } else if (!above().SavePlayerData()) {
      // Nothing to save with: the save has ended at once.
      savePlayerDataInProgress = false;
      savePlayerDataRequest = false;
    }
  }
}

}  // namespace volley
