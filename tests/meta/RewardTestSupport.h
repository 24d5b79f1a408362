// RewardTestSupport: the fixture catalogues initialised and a fresh registry profile, for rewards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CataloguePools.h"
#include "catalogues/Catalogues.h"
#include "catalogues/Reward.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"

namespace volley::testing {

// The valid fixture package (skins 1, 3 (q2, soft) and 10 (hard); weapons 24, 7 (hard) and 5
// (q2); armours 1 and 3, rings 2 and 3 (q2); offers 1 = skin 3 + 50 hard, 2 = weapon 5; energy
// off), a new player who owns skin 1, and the reward outlet recording what the popup would show.
class RewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    engine::Log::setPrinting(false);
    Core::ResetRegistryForTests();
    ProfileOutlets::Clear();
    storage::PlayerPrefs::OpenInMemory();
    PlayerData::ForgetChangedFieldsForTests();
    previousAssets_ = engine::Resources::assetsDir();
    const std::string assets = std::string(VOLLEY_TEST_FIXTURES) + "/catalogues/valid";
    engine::Resources::setAssetsDir(assets);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 11, .assetsDir = assets});
    std::string error;
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    InitCatalogues();
    CreateCataloguePools();
    TimeManager::SetClockForTests([this] { return DateTime{now}; });
    player = &CreateRegistryProfile();
    player->SetDefaults();
    player->Init();
    ProfileOutlets::ShowReward = [this](const Reward& r) { shown.push_back(r); };
  }
  void TearDown() override {
    ProfileOutlets::Clear();
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    engine_.reset();
    engine::Templates::Clear();
    engine::Resources::setAssetsDir(previousAssets_);
    TimeManager::SetClockForTests({});
    PlayerData::ForgetChangedFieldsForTests();
    storage::PlayerPrefs::Close();
    engine::Log::setPrinting(true);
  }

  // Public, so that the check lambdas of a table of cases can reach them.
 public:
  static Reward reward(RewardType type, int32_t number = 0, int32_t valueInt = 0) {
    return Reward{type, number, valueInt, false};
  }
  // The content ids of the inventory's items of `type`, in list order.
  std::vector<int32_t> items(PlayerEquipmentItemType type) const {
    std::vector<int32_t> ids;
    for (const auto& d : *player->Equipment->itemsData)
      if (d[2] == static_cast<int32_t>(type)) ids.push_back(d[1]);
    return ids;
  }

  int64_t now = DateTime::FromCivil(2025, 7, 1, 9).ticks;
  PlayerData* player = nullptr;
  std::vector<Reward> shown;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::string previousAssets_;
};

}  // namespace volley::testing
