// GameStartUpServices: what start-up creates and calls above core in the game as it is built.
#pragma once

#include "core/StartUpServices.h"

namespace volley {

// The game's steps: the profile, the catalogues and their pools, localization, the account,
// room and leaderboard services, the input manager and the match target. The services that are
// not built yet (advertising, offer wall, UI root, audio, quests, lobby actions, achievements,
// analytics, energy, miner) keep the base's answers; their slots stay null.
class GameStartUpServices : public StartUpServices {
 public:
  void CreateProfile() override;
  float CloudAnswerPatienceSeconds() override;
  bool LoadCatalogueAssets(std::string& error) override;
  void CreateLocalization() override;
  void InitCatalogues() override;
  const ArenaData* FindArena(int worldId, int arenaIndex) override;

  void CreateServices(Core& core) override;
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
};

}  // namespace volley
