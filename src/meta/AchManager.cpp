// AchManager: counting and unlocking.
#include "meta/AchManager.h"

#include <algorithm>
#include <climits>

#include "core/TimeManager.h"

namespace volley {

// Counts reported moments in memory and unlocks achievements whose targets are reached. Init loads
// the provider's counters and unlocked ids, so it has to run before anything is reported. The
// reporting methods then go through add, which marks a counter dirty and checks it against the
// definitions, and flush writes the dirty counters back.
std::function<void()> AchManager::ShowScreen;

const std::vector<AchManager::Definition>& AchManager::Definitions() {
  static const std::vector<Definition> defs = {
      {"ach_first_kill", Counter::Kills, 1},        {"ach_kills_100", Counter::Kills, 100},
      {"ach_kills_1000", Counter::Kills, 1000},     {"ach_throws_1000", Counter::Throws, 1000},
      {"ach_double_kill", Counter::DoubleKills, 1}, {"ach_triple_kill", Counter::TripleKills, 1},
      {"ach_mega_kill", Counter::MegaKills, 1},     {"ach_butcher", Counter::Butchers, 1},
      {"ach_games_10", Counter::Games, 10},         {"ach_games_100", Counter::Games, 100},
      {"ach_money_10000", Counter::Money, 10000},   {"ach_new_hero", Counter::Heroes, 1},
  };
  return defs;
}

const char* AchManager::CounterName(Counter counter) {
  // The order must match the Counter enum, whose value is the index. These strings are also the
  // keys for reading and writing the provider, so renaming one detaches its stored count.
  static constexpr std::array<const char*, CounterCount> names = {
      "kills", "throws", "games", "money", "heroes", "double_kills", "triple_kills", "mega_kills", "butchers"};
  return names[static_cast<size_t>(counter)];
}

void AchManager::Init(std::unique_ptr<services::IAchievementsProvider> provider) {
  provider_ = provider ? std::move(provider) : services::CreateEmbeddedAchievements(":memory:");
  // Stored values replace whatever was in memory, and clearing the dirty flags drops counts not
  // yet written.
  for (int i = 0; i < CounterCount; ++i)
    counters_[static_cast<size_t>(i)] = provider_->Counter(CounterName(static_cast<Counter>(i)));
  dirty_.fill(false);
  unlocked_.clear();
  // Ids are cached so that add can test them without asking the provider.
  for (const auto& a : provider_->Unlocked()) unlocked_.push_back(a.id);
}

bool AchManager::IsUnlocked(const std::string& id) const {
  return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

std::vector<services::UnlockedAchievement> AchManager::Unlocked() {
  return provider_ ? provider_->Unlocked() : std::vector<services::UnlockedAchievement>{};
}

void AchManager::add(Counter counter, int64_t number) {
  if (number <= 0) return;
  int64_t& value = counters_[static_cast<size_t>(counter)];
  // Tests the room left before adding, because signed overflow is undefined; the counter stops at
  // LLONG_MAX.
  value = value > LLONG_MAX - number ? LLONG_MAX : value + number;
  dirty_[static_cast<size_t>(counter)] = true;
  bool any = false;
  for (const Definition& d : Definitions()) {
    // Compares with "at least", since an amount can jump past the target: money at 9990 plus 50
    // gives 10040 and unlocks the 10000 goal.
    if (d.counter != counter || value < d.target || IsUnlocked(d.id)) continue;
    unlocked_.emplace_back(d.id);
    if (provider_) provider_->Unlock(d.id, TimeManager::UtcNow().ticks);
    any = true;
  }
  // One flush after the loop covers several unlocks and also writes the other dirty counters.
  if (any) flush();
}

void AchManager::AddGame() {
  add(Counter::Games, 1);
  flush();
}

void AchManager::AddMoney(int number) { add(Counter::Money, number); }

void AchManager::flush() {
  if (!provider_) return;
  for (int i = 0; i < CounterCount; ++i) {
    if (!dirty_[static_cast<size_t>(i)]) continue;
    provider_->SetCounter(CounterName(static_cast<Counter>(i)), counters_[static_cast<size_t>(i)]);
    dirty_[static_cast<size_t>(i)] = false;
  }
}

void AchManager::ShowAchsUI() {
  flush();
  if (ShowScreen) ShowScreen();
}

}  // namespace volley
