// PlayerData: the player's one persistent profile: its record, change tracking, file and rules.
#pragma once

// Index
//   PlayerDataRecord     the ten stored fields (copyable; what the JSON form holds)
//   PlayerData           the registry's profile (Core::Player)
//     properties         NewBalance, VersionNew, CurrentWeapon
//     life cycle         SetDefaults, LoadLocal, SaveLocal, Init, CopyPlayerFrom
//     change tracking    CallOnChanged, the changed-field list, GetDict
//     migrations         Quests, Timers, Stats, Balance
//     money              AddMoney, EnoughMoney, SpendMoney
//     level and skins    AddExp, GetNextLevelRewards, HasSkin, UnlockSkin, ChooseSkin
//     arenas, leagues    CompleteArana, CheckLeagueComplete, IsArenaComplete, …

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/Price.h"
#include "catalogues/Reward.h"
#include "core/PlayerTimers.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "profile/PlayerBalance.h"
#include "profile/PlayerBalanceNew.h"
#include "profile/PlayerDataField.h"
#include "profile/PlayerEquipment.h"
#include "profile/PlayerStats.h"
#include "profile/QuestsProgress.h"

namespace volley {

namespace storage {
class FileWriteJob;
}
namespace engine {
class Engine;
}

// The stored fields, in their stored order. The real state lives in BalanceSave and Equipment;
// the older fields only carry profiles of older layouts until the migrations move them.
struct PlayerDataRecord {
  std::string PlayerName;                                            // shown in matches and leaderboards
  int32_t CurrentSkin = 0;                                           // older layout
  std::optional<std::vector<int32_t>> Skins;                         // older layout
  std::optional<PlayerEquipment> Equipment = PlayerEquipment{};      // the inventory
  std::optional<::volley::QuestsProgress> QuestsProgress;            // older layout
  std::optional<PlayerBalance> Balance;                              // first-generation balance
  std::optional<PlayerBalanceNew> BalanceSave = PlayerBalanceNew{};  // see PlayerData::NewBalance
  std::optional<PlayerTimers> Timers;                                // older layout
  std::optional<PlayerStats> Stats;                                  // older layout
  int64_t Version = 0;                                               // older change counter

  friend bool operator==(const PlayerDataRecord&, const PlayerDataRecord&);
};

// What LoadLocal found wrong with the profile file, for the log and for a screen that tells the
// player. The file itself is never written over while it could not be read and no copy of it
// was kept (saveBlocked).
struct ProfileReadIssue {
  enum class Kind {
    None,        // no file, or a file that was read
    Unreadable,  // the file is there but could not be read (permissions, I/O error, too large)
    Damaged,     // it was read but is not a profile; its bytes are kept in copyPath
    NotKept,     // not a profile, and keeping a copy failed
  };
  Kind kind = Kind::None;
  std::string filePath;      // the profile file
  std::string copyPath;      // Damaged: the copy, written and flushed before it is named
  std::string detail;        // why the file could not be read (and why the copy failed)
  bool saveBlocked = false;  // saves are refused this session so that the file stays as it is
};

// The cloud data of the recorded changes: key → JSON text, in the order they are to be sent.
using CloudDict = std::vector<std::pair<std::string, std::string>>;

// One profile lives in Core::Player for the process (ProfileStartUp); others are scratch copies
// (read from a file or the cloud, then taken over). Main thread only; the file write runs on a
// worker thread that gets finished bytes and touches no profile state.
class PlayerData : public PlayerDataRecord {
 public:
  // CurrentWeapon without an inventory or a weapon in the slot.
  static constexpr int32_t NoWeaponId = 24;
  // Damaged copies kept once a save has succeeded (the newest; the older ones are removed).
  static constexpr size_t MaxDamagedCopies = 5;

  PlayerData();
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  engine::Event<> OnChanged;  // raised after every recorded change
  bool Initialized = false;   // Init() has run; screens check it before reading the profile

  // --- properties
  // BalanceSave; when it is none a new empty record is stored first, so it is never none here.
  PlayerBalanceNew& NewBalance();
  void setNewBalance(PlayerBalanceNew balance) { BalanceSave = std::move(balance); }
  int64_t VersionNew() { return NewBalance().v; }
  void setVersionNew(int64_t v) { NewBalance().v = v; }
  // The weapon id of the item in the weapon slot; NoWeaponId without one.
  int32_t CurrentWeapon() const;

  // --- life cycle
  // A new player: "Player#" + a number + "0" + a number (each drawn from 1000 … 9999998), an
  // empty balance record with level and experience 0, an empty inventory.
  void SetDefaults();
  // The name SetDefaults gives (two draws of the random generator).
  static std::string DrawDefaultName();
  // Reads the profile file on a worker thread and takes its values over. First removes the
  // temporary files a killed write left (only ours, by their exact names). No file: the
  // defaults stay, silently. A file that exists but cannot be read (or is larger than
  // limits::MaxProfileFileBytes): logged, the defaults stay and no save replaces the file this
  // session. A file that is not a profile: its bytes are copied to the next numbered
  // debug_symbols.damaged.N, and only once that copy is written and flushed is it named in the
  // log and may the next save replace the file; a failed copy blocks saves as above. Waits at
  // least 1 s, and as long as the read takes: start-up never goes on to save defaults over a
  // profile that is still being read.
  engine::Routine LoadLocal();
  // What LoadLocal found (Kind::None when the file was read or missing).
  const ProfileReadIssue& ReadIssue() const { return readIssue_; }
  // Serialises and enciphers this profile now and writes it on a worker thread, atomically (the
  // file always holds the old or the new profile). A save asked for while the previous write
  // runs is not lost: the latest profile is written as soon as that write ends (a routine of
  // the engine polls it; without an engine, PollSave does). A failed write is logged and the
  // file keeps its previous content. Refused (logged once) while ReadIssue().saveBlocked. After
  // the first successful save of a session the damaged copies are pruned to the newest
  // MaxDamagedCopies.
  void SaveLocal();
  // A write runs or has ended without PollSave having looked at it yet, or a save waits.
  bool IsSaving() const;
  // Looks at a write that has ended (logs a failure) and starts the save that waited for it.
  void PollSave();
  // Creates an empty inventory when there is none, initialises it, sets Initialized.
  void Init();
  // Takes over the stored fields of `other` (moved out of it); OnChanged, Initialized and the
  // changed-field list stay.
  void CopyPlayerFrom(PlayerData& other);
  void CopyPlayerFrom(PlayerDataRecord& other);

  // --- change tracking
  // Adds the kind's name to the changed-field list, raises the change counter by 1, raises
  // OnChanged.
  void CallOnChanged(PlayerDataField kind);
  // The names recorded since the last cloud save, process-wide and mirrored in the preference
  // key "changedFields" (joined by commas), so they survive restarts. Loaded on first use.
  static const std::vector<std::string>& GetChangedFields();
  static void ResetChangedFields();
  // Records `names` again (those not listed yet), without a change of the profile: the fields of
  // a cloud save that failed or never answered, so they go with the next one.
  static void RecordChangedFields(const std::vector<std::string>& names);
  // Forgets the loaded list, so the next use reads the preference store again (tests).
  static void ForgetChangedFieldsForTests();
  // None when nothing is recorded; else "NewBalance" (when "Balance" is recorded) and
  // "Equipment" (when "Equip" is recorded, whatever its length: backends take large values,
  // and a restore must never pair a new balance with an old inventory), in this order. May come
  // out empty.
  std::optional<CloudDict> GetDict();

  // --- migrations (each does nothing while its older field is none)
  void QuestsMigration();
  void TimersMigration();
  void StatsMigration();
  // Moves a first-generation balance into the current record once (mark m). The change
  // counter becomes the higher of its own and the older Version, so a profile migrated from an
  // old cloud copy never falls back below the cloud's counter. Records a Balance change on the
  // registry's profile.
  void BalanceMigration();

  // --- money (the only way currencies move; source and item are analytics texts)
  void AddMoney(MoneyType type, int64_t number, const std::string& source, const std::string& item);
  bool EnoughMoney(MoneyType type, int64_t number);
  bool EnoughMoney(const Price& price) { return EnoughMoney(price.priceType, price.priceValue); }
  bool SpendMoney(MoneyType type, int64_t number, const std::string& source, const std::string& item);
  bool SpendMoney(const Price& price, const std::string& source, const std::string& item) {
    return SpendMoney(price.priceType, price.priceValue, source, item);
  }

  // --- level and skins
  // Adds experience; one call may raise several levels, the rest carries over.
  void AddExp(int32_t number);
  // Skins not owned, not sold through offers and locked above the current level, as SkinUnlock
  // rewards at their levelLock, ascending.
  std::vector<LevelUpReward> GetNextLevelRewards();
  bool HasSkin(int32_t skinId);
  void UnlockSkin(int32_t skinId, const std::string& source);
  void ChooseSkin(int32_t skinId);

  // --- arenas and leagues (the current league's completed list)
  // True when newly completed; records a Balance change in every case.
  bool CompleteArana(int32_t arenaId);
  // Moves to the next league when every arena of the current one is complete (not past the
  // last league). An index outside the catalogue's leagues does nothing.
  bool CheckLeagueComplete();
  bool IsArenaComplete(int32_t arenaId);
  // Earlier leagues count as complete, later ones as not.
  bool IsArenaComplete(int32_t arenaId, int32_t leagueId);
  int CompleteArenasNumber(int32_t worldId);
  // Open when it names no unlocking arena, or that arena is complete; an arena the current
  // league lacks is not open.
  bool IsArenaUnlocked(int32_t arenaId);

 private:
  void startWrite();
  void watchWrite();
  engine::Routine watchRoutine(std::weak_ptr<bool> alive);
  void noteFinishedWrite();
  static void PruneDamagedCopies();

  std::unique_ptr<storage::FileWriteJob> saver;         // the last started file write
  std::unique_ptr<storage::FileWriteJob> damagedCopy_;  // keeps an unreadable file's bytes
  ProfileReadIssue readIssue_;
  bool blockedSaveLogged_ = false;                              // the refusal of saves has been logged
  bool copiesPruned_ = false;                                   // damaged copies were pruned after a successful save
  bool saveWaiting_ = false;                                    // a save was asked for while the write ran
  bool watching_ = false;                                       // a routine polls the running write …
  engine::Engine* watchEngine_ = nullptr;                       // … in this engine
  bool writeNoted_ = true;                                      // the last write's outcome has been looked at
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for routines that outlive it
};

}  // namespace volley
