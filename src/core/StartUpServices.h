// StartUpServices: the steps of start-up, the scene changes and the save throttle that belong to
// the layers above core (services, catalogues, profile, the fight, UI), in start-up order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace volley {

class Core;
class ScenesLoader;
struct ArenaData;

// Core runs the sequence and keeps the registry; what each step creates or calls above core
// comes through here. The app's start-up module installs the game's implementation
// (Core::Install) before the first scene loads. This base is the game without those layers:
// every call is skipped or gives the fallback beside it (an absent advertising service is never
// ready, an absent account service is a failed login), and C1 makes only core's own services.
class StartUpServices {
 public:
  virtual ~StartUpServices() = default;

  // --- A1 to A3: the profile slot and the catalogue assets
  virtual void CreateProfile() {}
  // Reads the packaged catalogues into their slots and registers the templates they name; false
  // stops start-up with the reason in `error`.
  virtual bool LoadCatalogueAssets(std::string& /*error*/) { return true; }

  // --- B1 and the consent: advertising, offer wall, localization
  virtual void CreateAdvertising() {}
  virtual void GiveAdvertisingConsent(bool /*granted*/) {}
  virtual bool AdvertisingReady() { return false; }
  virtual void StartAdvertisingLoads() {}
  // Fills Core::Localization and initialises it.
  virtual void CreateLocalization() {}

  // --- B5: the catalogues' own initialisation and the pools of their templates
  virtual void InitCatalogues() {}
  // The arena `arenaIndex` of world `worldId` in the loaded catalogues; null when there is none.
  virtual const ArenaData* FindArena(int /*worldId*/, int /*arenaIndex*/) { return nullptr; }

  // --- B8: the local profile is loaded and initialised (the offer wall may pay into it now)
  virtual void ProfileReady() {}

  // --- B10, B11, C3, D, E2 and the scene changes: the UI root
  virtual void FindUI() {}
  virtual void InitUIReferences() {}
  virtual void InitUIScreens() {}
  virtual void PreLobbyInitUI() {}
  virtual void ShowLoading() {}
  virtual void ShowLobby() {}
  virtual void ShowConnecting() {}
  virtual void HideQuit() {}

  // --- C1: the services made after the advertising wait, in creation order. The base makes
  // core's own (the event hub, then the clock service); the game's list has them in its order.
  virtual void CreateServices(Core& core);

  // --- C5, C6, the lobby and the match start
  virtual void InitAudio() {}
  virtual void PlayLobbyTheme() {}
  virtual void LobbyThemeStopped() {}
  virtual void InitLobbyActions() {}
  virtual void UpdateDailyQuests() {}
  virtual void ResetOneGameQuests() {}
  virtual void JoinRoom() {}
  virtual void ReportLevel(int /*level*/) {}

  // --- D, E and the save throttle: the account service
  // Subscribes `onComplete` under `core` and logs in; false without an account service.
  virtual bool Authenticate(Core& /*core*/, std::function<void(bool)> /*onComplete*/) { return false; }
  virtual void UnsubscribeAuth(Core& /*core*/) {}
  virtual bool NeedMigrationUpdate() { return false; }
  virtual void RemoveOldFields() {}
  // Starts the profile save, which clears the throttle's flags when it ends; false when there is
  // nothing to save with.
  virtual bool SavePlayerData() { return false; }
  // Seconds to wait for the backend's answer to a cloud save or removal before going on
  // without it (the network settings' cloud-save time-out; 30 without settings).
  virtual float CloudAnswerPatienceSeconds() { return 30.0f; }

  // --- the match (the registry of a running match lives above core)
  // A match scene with its registry exists (saves wait for it to go).
  virtual bool MatchIsRunning() { return false; }
  // The scene of the next match, chosen by `loader` for the target mode.
  virtual std::string NextMatchScene(const ScenesLoader& loader);
  // The guided first game: the next match is an IO match.
  virtual void TargetFirstEasyGame() {}
  // The debug start: the next match is an arena match on `arena`; gives the arena's scenes.
  virtual const std::vector<std::string>* TargetArena(const ArenaData& /*arena*/) { return nullptr; }

  // Empties what the layers above keep between matches (tests; Core::ResetRegistryForTests).
  virtual void ResetForTests() {}
};

}  // namespace volley
