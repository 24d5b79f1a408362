// AchManager: the place gameplay and the lobby report achievement-worthy moments to; it counts
// them and unlocks the game's achievements in its provider.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/AchievementsProvider.h"

namespace volley {

// Registry slot Core::Achivements (start-up step C1). Counters are kept in memory during a match
// and written to the provider when a match ends (AddGame), when the lobby opens and on every
// unlock, so a frame never waits on the database. Main thread only.
class AchManager : public engine::Component {
 public:
  enum class Counter : int32_t { Kills, Throws, Games, Money, Heroes, DoubleKills, TripleKills, MegaKills, Butchers };
  static constexpr int CounterCount = 9;
  struct Definition {
    const char* id;  // also the localization key of its title; "<id>_text" is its description
    Counter counter;
    int64_t target;
  };
  static const std::vector<Definition>& Definitions();
  static const char* CounterName(Counter counter);

  // Opens the achievements screen (the lobby's button); filled by the composition root.
  static std::function<void()> ShowScreen;

  bool Authenticated = false;  // no platform service signs in; the embedded provider needs none

  // Takes the provider (null: the embedded one in memory) and reads the stored counters.
  void Init(std::unique_ptr<services::IAchievementsProvider> provider);
  void Auth() {}

  void DoubleKill() { add(Counter::DoubleKills, 1); }
  void TripleKill() { add(Counter::TripleKills, 1); }
  void MegaKill() { add(Counter::MegaKills, 1); }
  void Butcher() { add(Counter::Butchers, 1); }
  void AddKill() { add(Counter::Kills, 1); }
  void AddThrow() { add(Counter::Throws, 1); }
  void AddGame();
  void AddMoney(int number);
  void AddHero() { add(Counter::Heroes, 1); }
  void AddWeapon() {}
  // The lobby opens: writes what gathered.
  void LoadAchProgress() { flush(); }
  void ShowAchsUI();

  int64_t Value(Counter counter) const { return counters_[static_cast<size_t>(counter)]; }
  bool IsUnlocked(const std::string& id) const;
  // Unlocked ones, oldest first, as the provider keeps them.
  std::vector<services::UnlockedAchievement> Unlocked();
  int UnlockedCount() const { return static_cast<int>(unlocked_.size()); }

 private:
  void add(Counter counter, int64_t number);
  void flush();

  std::unique_ptr<services::IAchievementsProvider> provider_;
  std::array<int64_t, CounterCount> counters_{};
  std::array<bool, CounterCount> dirty_{};
  std::vector<std::string> unlocked_;
};

}  // namespace volley
