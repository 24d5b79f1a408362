// GameStartUpServices: the game's creation order and the calls on its services.
#include "app/GameStartUpServices.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "app/CataloguePools.h"
#include "app/GameComponents.h"
#include "catalogues/ArenaData.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "combat/InputManager.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/ResetProcess.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "match/GameCore.h"
#include "match/RoomConnection.h"
#include "meta/AchManager.h"
#include "meta/EnergyManager.h"
#include "meta/LeaderboardsManager.h"
#include "meta/MinerManager.h"
#include "meta/QuestsManager.h"
#include "meta/ServicesWiring.h"
#include "meta/StoreManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/services/AchievementsProvider.h"
#include "platform/services/BackendService.h"
#include "platform/services/StoreEmbedded.h"
#include "platform/services/Vibrator.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"
#include "services/Localization.h"
#include "services/OfferwallManager.h"
#include "services/PeriodicAds.h"
#include "ui/LobbyAutoActions.h"
#include "ui/LobbyCharacterManager.h"
#include "ui/UIBase.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"
#include "ui/UINoMoney.h"
#include "ui/UIOutlets.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIPopupQuit.h"
#include "ui/UIRegistration.h"
#include "ui/UIRewardScreen.h"
#include "ui/UIText.h"
#include "ui/UITrophyRoad.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// The consent flow ends before step B1 makes the services it is for: its answer waits here.
std::optional<bool> consentAnswer;
// The vibrator is the one C1 service that is no component; it lives with the process.
std::unique_ptr<IVibrator> ownedVibrator;
// shop: the store of this build and the grants of its purchases, for the process.
std::unique_ptr<services::EmbeddedStore> ownedStore;
std::unique_ptr<StoreManager> ownedStoreManager;

// The store's question: this build takes no payment and grants the item as a test purchase.
void askTestPurchase(const std::string& productId, std::function<void(bool)> answer) {
  UIPopupConfirm* confirm = Core::UI ? Core::UI->confirm : nullptr;
  if (!confirm) {
    answer(false);
    return;
  }
  const std::string title = Tr(StoreManager::ProductTitleKey(productId));
  confirm->Confirm(
      FormatText(Tr("store_test_purchase"), {title}), [answer] { answer(true); }, [answer] { answer(false); });
}

void applyConsent() {
  if (!consentAnswer) return;
  // Not age-restricted, no opt-out of the sale of data.
  if (Core::Ads) Core::Ads->SetConsent(*consentAnswer, false, false);
  if (Core::OfferWall) Core::OfferWall->SetConsent(*consentAnswer);
}

void setState(UIState state) {
  if (Core::UI) Core::UI->SetState(state);
}

}  // namespace

services::EmbeddedAdsProvider::Options GameStartUpServices::AdsProviderOptions;
std::function<std::unique_ptr<services::IAudioMixer>()> GameStartUpServices::AudioMixerFactory;

// --- A1 to A3

void GameStartUpServices::CreateProfile() { CreateRegistryProfile(); }

// The templates the catalogues name are registered as soon as the catalogues are in.
bool GameStartUpServices::LoadCatalogueAssets(std::string& error) {
  if (!LoadCatalogues(&error)) return false;
  RegisterCatalogueTemplates();
  return true;
}

// --- B1, the consent, the advertising wait

void GameStartUpServices::CreateAdvertising() {
  Core::Ads = ServicesWiring::CreateAds(AdsProviderOptions);
  Core::OfferWall = ServicesWiring::CreateOfferWall();
  applyConsent();
  Core::Ads->Init();
  Core::OfferWall->Init();
}

void GameStartUpServices::GiveAdvertisingConsent(bool granted) {
  consentAnswer = granted;
  applyConsent();
}

bool GameStartUpServices::AdvertisingReady() { return Core::Ads && Core::Ads->initialized; }

void GameStartUpServices::StartAdvertisingLoads() {
  if (Core::Ads) Core::Ads->StartAdsLoading();
}

// --- B5, B8

void GameStartUpServices::CreateLocalization() {
  Core::Localization = Core::CreateInstance<Localization>();
  Core::Localization->Init();
}

void GameStartUpServices::InitCatalogues() {
  if (!Core::GameData) return;
  ::volley::InitCatalogues();
  CreateCataloguePools();
}

const ArenaData* GameStartUpServices::FindArena(int worldId, int arenaIndex) {
  if (!Core::GameData) return nullptr;
  const WorldData* world = Core::GameData->Worlds.GetWorld(worldId);
  if (!world || arenaIndex < 0 || arenaIndex >= static_cast<int>(world->arenas.size())) return nullptr;
  return &world->arenas[static_cast<size_t>(arenaIndex)];
}

// The offer wall pays what its ledger holds into the profile that has just been loaded.
void GameStartUpServices::ProfileReady() {
  // After a profile reset the fresh profile starts where the ledger stood: the old profile's
  // credits are not paid again.
  if (storage::PlayerPrefs::HasKey(ResetProcess::OfferwallCursorKey)) {
    const std::string text = storage::PlayerPrefs::GetString(ResetProcess::OfferwallCursorKey, "0");
    int64_t cursor = 0;
    std::from_chars(text.data(), text.data() + text.size(), cursor);
    if (Core::Player && cursor > Core::Player->NewBalance().ow) {
      Core::Player->NewBalance().ow = cursor;
      Core::Player->CallOnChanged(PlayerDataField::Balance);
    }
    storage::PlayerPrefs::DeleteKey(ResetProcess::OfferwallCursorKey);
  }
  if (Core::OfferWall) Core::OfferWall->RequestRewards();
  // shop: purchases paid before the profile was there are granted now (once, by purchase id).
  if (StoreManager::Instance) StoreManager::Instance->GrantPending();
}

// --- B10, B11, C3, D, E2 and the scene changes: the UI root of "Preload"

void GameStartUpServices::FindUI() {
  Core::UI = FindUIRoot();
  if (!Core::UI) engine::Log::error("Start-up: the scene \"Preload\" has no UI root");
}

void GameStartUpServices::InitUIReferences() {
  if (!Core::UI) return;
  Core::UI->InitReferences();
  // The forge that cannot be paid opens the root's not-enough-money popup (the root outlives
  // every scene; a restart fills the outlet again with the new root).
  ProfileOutlets::ShowNoMoney = [] {
    if (Core::UI && Core::UI->noMoney) Core::UI->noMoney->Show();
  };
  // Every reward taken with a popup shows in the shared reward popup, queued while it is open.
  // The level-up animation (ShowExp) belongs to the results screens.
  ProfileOutlets::ShowReward = [](const Reward& reward) {
    if (!Core::UI || !Core::UI->rewardPopup) return;
    if (auto* popup = dynamic_cast<UIRewardScreen*>(Core::UI->rewardPopup))
      popup->ShowReward(reward);
    else
      Core::UI->rewardPopup->Show();
  };
}

void GameStartUpServices::InitUIScreens() {
  if (Core::UI) Core::UI->InitUIs();
}

void GameStartUpServices::PreLobbyInitUI() {
  if (Core::UI) Core::UI->PreLobbyInit();
}

void GameStartUpServices::ShowLoading() { setState(UIState::Loading); }
void GameStartUpServices::ShowLobby() { setState(UIState::Lobby); }
void GameStartUpServices::ShowConnecting() { setState(UIState::ConnectingToGame); }

void GameStartUpServices::HideQuit() {
  if (Core::UI && Core::UI->quit) Core::UI->quit->Hide();
}

// --- C1, in creation order. The lobby actions are the lobby work's and keep their slot null.

void GameStartUpServices::CreateServices(Core& /*core*/) {
  Core::Attribution = ServicesWiring::CreateAttribution();
  Core::Auth = Core::CreateInstance<AuthManager>();
  Core::CreateInstance<InputManager>();  // not kept in the registry
  Core::CreateInstance<GlobalEvents>();
  Core::Connection = Core::CreateInstance<RoomConnection>();
  // Headless: the recording mixer keeps what would play; the desktop client passes its own.
  Core::Audio = ServicesWiring::CreateAudio(AudioMixerFactory ? AudioMixerFactory() : nullptr);
  UIOutlets::PlayInterfaceSound = [](std::string_view sound) {
    if (Core::Audio) Core::Audio->PlayUI(sound);
  };
  Core::Leaderboards = Core::CreateInstance<LeaderboardsManager>();
  Core::Quests = Core::CreateInstance<QuestsManager>();  // progress: quests
  Core::Time = Core::CreateInstance<TimeManager>();
  // lobby: the watcher of its state changes, and the lobby scene's fighter shown in the states
  // that stand it on screen.
  Core::LobbyAutoActions = Core::CreateInstance<LobbyAutoActions>();
  UIOutlets::SetActiveLobbyCharacter = [](bool active) { LobbyCharacterManager::SetActiveLobbyCharacter(active); };
  UIOutlets::SpawnLobbyCharacter = [](int skinId, int weaponId) { LobbyCharacterManager::Spawn(skinId, weaponId); };
  UIOutlets::SetActiveSkinsCamera = [](bool active) { LobbyCharacterManager::SetActiveSkinsCamera(active); };
  // progress: achievements, kept in the backend's database on this device
  Core::Achivements = Core::CreateInstance<AchManager>();
  Core::Achivements->Init(
      services::CreateEmbeddedAchievements(storage::DataFolder::Combine(services::BackendService::DatabaseFileName)));
  ownedVibrator = CreatePlatformVibrator();
  Core::Vibrator = ownedVibrator.get();
  Core::PeriodicAds = ServicesWiring::CreatePeriodicAds();
  Core::Analytics = ServicesWiring::CreateAnalytics();
  // shop: test purchases through the confirmation popup, granted once by purchase id.
  if (!ownedStore) ownedStore = std::make_unique<services::EmbeddedStore>(askTestPurchase);
  ownedStoreManager = std::make_unique<StoreManager>(*ownedStore);
  StoreManager::Instance = ownedStoreManager.get();
  wireProgress();
}

// --- progress: energy, miner and the outlets the interface and the profile call them through

void GameStartUpServices::wireProgress() {
  Core::EnergyManager = Core::CreateInstance<EnergyManager>();
  Core::MinerManager = Core::CreateInstance<MinerManager>();
  UIOutlets::RestoreEnergy = [] {
    if (Core::EnergyManager) Core::EnergyManager->UpdateRestoreByType();
  };
  UIOutlets::SpendEnergy = [] { return !Core::EnergyManager || Core::EnergyManager->SpendEnergy(); };
  UIOutlets::CurrentEnergy = [] { return Core::EnergyManager ? Core::EnergyManager->CurrentEnergy() : 0; };
  EnergyManager::ShowNoEnergy = [] {
    if (Core::UI && Core::UI->noEnergy) Core::UI->noEnergy->Show();
  };
  ProfileOutlets::AddHero = [] {
    if (Core::Achivements) Core::Achivements->AddHero();
  };
  UILobby::queries.questsHaveActions = [] { return Core::Quests && Core::Quests->HasActions(); };
  UILobby::queries.trophyHasRewards = [] { return UITrophyRoad::HasNotTakenRewards(); };
  UILobby::queries.showOfferFirstTime = [] {
    return Core::UI && Core::UI->lobby && Core::UI->lobby->TriggerOfferPopup();
  };
  UILobby::queries.loadAchProgress = [] {
    if (Core::Achivements) Core::Achivements->LoadAchProgress();
  };
  AchManager::ShowScreen = [] {
    if (!Core::UI) return;
    if (engine::Transform* t = Core::UI->transform().findInDescendants("achievements"))
      if (UIBase* screen = t->gameObject().getComponent<UIBase>()) screen->Show();
  };
}

void GameStartUpServices::UpdateDailyQuests() {
  if (Core::Quests) Core::Quests->UpdateDailyQuests();
}

void GameStartUpServices::ResetOneGameQuests() {
  if (Core::Quests) Core::Quests->ResetOneGameQuests();
}

// --- C5 and the lobby

void GameStartUpServices::InitAudio() {
  if (Core::Audio) Core::Audio->Init();
}

void GameStartUpServices::InitLobbyActions() {
  if (Core::LobbyAutoActions) Core::LobbyAutoActions->Init();
}

void GameStartUpServices::PlayLobbyTheme() {
  if (Core::Audio) Core::Audio->PlayLobbyTheme();
}

void GameStartUpServices::LobbyThemeStopped() {
  if (Core::Audio) Core::Audio->PauseLobbyTheme();
}

void GameStartUpServices::ReportLevel(int level) {
  if (Core::Analytics) Core::Analytics->GetLevel(level);
}

void GameStartUpServices::JoinRoom() {
  if (Core::Connection) Core::Connection->JoinRoom();
}

// --- D, E and the save throttle: the account service. The handler is keyed by the Core object,
// so that UnsubscribeAuth removes exactly it.

bool GameStartUpServices::Authenticate(Core& core, std::function<void(bool)> onComplete) {
  if (!Core::Auth) return false;
  // A login that succeeded is reported before start-up goes on.
  Core::Auth->OnAuthComplete.add(&core, [onComplete = std::move(onComplete)](bool success) {
    if (success && Core::Analytics) Core::Analytics->LoginEvent();
    if (onComplete) onComplete(success);
  });
  Core::Auth->Authenticate();
  return true;
}

void GameStartUpServices::UnsubscribeAuth(Core& core) {
  if (Core::Auth) Core::Auth->OnAuthComplete.remove(&core);
}

bool GameStartUpServices::NeedMigrationUpdate() { return Core::Auth && Core::Auth->NeedMigrationUpdate; }

void GameStartUpServices::RemoveOldFields() {
  if (Core::Auth) Core::Auth->RemoveOldFields();
}

bool GameStartUpServices::SavePlayerData() {
  if (!Core::Auth) return false;
  Core::Auth->SavePlayerData();
  return true;
}

// --- the match

bool GameStartUpServices::MatchIsRunning() { return GameCore::IsHere; }

std::string GameStartUpServices::NextMatchScene(const ScenesLoader& loader) {
  if (GameCore::TargetGameMode != GameMode::Arena) return loader.GetRandomLevel();
  const ArenaData* arena = GameCore::CurrentArenaData;
  return loader.GetArenaLevel(arena ? &arena->availableScenes : nullptr);
}

void GameStartUpServices::TargetFirstEasyGame() { GameCore::TargetGameMode = GameMode::IO; }

const std::vector<std::string>* GameStartUpServices::TargetArena(const ArenaData& arena) {
  GameCore::TargetGameMode = GameMode::Arena;
  GameCore::CurrentArenaData = &arena;
  return &arena.availableScenes;
}

void GameStartUpServices::ResetForTests() {
  consentAnswer.reset();
  AdsProviderOptions = {};
  Core::Vibrator = nullptr;
  ownedVibrator.reset();
  GameCore::IsHere = false;
  GameCore::TargetGameMode = GameMode::IO;
  GameCore::CurrentArenaData = nullptr;
}

float GameStartUpServices::CloudAnswerPatienceSeconds() {
  if (Core::GameSettings && Core::GameSettings->Network.cloudSaveTimeoutSeconds > 0.0f)
    return Core::GameSettings->Network.cloudSaveTimeoutSeconds;
  return StartUpServices::CloudAnswerPatienceSeconds();
}

}  // namespace volley
