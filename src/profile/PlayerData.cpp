// PlayerData: the profile's life cycle, change tracking, migrations and rules.
//
// Index
//   changed-field list   the process-wide list and its preference key
//   record               equality, properties
//   life cycle           defaults, the file read, the file write and its watcher, Init, take-over
//   change tracking      CallOnChanged, GetDict
//   migrations
//   money
//   level and skins
//   arenas and leagues
#include "profile/PlayerData.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "catalogues/GameData.h"
#include "catalogues/LevelsData.h"
#include "catalogues/SkinData.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileOutlets.h"

namespace volley {

using engine::Log;

// =================================================================================================
// changed-field list
// =================================================================================================

namespace {

constexpr const char* ChangedFieldsKey = "changedFields";

struct ChangedFields {
  bool loaded = false;
  std::vector<std::string> names;
};

ChangedFields& changedFields() {
  static ChangedFields fields;
  return fields;
}

// Loaded on first use from the preference key (names joined by commas). A value that is not a
// text cannot be split: the key is deleted and the list stays empty.
std::vector<std::string>& changedList() {
  ChangedFields& fields = changedFields();
  if (fields.loaded) return fields.names;
  fields.loaded = true;
  fields.names.clear();
  if (!storage::PlayerPrefs::HasKey(ChangedFieldsKey)) return fields.names;
  static constexpr std::string_view notText = "\x01not a text\x01";
  const std::string text = storage::PlayerPrefs::GetString(ChangedFieldsKey, notText);
  if (text == notText) {
    storage::PlayerPrefs::DeleteKey(ChangedFieldsKey);
    return fields.names;
  }
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(begin, end - begin);
    if (!name.empty() && std::find(fields.names.begin(), fields.names.end(), name) == fields.names.end())
      fields.names.push_back(std::move(name));
    begin = end + 1;
  }
  return fields.names;
}

void storeChangedList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ',';
    text += name;
  }
  storage::PlayerPrefs::SetString(ChangedFieldsKey, text);
}

bool listed(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

const LevelsData& levels() {
  static const LevelsData none;
  return Core::GameData ? Core::GameData->Levels : none;
}

const LeagueData* leagueOf(int32_t index) { return Core::GameData ? Core::GameData->Worlds.getLeague(index) : nullptr; }

}  // namespace

const std::vector<std::string>& PlayerData::GetChangedFields() { return changedList(); }

void PlayerData::ResetChangedFields() {
  ChangedFields& fields = changedFields();
  fields.loaded = true;
  fields.names.clear();
  storage::PlayerPrefs::DeleteKey(ChangedFieldsKey);
}

void PlayerData::RecordChangedFields(const std::vector<std::string>& names) {
  std::vector<std::string>& list = changedList();
  bool added = false;
  for (const std::string& name : names) {
    if (name.empty() || std::find(list.begin(), list.end(), name) != list.end()) continue;
    list.push_back(name);
    added = true;
  }
  if (added) storeChangedList(list);
}

void PlayerData::ForgetChangedFieldsForTests() { changedFields() = ChangedFields{}; }

// =================================================================================================
// record
// =================================================================================================

bool operator==(const PlayerDataRecord& x, const PlayerDataRecord& y) {
  auto sameTimers = [](const std::optional<PlayerTimers>& p, const std::optional<PlayerTimers>& q) {
    if (p.has_value() != q.has_value()) return false;
    if (!p) return true;
    return p->t1 == q->t1 && p->h1 == q->h1 && p->t2 == q->t2 && p->h2 == q->h2 && p->t3 == q->t3 && p->h3 == q->h3 &&
           p->l == q->l && p->d == q->d;
  };
  return x.PlayerName == y.PlayerName && x.CurrentSkin == y.CurrentSkin && x.Skins == y.Skins &&
         x.Equipment == y.Equipment && x.QuestsProgress == y.QuestsProgress && x.Balance == y.Balance &&
         x.BalanceSave == y.BalanceSave && sameTimers(x.Timers, y.Timers) && x.Stats == y.Stats &&
         x.Version == y.Version;
}

PlayerData::PlayerData() = default;

// A running write is joined (the writers hold only their own bytes). A save still waiting is
// dropped on purpose: a profile goes away only at the profile reset, which deletes the file.
PlayerData::~PlayerData() { *alive_ = false; }

PlayerBalanceNew& PlayerData::NewBalance() {
  if (!BalanceSave) BalanceSave.emplace();
  return *BalanceSave;
}

int32_t PlayerData::CurrentWeapon() const {
  if (!Equipment || Equipment->wep == 0) return NoWeaponId;
  const std::optional<PlayerEquipmentItem> item = Equipment->GetItem(Equipment->wep);
  return item ? item->c : NoWeaponId;
}

// =================================================================================================
// life cycle
// =================================================================================================

std::string PlayerData::DrawDefaultName() {
  const int first = engine::Random::Range(1000, 9999999);
  const int second = engine::Random::Range(1000, 9999999);
  return "Player#" + std::to_string(first) + "0" + std::to_string(second);
}

void PlayerData::SetDefaults() {
  PlayerName = DrawDefaultName();
  BalanceSave = PlayerBalanceNew{};
  BalanceSave->lv = 0;
  BalanceSave->e = 0;
  Equipment = PlayerEquipment{};
}

engine::Routine PlayerData::LoadLocal() {
  const std::string path = ProfileFilePath();
  readIssue_ = ProfileReadIssue{};
  readIssue_.filePath = path;
  // No profile write of this process has started yet: every temporary file is a killed one's.
  RemoveLeftoverProfileTempFiles();
  storage::FileReadJob reader;
  if (!reader.Start(path, limits::MaxProfileFileBytes)) {
    // Without a read there is no knowing what the file holds: keep it as it is.
    if (storage::FileExists(path)) {
      readIssue_.kind = ProfileReadIssue::Kind::Unreadable;
      readIssue_.detail = "the reader could not start";
      readIssue_.saveBlocked = true;
    }
    co_return;  // logged by the reader
  }
  // One second of game time lets a device's loading screen draw while the file is read. After it
  // start-up goes on at once, on the same frame whatever the worker's pace: waiting frame by frame
  // for the worker would let that pace decide which frame every later step of a seeded run falls
  // on (and so its match). A read not done by then is waited for here; going on would let the
  // first save write defaults over the stored profile.
  co_await engine::WaitSeconds{1.0f};
  if (!reader.WaitFor(2.0)) {
    Log::warning("The profile file is still being read after 3 s; start-up waits for it");
    while (!reader.WaitFor(1.0)) {
    }
  }
  switch (reader.outcome()) {
    case storage::ReadOutcome::Missing:
      co_return;  // a new player
    case storage::ReadOutcome::Failed:
    case storage::ReadOutcome::TooLarge:
      // Never overwrite what could not be read: the player may get it back by mending the
      // permissions or the disk, and the next start reads it.
      readIssue_.kind = ProfileReadIssue::Kind::Unreadable;
      readIssue_.detail = reader.error();
      readIssue_.saveBlocked = true;
      Log::error("The profile file cannot be read: " + reader.error() +
                 "; the game goes on with a new profile and saves nothing over the file until it can be read");
      co_return;
    case storage::ReadOutcome::Read:
      break;
  }
  const std::string& content = reader.result();
  if (content.empty()) co_return;  // an empty file holds nothing to lose
  PlayerDataRecord loaded;
  loaded.PlayerName = PlayerName;  // a file without a name keeps the one drawn at start-up
  std::string error;
  if (!DecodeProfileFile(content, loaded, &error)) {
    // The next save replaces the file; its bytes are kept first, in a copy of their own.
    readIssue_.detail = error;
    const std::string copy = NextDamagedProfileFilePath();
    if (!damagedCopy_) damagedCopy_ = std::make_unique<storage::FileWriteJob>();
    bool kept = false;
    std::string copyError = "the copy could not be started";
    if (damagedCopy_->Start(copy, content)) {
      const storage::FileWriteJob* job = damagedCopy_.get();
      engine::WaitUntil written{[job] { return !job->running(); }};
      co_await written;
      kept = damagedCopy_->succeeded();
      if (!kept) copyError = damagedCopy_->error();
    }
    if (kept) {
      readIssue_.kind = ProfileReadIssue::Kind::Damaged;
      readIssue_.copyPath = copy;
      Log::error("The profile file cannot be read: " + path + ": " + error + "; it is kept as " + copy +
                 " and the game goes on with a new profile");
    } else {
      readIssue_.kind = ProfileReadIssue::Kind::NotKept;
      readIssue_.detail += "; " + copyError;
      readIssue_.saveBlocked = true;
      Log::error("The profile file cannot be read: " + path + ": " + error + "; no copy of it could be kept (" +
                 copyError + "), so the game goes on with a new profile and saves nothing over the file: " + path);
    }
    co_return;
  }
  CopyPlayerFrom(loaded);
}

void PlayerData::SaveLocal() {
  if (readIssue_.saveBlocked) {
    if (!blockedSaveLogged_)
      Log::warning("The profile is not saved: the profile file could not be read and is kept as it is: " +
                   readIssue_.filePath);
    blockedSaveLogged_ = true;
    return;
  }
  noteFinishedWrite();
  if (saver && saver->running()) {
    // Served with the latest profile as soon as the running write ends.
    saveWaiting_ = true;
    watchWrite();
    return;
  }
  startWrite();
}

bool PlayerData::IsSaving() const { return saveWaiting_ || !writeNoted_; }

void PlayerData::startWrite() {
  saveWaiting_ = false;
  std::string content = EncodeProfileFile(*this);
  if (content.empty()) {
    Log::error("The profile was not saved: it could not be enciphered");
    return;
  }
  if (!saver) saver = std::make_unique<storage::FileWriteJob>();
  // The first save of a session also prunes the damaged copies, on the writer's thread: listing
  // and removing files has no place in a frame.
  std::function<void()> prune;
  if (!copiesPruned_) prune = [] { PruneDamagedCopies(); };
  if (!saver->Start(ProfileFilePath(), std::move(content), std::move(prune))) return;  // logged by the writer
  writeNoted_ = false;
  watchWrite();
}

void PlayerData::noteFinishedWrite() {
  if (writeNoted_ || !saver || saver->running()) return;
  writeNoted_ = true;
  if (!saver->succeeded()) {
    Log::error("The profile file could not be written: " + saver->error());
    return;
  }
  copiesPruned_ = true;  // the write that succeeded pruned them
}

// The player's profile is safely on disk again: the oldest damaged copies may go, the newest
// MaxDamagedCopies stay. Once a session (copies are made only at start-up), on the writer's thread.
void PlayerData::PruneDamagedCopies() {
  std::vector<std::string> copies = DamagedProfileCopies();
  if (copies.size() <= MaxDamagedCopies) return;
  copies.resize(copies.size() - MaxDamagedCopies);
  for (const std::string& old : copies)
    if (!storage::DeleteFileIfExists(old)) Log::warning("An old damaged profile copy could not be removed: " + old);
}

// Without an engine there is nothing to poll with; the next SaveLocal looks instead.
void PlayerData::watchWrite() {
  engine::Engine* engine = engine::Engine::tryCurrent();
  if (!engine || (watching_ && watchEngine_ == engine)) return;
  watching_ = true;
  watchEngine_ = engine;
  // Not owned by an object: it must outlive scene changes and the Core object, and it checks
  // that this profile still exists before touching it.
  engine->startRoutine(watchRoutine(alive_));
}

engine::Routine PlayerData::watchRoutine(std::weak_ptr<bool> alive) {
  const storage::FileWriteJob* job = saver.get();
  engine::WaitUntil ended{[job, alive] { return alive.expired() || !job->running(); }};
  co_await ended;
  if (alive.expired() || !*alive.lock()) co_return;
  watching_ = false;
  PollSave();
}

void PlayerData::PollSave() {
  noteFinishedWrite();
  if (saveWaiting_ && !(saver && saver->running())) startWrite();
}

void PlayerData::Init() {
  if (!Equipment) Equipment.emplace();
  Equipment->Init();
  Initialized = true;
}

void PlayerData::CopyPlayerFrom(PlayerData& other) { CopyPlayerFrom(static_cast<PlayerDataRecord&>(other)); }

void PlayerData::CopyPlayerFrom(PlayerDataRecord& other) {
  PlayerName = std::move(other.PlayerName);
  CurrentSkin = other.CurrentSkin;
  Skins = std::move(other.Skins);
  Equipment = std::move(other.Equipment);
  QuestsProgress = std::move(other.QuestsProgress);
  if (!other.BalanceSave) other.BalanceSave.emplace();
  BalanceSave = std::move(other.BalanceSave);
  Balance = std::move(other.Balance);
  Timers = std::move(other.Timers);
  Stats = std::move(other.Stats);
  Version = other.Version;
}

// =================================================================================================
// change tracking
// =================================================================================================

void PlayerData::CallOnChanged(PlayerDataField kind) {
  std::vector<std::string>& names = changedList();
  std::string name = PlayerDataFieldName(kind);
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(std::move(name));
    storeChangedList(names);
  }
  PlayerBalanceNew& balance = NewBalance();
  balance.v = limits::AddCounter(balance.v, 1);
  OnChanged.raise();
}

std::optional<CloudDict> PlayerData::GetDict() {
  const std::vector<std::string>& names = changedList();
  if (names.empty()) return std::nullopt;
  CloudDict data;
  if (listed(names, "Balance")) data.emplace_back("NewBalance", ToJson(NewBalance()));
  if (listed(names, "Equip") && Equipment) data.emplace_back("Equipment", ToJson(*Equipment));
  return data;
}

// =================================================================================================
// migrations
// =================================================================================================

void PlayerData::QuestsMigration() {
  if (!QuestsProgress) return;
  NewBalance().q = std::move(*QuestsProgress);
  QuestsProgress.reset();
}

void PlayerData::TimersMigration() {
  if (!Timers) return;
  PlayerTimers& timers = NewBalance().Timers();
  timers.l = Timers->l;
  timers.d = Timers->d;
  timers.h1 = Timers->h1;
  timers.h2 = Timers->h2;
  timers.h3 = Timers->h3;
  timers.t1 = Timers->t1;
  timers.t2 = Timers->t2;
  timers.t3 = Timers->t3;
  Timers.reset();
}

void PlayerData::StatsMigration() {
  if (!Stats) return;
  PlayerStatsLight& stats = NewBalance().Stats();
  stats.a = Stats->Chest1Opened;
  stats.b = Stats->Chest2Opened;
  stats.g = Stats->GamesPlayed;
  Stats.reset();
}

void PlayerData::BalanceMigration() {
  PlayerBalanceNew& b = NewBalance();
  if (!Balance || b.m != 0) return;
  const PlayerBalance& old = *Balance;
  // Both records may come from a file or a cloud copy: the sums saturate at the bounds.
  b.sm = limits::AddCurrency(b.sm, old.sm);
  b.hm = limits::AddCurrency(b.hm, old.hm);
  b.lv = std::clamp(old.lv, 0, limits::MaxLevel);
  b.e = std::clamp(old.exp, 0, limits::MaxExp);
  b.k1 = limits::AddCurrency(b.k1, old.k1);
  b.k2 = limits::AddCurrency(b.k2, old.k2);
  b.i = old.inst;
  if (old.na == 1) b.na = 1;
  if (old.na2 == 1) b.c = 1;
  if (old.lfrt > b.y) b.y = old.lfrt;
  if (old.lvrt > b.x) b.x = old.lvrt;
  if (old.vip == 1) b.z = 1;
  b.a = old.completeAranas;
  b.l = old.currentLeague;
  b.m = 1;
  if (CurrentSkin != 0) b.cs = CurrentSkin;
  if (Skins && !Skins->empty()) b.ss = *Skins;
  // The older Version is never filled by a cloud take-over; the counter must not fall below
  // the cloud's, or the stale cloud copy would win again at the next login.
  b.v = std::max(b.v, Version);
  CurrentSkin = 0;
  Skins.reset();
  Balance.reset();
  CallOnChanged(PlayerDataField::Balance);
}

// =================================================================================================
// money
// =================================================================================================

void PlayerData::AddMoney(MoneyType type, int64_t number, const std::string& source, const std::string& item) {
  PlayerBalanceNew& b = NewBalance();
  switch (type) {
    case MoneyType::Soft:
      b.sm = limits::AddCurrency(b.sm, number);
      if (ProfileOutlets::SoftCurrency) ProfileOutlets::SoftCurrency(source, item, number);
      break;
    case MoneyType::Hard:
      b.hm = limits::AddCurrency(b.hm, number);
      if (ProfileOutlets::HardCurrency) ProfileOutlets::HardCurrency(source, item, number);
      break;
    case MoneyType::Key1:
      b.k1 = limits::AddCurrency(b.k1, number);
      break;
    case MoneyType::Key2:
      b.k2 = limits::AddCurrency(b.k2, number);
      break;
    case MoneyType::Energy:
      b.en = limits::AddCurrency(b.en, number);
      break;
    default:
      break;  // Offer is never held
  }
  if (ProfileOutlets::AddMoney) ProfileOutlets::AddMoney(MoneyTypeName(type), number, source);
  CallOnChanged(PlayerDataField::Balance);
}

bool PlayerData::EnoughMoney(MoneyType type, int64_t number) {
  PlayerBalanceNew& b = NewBalance();
  switch (type) {
    case MoneyType::Soft:
      return b.sm >= number;
    case MoneyType::Hard:
      return b.hm >= number;
    case MoneyType::Key1:
      return b.k1 >= number;
    case MoneyType::Key2:
      return b.k2 >= number;
    case MoneyType::Energy:
      return b.en >= number;
    default:
      return false;
  }
}

bool PlayerData::SpendMoney(MoneyType type, int64_t number, const std::string& source, const std::string& item) {
  if (!EnoughMoney(type, number)) return false;
  PlayerBalanceNew& b = NewBalance();
  // -INT64_MIN does not exist; the sum saturates anyway.
  const int64_t taken = number == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -number;
  switch (type) {
    case MoneyType::Soft:
      b.sm = limits::AddCurrency(b.sm, taken);
      if (ProfileOutlets::SoftCurrency) ProfileOutlets::SoftCurrency(source, item, taken);
      break;
    case MoneyType::Hard:
      b.hm = limits::AddCurrency(b.hm, taken);
      if (ProfileOutlets::HardCurrency) ProfileOutlets::HardCurrency(source, item, taken);
      break;
    case MoneyType::Key1:
      b.k1 = limits::AddCurrency(b.k1, taken);
      break;
    case MoneyType::Key2:
      b.k2 = limits::AddCurrency(b.k2, taken);
      break;
    case MoneyType::Energy:
      b.en = limits::AddCurrency(b.en, taken);
      break;
    default:
      break;
  }
  CallOnChanged(PlayerDataField::Balance);
  return true;
}

// =================================================================================================
// level and skins
// =================================================================================================

void PlayerData::AddExp(int32_t number) {
  PlayerBalanceNew& b = NewBalance();
  // A catalogue need of 0 or less would never stop the loop: every level costs at least 1.
  auto needFor = [](int32_t level) { return std::max(levels().GetExpForLevel(level), 1); };
  // A stored level or experience outside its bound (a hostile copy) is brought inside first. The
  // level stops at its bound, so a huge amount against a need of 1 ends after MaxLevel steps.
  b.lv = std::clamp(b.lv, 0, limits::MaxLevel);
  b.e = std::clamp(b.e, 0, limits::MaxExp);
  int32_t need = needFor(b.lv + 1);
  if (ProfileOutlets::ShowExp) ProfileOutlets::ShowExp(b.lv, b.e, number, need);
  int64_t exp = int64_t{b.e} + number;
  while (exp >= need && b.lv < limits::MaxLevel) {
    b.lv += 1;
    exp -= need;
    need = needFor(b.lv + 1);
    if (ProfileOutlets::GetLevel) ProfileOutlets::GetLevel(b.lv + 1);
  }
  b.e = static_cast<int32_t>(std::clamp<int64_t>(exp, 0, limits::MaxExp));
  CallOnChanged(PlayerDataField::Balance);
}

std::vector<LevelUpReward> PlayerData::GetNextLevelRewards() {
  std::vector<LevelUpReward> rewards;
  if (!Core::GameData) return rewards;
  const int32_t level = NewBalance().lv;
  for (const SkinData& skin : Core::GameData->Skins) {
    if (HasSkin(skin.id) || skin.price.priceType == MoneyType::Offer || skin.levelLock <= level) continue;
    LevelUpReward entry;
    entry.level = skin.levelLock;
    entry.reward.type = RewardType::SkinUnlock;
    entry.reward.valueInt = skin.id;
    rewards.push_back(entry);
  }
  std::stable_sort(rewards.begin(), rewards.end(),
                   [](const LevelUpReward& x, const LevelUpReward& y) { return x.level < y.level; });
  return rewards;
}

bool PlayerData::HasSkin(int32_t skinId) { return contains(NewBalance().Skins(), skinId); }

void PlayerData::UnlockSkin(int32_t skinId, const std::string& source) {
  if (HasSkin(skinId)) return;
  std::vector<int32_t>& skins = NewBalance().Skins();
  skins.push_back(skinId);
  if (skinId != 1 && ProfileOutlets::AddHero) ProfileOutlets::AddHero();
  CallOnChanged(PlayerDataField::Balance);
  if (ProfileOutlets::UnlockSkin)
    ProfileOutlets::UnlockSkin(skinId, source, NewBalance().lv, static_cast<int32_t>(NewBalance().Skins().size()));
}

void PlayerData::ChooseSkin(int32_t skinId) {
  if (!HasSkin(skinId)) return;
  NewBalance().setCurrentSkin(skinId);
  CallOnChanged(PlayerDataField::Balance);
}

// =================================================================================================
// arenas and leagues
// =================================================================================================

bool PlayerData::CompleteArana(int32_t arenaId) {
  bool added = false;
  if (!IsArenaComplete(arenaId)) {
    NewBalance().completeAranas().push_back(arenaId);
    added = true;
    CheckLeagueComplete();
  }
  CallOnChanged(PlayerDataField::Balance);
  return added;
}

bool PlayerData::CheckLeagueComplete() {
  if (!Core::GameData) return false;
  const std::vector<LeagueData>& leagues = Core::GameData->Worlds.leagues;
  PlayerBalanceNew& b = NewBalance();
  if (b.l < 0 || static_cast<size_t>(b.l) >= leagues.size()) return false;
  const std::vector<int32_t>& done = b.completeAranas();
  for (const WorldData& world : leagues[static_cast<size_t>(b.l)].worlds)
    for (const ArenaData& arena : world.arenas)
      if (!contains(done, arena.id)) return false;
  if (static_cast<size_t>(b.l) + 1 == leagues.size()) return false;  // the last league: stay in it
  b.l += 1;
  b.completeAranas().clear();
  if (ProfileOutlets::ShowReward) {
    Reward reward;
    reward.type = RewardType::LeagueUnlock;
    reward.valueInt = b.l;
    ProfileOutlets::ShowReward(reward);
  }
  CallOnChanged(PlayerDataField::Balance);
  return true;
}

bool PlayerData::IsArenaComplete(int32_t arenaId) { return contains(NewBalance().completeAranas(), arenaId); }

bool PlayerData::IsArenaComplete(int32_t arenaId, int32_t leagueId) {
  const int32_t current = NewBalance().l;
  if (leagueId == current) return IsArenaComplete(arenaId);
  return leagueId < current;
}

int PlayerData::CompleteArenasNumber(int32_t worldId) {
  const LeagueData* league = leagueOf(NewBalance().l);
  if (!league) return 0;
  for (const WorldData& world : league->worlds) {
    if (world.id != worldId) continue;
    int count = 0;
    for (const ArenaData& arena : world.arenas)
      if (IsArenaComplete(arena.id)) ++count;
    return count;
  }
  return 0;
}

bool PlayerData::IsArenaUnlocked(int32_t arenaId) {
  const LeagueData* league = leagueOf(NewBalance().l);
  if (!league) return false;
  for (const WorldData& world : league->worlds)
    for (const ArenaData& arena : world.arenas)
      if (arena.id == arenaId) return arena.unlockArenaId == 0 || IsArenaComplete(arena.unlockArenaId);
  return false;
}

}  // namespace volley
