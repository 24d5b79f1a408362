// GameStartUpServices: what start-up creates and calls above core in the game as it is built.
#pragma once

#include <functional>
#include <memory>

#include "core/StartUpServices.h"
#include "platform/services/AdsEmbedded.h"
#include "platform/services/AudioMixer.h"

namespace volley {

// The game's steps: the profile, the catalogues and their pools, localization, advertising and
// the offer wall with the consent answer, the UI root and its states, the account, room,
// leaderboard, audio, attribution, periodic-ads and analytics services, the vibrator, the input
// manager, the match target, and the progress services (quests, achievements, energy, miner).
// The lobby actions keep the base's answers; that slot stays null.
class GameStartUpServices : public StartUpServices {
 public:
  // The local advertising provider's behaviour (its delays, its fill) for the next start-up;
  // tests make it slow or empty to reach the paths without advertising.
  static services::EmbeddedAdsProvider::Options AdsProviderOptions;
  // The mixer the audio service plays through (the desktop client's); unset or null: the
  // recording mixer of the headless game.
  static std::function<std::unique_ptr<services::IAudioMixer>()> AudioMixerFactory;

  void CreateProfile() override;
  float CloudAnswerPatienceSeconds() override;
  bool LoadCatalogueAssets(std::string& error) override;

  void CreateAdvertising() override;
  void GiveAdvertisingConsent(bool granted) override;
  bool AdvertisingReady() override;
  void StartAdvertisingLoads() override;
  void CreateLocalization() override;
  void InitCatalogues() override;
  const ArenaData* FindArena(int worldId, int arenaIndex) override;
  void ProfileReady() override;

  void FindUI() override;
  void InitUIReferences() override;
  void InitUIScreens() override;
  void PreLobbyInitUI() override;
  void ShowLoading() override;
  void ShowLobby() override;
  void ShowConnecting() override;
  void HideQuit() override;

  void CreateServices(Core& core) override;
  void InitAudio() override;
  void InitLobbyActions() override;
  void PlayLobbyTheme() override;
  void LobbyThemeStopped() override;
  void ReportLevel(int level) override;
  void UpdateDailyQuests() override;
  void ResetOneGameQuests() override;
  void JoinRoom() override;

  bool Authenticate(Core& core, std::function<void(bool)> onComplete) override;
  void UnsubscribeAuth(Core& core) override;
  bool NeedMigrationUpdate() override;
  void RemoveOldFields() override;
  bool SavePlayerData() override;

  bool MatchIsRunning() override;
  std::string NextMatchScene(const ScenesLoader& loader) override;
  void TargetFirstEasyGame() override;
  const std::vector<std::string>* TargetArena(const ArenaData& arena) override;

  void ResetForTests() override;

 private:
  void wireProgress();
};

}  // namespace volley
