// ProgressTestSupport: the reward fixture with a running time service and the progress services.
#pragma once

#include "core/Core.h"
#include "core/TimeManager.h"
#include "meta/EnergyManager.h"
#include "meta/MinerManager.h"
#include "meta/QuestsManager.h"
#include "meta/RewardTestSupport.h"

namespace volley::testing {

// Fixture quests (all levels): ids 1–6 are 20 stars of types 0–5, 7–12 are 35 stars of types
// 6–11, 13–18 are 45 stars of types 12–17, 19–24 are 60 stars of types 18, 0, 1, 2, 3, 4. The
// target of quest id n is n + 5. Worlds: league 0 holds world 1 (arenas 101, 102, 103) and world 2
// (201 unlocked by 103, 202); league 1 holds world 1 (1101, 1102). Miner: chest 10, 1 h a crystal,
// 100 in all over 7 days. Energy: 30 at most, 1 per 10 min, 5 a match (off unless a test turns it on).
class ProgressTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    if (HasFatalFailure()) return;
    Core::Time = Core::CreateInstance<TimeManager>();
    Core::Time->Init();
    Core::Quests = Core::CreateInstance<QuestsManager>();
    Core::EnergyManager = Core::CreateInstance<EnergyManager>();
    Core::MinerManager = Core::CreateInstance<MinerManager>();
  }
  void TearDown() override {
    EnergyManager::ShowNoEnergy = nullptr;
    RewardTest::TearDown();
  }

 public:
  void advance(int64_t seconds) { now += seconds * DateTime::TicksPerSecond; }
  QuestsProgress& quests() { return player->NewBalance().QuestsProgress(); }
  // Replaces the pack with `ids`, drawn now, and lets the manager read their types and targets.
  void pack(std::initializer_list<int32_t> ids) {
    QuestsProgress& q = quests();
    q.reset();
    q.takenCases().clear();
    for (int32_t id : ids) q.Add(id);
    q.setStartTime(now);
    Core::Quests->UpdateDailyQuests();
  }
  PlayerBalanceNew& balance() { return player->NewBalance(); }
};

}  // namespace volley::testing
