// Core: the registry's storage, the start-up sequence, the save throttle, pools and scene changes.

// Index
//   pending services      the one section where calls on not-yet-built services are skipped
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

#include "catalogues/ArenaData.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "combat/InputManager.h"
#include "core/GameComponents.h"
#include "core/GlobalEvents.h"
#include "core/LocalSettings.h"
#include "core/PlayerTimers.h"
#include "core/PoolController.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "match/GameCore.h"
#include "match/RoomConnection.h"
#include "meta/LeaderboardsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/ConsentManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"
#include "services/Localization.h"

namespace volley {

using engine::Log;

// =================================================================================================
// PENDING SERVICES
// The services below are built by later work; until then their slots stay null and start-up runs
// through to the lobby without them. Every call that start-up, the scene changes and the save
// throttle make on such a slot goes through one line here, in one shape:
//     if (!Core::Slot) return <fallback>;  /* the call */
// A null slot skips the call (or gives the fallback: an absent advertising service counts as
// never ready, an absent account service as a failed login, an absent profile as nothing to do).
// Filling a slot means: include the service's header, create it in its step (the create… lines),
// and put the commented call after the check.
// =================================================================================================
namespace pending {

// A1 to A3: the profile and the catalogue assets.
void createProfile()             { CreateRegistryProfile(); }
void profileSetDefaults()        { if (!Core::Player) return;       Core::Player->SetDefaults(); }
// The templates the catalogues name are registered as soon as the catalogues are in.
bool loadCatalogueAssets(std::string* error) { if (!LoadCatalogues(error)) return false; RegisterCatalogueTemplates(); return true; }
// B1: advertising and offer wall.
void createAdsAndOfferWall()     { /* Core::Ads = CreateInstance<AdsManager>(); Core::OfferWall = … */ }
void adsInit()                   { if (!Core::Ads) return;          /* Core::Ads->Init(); */ }
void offerWallInit()             { if (!Core::OfferWall) return;    /* Core::OfferWall->Init(); */ }
void adsConsent(bool)            { if (!Core::Ads) return;          /* consent, not age-restricted, no opt-out */ }
void offerWallConsent(bool)      { if (!Core::OfferWall) return;    /* Core::OfferWall->SetConsent(c); */ }
bool adsInitialized()            { if (!Core::Ads) return false;    /* return Core::Ads->initialized; */ return false; }
void adsStartLoading()           { if (!Core::Ads) return;          /* Core::Ads->StartAdsLoading(); */ }
// B5: catalogues.
void cataloguesInit()            { if (!Core::GameData) return;     InitCatalogues(); }
bool cataloguesLoaded()          { return Core::GameData != nullptr; }
const ArenaData* findArena(int worldId, int arenaIndex) {
  if (!Core::GameData) return nullptr;
  const WorldData* world = Core::GameData->Worlds.GetWorld(worldId);
  if (!world || arenaIndex < 0 || arenaIndex >= static_cast<int>(world->arenas.size())) return nullptr;
  return &world->arenas[static_cast<size_t>(arenaIndex)];
}
// B7, B8, E3, E4 and the lobby entry: the profile.
engine::Routine profileLoadLocal() { if (Core::Player) co_await Core::Player->LoadLocal(); }
void profileInitAndSubscribe(Core& core) { if (!Core::Player) return; Core::Player->Init(); Core::Player->OnChanged.add(&core, &Core::onPlayerDataChanged); }
void profileUnsubscribe(Core& core) { if (!Core::Player) return;   Core::Player->OnChanged.remove(&core, &Core::onPlayerDataChanged); }
long long profileVersionNew()    { if (!Core::Player) return 0;     return Core::Player->VersionNew(); }
int profileLevel()               { if (!Core::Player) return -1;    return Core::Player->NewBalance().Level(); }
void profileMigrations()         { if (!Core::Player) return;       RunProfileCleanUp(*Core::Player); }
// B10, B11, C3, D, E2 and the scene changes: the UI root.
void uiFind()                    { /* Core::UI = the UICore object of "Preload" */ }
void uiInitReferences()          { if (!Core::UI) return;           /* Core::UI->InitReferences(); */ }
void uiInitUIs()                 { if (!Core::UI) return;           /* Core::UI->InitUIs(); */ }
void uiPreLobbyInit()            { if (!Core::UI) return;           /* Core::UI->PreLobbyInit(); */ }
void uiSetStateLoading()         { if (!Core::UI) return;           /* Core::UI->SetState(UIState::Loading); */ }
void uiSetStateLobby()           { if (!Core::UI) return;           /* Core::UI->SetState(UIState::Lobby); */ }
void uiSetStateConnecting()      { if (!Core::UI) return;           /* Core::UI->SetState(UIState::ConnectingToGame); */ }
void uiHideQuit()                { if (!Core::UI) return;           /* Core::UI->quit->Hide(); */ }
// C1: the services made after the advertising wait, in creation order.
void createAttribution()         { /* Core::Attribution = CreateInstance<AttributionManager>(); */ }
void createAuth()                { Core::Auth = Core::CreateInstance<AuthManager>(); }
void createInputManager()        { Core::CreateInstance<InputManager>(); /* not kept in the registry */ }
void createConnection()          { Core::Connection = Core::CreateInstance<RoomConnection>(); }
void createAudio()               { /* Core::Audio = CreateInstance<AudioManager>(); */ }
void createLeaderboards()        { Core::Leaderboards = Core::CreateInstance<LeaderboardsManager>(); }
void createQuests()              { /* Core::Quests = CreateInstance<QuestsManager>(); */ }
void createLobbyAutoActions()    { /* Core::LobbyAutoActions = CreateInstance<LobbyAutoActions>(); */ }
void createAchivements()         { /* Core::Achivements = CreateInstance<AchManager>(); */ }
void createPeriodicAds()         { /* Core::PeriodicAds = CreateInstance<PeriodicAds>(); */ }
void createAnalytics()           { /* Core::Analytics = CreateInstance<Analytics>(); */ }
void createEnergyManager()       { /* Core::EnergyManager = CreateInstance<EnergyManager>(); */ }
void createMinerManager()        { /* Core::MinerManager = CreateInstance<MinerManager>(); */ }
IVibrator* createVibrator()      { /* OtherPlatformsVibrator on this platform */ return nullptr; }
// C5, C6, the lobby and the match: audio, lobby actions, quests, room, analytics.
void audioInit()                 { if (!Core::Audio) return;        /* Core::Audio->Init(); */ }
void audioPlayLobbyTheme()       { if (!Core::Audio) return;        /* Core::Audio->PlayLobbyTheme(); */ }
void audioThemeStopped()         { if (!Core::Audio) return;        /* Core::Audio->themeIsPlaying = false; */ }
void lobbyAutoActionsInit()      { if (!Core::LobbyAutoActions) return; /* Core::LobbyAutoActions->Init(); */ }
void questsUpdateDaily()         { if (!Core::Quests) return;       /* UpdateDailyQuests(Player->NewBalance.QuestsProgress) */ }
void questsResetOneGame()        { if (!Core::Quests) return;       /* Core::Quests->ResetOneGameQuests(); */ }
void connectionJoinRoom()        { if (!Core::Connection) return;   Core::Connection->JoinRoom(); }
void analyticsGetLevel(int)      { if (!Core::Analytics) return;    /* Core::Analytics->GetLevel(level); */ }
// D, E1, E4 and the save throttle: the account service.
// The handler is keyed by the Core object, so that authUnsubscribe removes exactly it.
bool authAuthenticate(Core& core, std::function<void(bool)> onComplete) {
  if (!Core::Auth) return false;
  Core::Auth->OnAuthComplete.add(&core, std::move(onComplete));
  Core::Auth->Authenticate();
  return true;
}
void authUnsubscribe(Core& core) { if (!Core::Auth) return;         Core::Auth->OnAuthComplete.remove(&core); }
bool authNeedMigrationUpdate()   { if (!Core::Auth) return false;   return Core::Auth->NeedMigrationUpdate; }
void authRemoveOldFields()       { if (!Core::Auth) return;         Core::Auth->RemoveOldFields(); }
bool authSavePlayerData()        { if (!Core::Auth) return false;   Core::Auth->SavePlayerData(); return true; }

}  // namespace pending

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
  GameCore::IsHere = false;
  GameCore::TargetGameMode = GameMode::IO;
  GameCore::CurrentArenaData = nullptr;
}

// The profile reset loads "First" again while the previous Core object and its services still
// exist. The new Core takes over: the old one stops at once (its routines and handlers end now),
// its object and every service under it are destroyed at the end of this frame, and the slots
// are emptied for the new start-up. One registry, one event hub, one set of services remain.
void Core::retirePrevious(Core& previous) {
  Log::info("Start-up: replacing the previous Core and its services");
  previous.retired_ = true;
  GlobalEvents::onUpdateDelta.remove(&previous, &Core::onUpdateDelta);
  pending::authUnsubscribe(previous);
  pending::profileUnsubscribe(previous);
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

IVibrator* Core::CreateVibrator() { return pending::createVibrator(); }

bool Core::HasGameData() { return pending::cataloguesLoaded(); }

// =================================================================================================
// device keys
// =================================================================================================

bool Core::firstStart() { return !storage::PlayerPrefs::HasKey("fs"); }

void Core::setFirstStart(bool /*value*/) { storage::PlayerPrefs::SetInt("fs", 1); }

void Core::DeleteAllStoredKeys() {
  static const char* const keys[] = {
      "exdxwq6drevxeeeee",      "mvty34c87rtcb34sss343",  "fs",
      "wuryebxew7t285b674rtvctew", "wyxdfbt73r6wetbcrn6twebc", "m874c3t74cn832756bx64r5v",
      "rateus",                 "right_panel_index",      "79un06798um98yb3rt74cb3",
      "metv8y3498ctyb3rt74cb3", "rateusgood",             "pp",
      "notifications",          "rateuslasttime",         "uny7ewrycnf7ecew",
      "dfgmrti8yn5tevggc",      "weruxuewrtfbxre733",     "offer_agressive_winter",
      "MissionHandShowTimes",   "bpecmua6nuhw72286294",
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
  pending::createProfile();

  step("A2 application settings and profile defaults");
  engine::Application::setRunInBackground(false);
  engine::Application::setScreenNeverSleeps(true);
  pending::profileSetDefaults();

  step("A3 catalogue assets");
  if (std::string error; !pending::loadCatalogueAssets(&error)) {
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
    if (engine::Transform* child = transform().find(attributionObjectName)) attributionObject = child->gameObject().ref();
    else Log::warning("Core: no child named " + attributionObjectName + " for the attribution object");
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
  Loader->LoadScene(ScenesLoader::Preload, [this] {
    startRoutine(initPreload1([this] { startRoutine(waitForAds()); }));
  });
}

engine::Routine Core::waitForGDPRandConsent() {
  auto* consent = engine::Engine::current().findObjectOfType<services::ConsentManager>();
  if (!consent) consent = CreateInstance<services::ConsentManager>();
  engine::Ref<services::ConsentManager> consentRef = consent->gameObject().getComponentRef<services::ConsentManager>();
  consent->StartFlow([this, consentRef] {
    const bool granted = consentRef && consentRef->GdprConsent();
    pending::adsConsent(granted);
    pending::offerWallConsent(granted);
    gdprChecked = true;
  });
  engine::WaitUntil consentGiven{[this] { return gdprChecked; }};
  co_await consentGiven;
  if (engine::GameObject* attribution = attributionObject.get()) attribution->setActive(true);
}

// One step a frame, so that no frame is long and the loading screen keeps drawing.
engine::Routine Core::initPreload1(std::function<void()> onDone) {
  step("B1 advertising, offer wall, local settings, localization");
  pending::createAdsAndOfferWall();
  pending::adsInit();
  pending::offerWallInit();
  ownedLocalSettings() = std::make_unique<volley::LocalSettings>();
  LocalSettings = ownedLocalSettings().get();
  Localization = CreateInstance<volley::Localization>();
  Localization->Init();
  co_await engine::WaitFrames{1};
  step("B2");
  co_await engine::WaitFrames{1};
  step("B3");
  co_await engine::WaitFrames{1};
  step("B4");
  co_await engine::WaitFrames{1};
  step("B5 catalogues");
  pending::cataloguesInit();
  co_await engine::WaitFrames{1};
  step("B6");
  co_await engine::WaitFrames{1};
  step("B7 profile file");
  co_await pending::profileLoadLocal();
  co_await engine::WaitFrames{1};
  step("B8 profile clean-up and change handler");
  optimizationsAndMigrations();
  pending::profileInitAndSubscribe(*this);
  co_await engine::WaitFrames{1};
  step("B9");
  co_await engine::WaitFrames{1};
  step("B10 UI root");
  pending::uiFind();
  co_await engine::WaitFrames{1};
  step("B11 UI references");
  pending::uiInitReferences();
  co_await engine::WaitFrames{1};
  step("B12 first preload done");
  if (onDone) onDone();
}

// At most a little over 4 s of frame time for the advertising service, then on without it.
engine::Routine Core::waitForAds() {
  step("waitForAds");
  float waited = 0.0f;
  while (!pending::adsInitialized()) {
    waited += engine::Time::deltaTime();
    if (waited > 4.0f) break;
    co_await engine::WaitFrames{1};
  }
  step(pending::adsInitialized() ? "advertising ready" : "advertising not ready, going on without it");
  pending::adsStartLoading();
  startRoutine(initPreload2([this] { Connect(); }));
}

engine::Routine Core::initPreload2(std::function<void()> onDone) {
  step("C1 services");
  pending::createAttribution();
  pending::createAuth();
  pending::createInputManager();
  CreateInstance<GlobalEvents>();
  pending::createConnection();
  pending::createAudio();
  pending::createLeaderboards();
  pending::createQuests();
  Time = CreateInstance<TimeManager>();
  pending::createLobbyAutoActions();
  pending::createAchivements();
  Vibrator = CreateVibrator();
  pending::createPeriodicAds();
  pending::createAnalytics();
  pending::createEnergyManager();
  pending::createMinerManager();
  co_await engine::WaitFrames{1};
  step("C2");
  co_await engine::WaitFrames{1};
  step("C3 UI screens");
  pending::uiInitUIs();
  co_await engine::WaitFrames{1};
  step("C4");
  co_await engine::WaitFrames{1};
  step("C5 audio");
  pending::audioInit();
  co_await engine::WaitFrames{1};
  step("C6 lobby actions");
  pending::lobbyAutoActionsInit();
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
  pending::uiSetStateLoading();
}

void Core::authBackend() {
  if (pending::authAuthenticate(*this, [this](bool success) { onAuthComplete(success); })) return;
  // No account service: a failed login, answered on a later frame as a real service would.
  engine::Ref<Core> self = gameObject().getComponentRef<Core>();
  WaitFrameBefore(1, [self] {
    if (Core* core = self.get()) core->onAuthComplete(false);
  });
}

// E.
void Core::onAuthComplete(bool success) {
  step(success ? "E login succeeded" : "E login failed, going on offline");
  pending::authUnsubscribe(*this);
  connectedBackend = success;
  if (Time) Time->Init();
  pending::uiPreLobbyInit();
  if (pending::profileVersionNew() > 5) FirstLaunch = false;
  optimizationsAndMigrations();
  checkOldFields();
  WaitBefore(0.2f, [] {
    if (FirstLaunch) GoToTheFirstEasyGame();
    else GoToLobby();
  });
}

void Core::optimizationsAndMigrations() { pending::profileMigrations(); }

void Core::checkOldFields() {
  if (!connectedBackend || !pending::authNeedMigrationUpdate()) return;
  pending::authRemoveOldFields();
}

// F.
void Core::GoToLobby() {
  step("F lobby");
  if (!Loader) {
    Log::error("GoToLobby: no scene loader");
    return;
  }
  Loader->LoadScene(ScenesLoader::Lobby, [] {
    pending::questsUpdateDaily();
    lobbyEntry();
  });
}

// G.
void Core::GoToTheFirstEasyGame() {
  step("G first easy game");
  GameCore::TargetGameMode = GameMode::IO;
  StartGame(false);
}

// =================================================================================================
// scenes and matches
// =================================================================================================

void Core::lobbyEntry() {
  pending::uiSetStateLobby();
  pending::audioPlayLobbyTheme();
  if (pending::profileLevel() == 0 && FirstLaunch) {
    Log::info("LOBBY sent");
    pending::analyticsGetLevel(1);
  }
}

void Core::LoadLobbyScene(std::function<void()> callback) {
  pending::uiHideQuit();
  pending::uiSetStateLoading();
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
  const std::string scene =
      GameCore::TargetGameMode == GameMode::Arena ? Loader->GetArenaLevel() : Loader->GetRandomLevel();
  LoadGameScene(scene, std::move(callback));
}

void Core::LoadGameScene(const std::string& sceneName, std::function<void()> callback) {
  if (!Loader) {
    Log::error("LoadGameScene: no scene loader");
    return;
  }
  Loader->LoadScene(sceneName, [callback = std::move(callback)] {
    if (callback) callback();
    pending::audioThemeStopped();
  });
  pending::uiSetStateLoading();
}

void Core::StartGame(bool isOnline) {
  IsLastRequestedGameOnline = isOnline;
  StartRoutineGlobal(waitAndStartGame(isOnline));
}

engine::Routine Core::waitAndStartGame(bool isOnline) {
  // Every match is played on the device: only IsLastRequestedGameOnline keeps the request.
  isOnline = false;
  Log::info(std::string("Enter waitAndStartGame isOnline=") + (isOnline ? "True" : "False"));
  pending::uiSetStateLoading();
  co_await engine::WaitSeconds{0.3f};
  pending::questsResetOneGame();
  LoadGameScene([] { pending::connectionJoinRoom(); });
}

void Core::DebugStartArena(int worldId, int arenaIndex, int mapColorIndex) {
  if (worldId == -1 && arenaIndex == -1) {
    worldId = 3;
    arenaIndex = 0;
    mapColorIndex = 1;
  }
  const ArenaData* arena = pending::findArena(worldId, arenaIndex);
  if (!arena) {
    Log::error("Debug arena start: no arena " + std::to_string(arenaIndex) + " in world " + std::to_string(worldId));
    return;
  }
  DebugStartArena(*arena, mapColorIndex);
}

void Core::DebugStartArena(const ArenaData& arena, int mapColorIndex) {
  DebugMapColorIndex = mapColorIndex;
  GameCore::TargetGameMode = GameMode::Arena;
  GameCore::CurrentArenaData = &arena;
  pending::uiSetStateLoading();
  Log::info("Connected waitAndStartGame");
  StartRoutineGlobal(debugArenaRoutine(&arena));
}

engine::Routine Core::debugArenaRoutine(const ArenaData* arena) {
  co_await engine::WaitSeconds{0.5f};
  pending::questsResetOneGame();
  if (arena->availableScenes.empty()) {
    Log::error("Debug arena start: the arena has no scene");
    co_return;
  }
  LoadGameScene(arena->availableScenes[0], [] {
    pending::uiSetStateConnecting();
    pending::connectionJoinRoom();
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
  if (savePlayerDataTimer < 0.0f && !GameCore::IsHere) {
    savePlayerDataInProgress = true;
    savePlayerDataRequest = false;
    if (SaveAction) {
      SaveAction();
    } else if (!pending::authSavePlayerData()) {
      // Nothing to save with: the save has ended at once.
      savePlayerDataInProgress = false;
      savePlayerDataRequest = false;
    }
  }
}

}  // namespace volley
