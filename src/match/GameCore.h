// GameCore: the registry of one match: its services, its fighters and their statistics.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "catalogues/QuestType.h"
#include "match/CharacterStats.h"
#include "match/GameMode.h"
#include "match/MatchContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace volley {

struct ArenaData;
class ArenaManager;
class BloodEffect;
class BonusesSpawner;
class BotsManager;
class Character;
class GameModeBase;
class GameStates;
class HealthsItemsManager;
class PerksProgress;
class SpawnPoints;
class WayPoints;

// Lives on the "GameCore" object of every match scene, beside GameStates and BonusesSpawner (and
// the bot roster once there is one). The static members are the match's meeting point; the
// match's objects are reached through Match, which dies with the match scene.
class GameCore : public engine::Component {
 public:
  // --- carried into and between matches
  static bool IsHere;                                   // a match scene with its registry exists
  static ::volley::GameMode TargetGameMode;             // the mode of the match to be created
  static const ArenaData* CurrentArenaData;             // a catalogue record, never owned here
  static std::unique_ptr<PerksProgress> WorldProgress;  // the player's record in a world run
  static std::unique_ptr<CharacterStats> WorldStats;    // the player's statistics in a world run
  static int CurrentLeagueId;
  static bool TutorialGame;  // the guided first game is being played

  // --- this match
  static GameCore* instance;
  static engine::Event<> onMeUpdated;
  // The match's objects, as weak handles: filled at awake and as the objects register, emptied at
  // destroy; an entry whose object is gone reads null.
  static MatchContext Match;
  static std::vector<engine::Ref<Character>> PlayersInRoom;  // in order of registration
  static CharacterStats* MinePlayerStats;
  static std::unordered_map<int, CharacterStats> PlayersStats;  // by view id
  static bool respawnAdsRequested;

  double pauseStartTime = 0;  // UTC seconds when the application was last paused

  static void SetMe(Character* me);
  static void AddPlayer(Character& player);
  // The first living registration with that view id, or null.
  static Character* GetPlayer(int viewId);
  // The record of a view id, or null.
  static CharacterStats* StatsOf(int viewId);

  // Statistic setters; each ignores an id without a record.
  static void AddMeters(int viewId, float meters);
  static void AddDamage(int viewId, int64_t damage);
  static void AddBottle(int viewId, int bottles);
  static void SetLevel(int viewId, int level);
  static void AddKills(int viewId, int kills);  // sets, not adds
  static void AddHit(int viewId);
  static void AddTime(int viewId, float time);
  static void SetBattleRoyalePlace(int viewId, int place);

  // The kill handler, subscribed to every registered fighter's onKill.
  void onKill(Character* killer, Character* victim);

  // Tests and tools: the current UTC time the pause rule reads (seconds).
  static double (*UtcNow)();
  // Where the kill handler's quest triggers go (weaponId −1: the trigger carries no weapon).
  // Default: the quest service through MatchServices. Tests replace it to watch the values.
  static void (*QuestReport)(QuestType type, int value, int weaponId);

  // The mode object GameCore adds for a target mode; null for a mode outside the four.
  static GameModeBase* AddModeObject(engine::GameObject& obj, ::volley::GameMode mode);
  // The "mode" value of "game_loaded" for a target mode; empty for a mode outside the four.
  static const char* ModeEventName(::volley::GameMode mode);

  // Empties the per-match members and the carried records (tests).
  static void ResetForTests();

  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
};

}  // namespace volley
