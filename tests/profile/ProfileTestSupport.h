// ProfileTestSupport: an empty registry, a small hand-made catalogue, a fresh preference store
// and data folder, and the registry's profile with its defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"

namespace volley::testing {

inline std::string ProfileFixtures() { return std::string(VOLLEY_TEST_FIXTURES) + "/profile"; }

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The catalogue the profile rules read, small enough to reason about in each test:
//   weapons   24 (q1, damage 100), 30 (q2), 41 (q3, sold for hard currency)
//   armours   1 (q1, health 200; also defaultArmor), 2 (q3)
//   rings     1 (q1), 2 (q2), 3 (q3)
//   levels    need 100, 200, 300, 400 for levels 1 … 4, then the table's own growth
//   skins     1 (free), 4 (lock 2), 2 (lock 3), 3 (lock 5, offer only), 5 (lock 5)
//   leagues   0: world 1 = arenas 101, 102 (opened by 101); world 2 = arena 201 (opened by 102)
//             1: world 1 = arena 301
//   quests    1 throws (target 10, 20 points), 2 first kill within (target 5, 35 points),
//             3 different weapons (target 3, 45 points)
struct TestCatalogue {
  GameData gameData;
  WeaponsData weapons;

  TestCatalogue() {
    auto weapon = [this](int32_t id, Quality q, int64_t damage, MoneyType price) {
      WeaponData w;
      w.id = id;
      w.quality = q;
      w.bonusStats.damage = damage;
      w.bonusStats.shotsPerSecond = 1.0f;
      w.price.priceType = price;
      weapons.Weapons.push_back(w);
    };
    weapon(24, Quality::q1, 100, MoneyType::Soft);
    weapon(30, Quality::q2, 150, MoneyType::Soft);
    weapon(41, Quality::q3, 200, MoneyType::Hard);
    for (const WeaponData& w : weapons.Weapons) weapons.weaponsById[w.id] = &w;

    auto item = [](int32_t id, PlayerEquipmentItemType type, Quality q, int64_t health) {
      EquipItemData e;
      e.id = id;
      e.type = type;
      e.quality = q;
      e.bonusStats.health = health;
      return e;
    };
    gameData.Equip.defaultWeaponId = 24;
    gameData.Equip.defaultArmor = item(1, PlayerEquipmentItemType::a, Quality::q1, 200);
    gameData.Equip.items = {
        item(1, PlayerEquipmentItemType::a, Quality::q1, 200), item(2, PlayerEquipmentItemType::a, Quality::q3, 300),
        item(1, PlayerEquipmentItemType::r, Quality::q1, 10), item(2, PlayerEquipmentItemType::r, Quality::q2, 20),
        item(3, PlayerEquipmentItemType::r, Quality::q3, 30)};
    gameData.Equip.Init();

    gameData.Levels.expForLevel = {0, 100, 200, 300, 400};

    auto skin = [](int32_t id, int32_t lock, MoneyType price) {
      SkinData s;
      s.id = id;
      s.levelLock = lock;
      s.price.priceType = price;
      return s;
    };
    gameData.Skins = {skin(1, 0, MoneyType::Soft), skin(4, 2, MoneyType::Soft), skin(2, 3, MoneyType::Hard),
                      skin(3, 5, MoneyType::Offer), skin(5, 5, MoneyType::Soft)};

    auto arena = [](int id, int unlock) {
      ArenaData a;
      a.id = id;
      a.unlockArenaId = unlock;
      a.availableScenes = {"World1_Arena0"};
      return a;
    };
    WorldData w1{.id = 1, .arenas = {arena(101, 0), arena(102, 101)}, .expModificator = 1.0f};
    WorldData w2{.id = 2, .arenas = {arena(201, 102)}, .expModificator = 1.0f};
    WorldData w3{.id = 1, .arenas = {arena(301, 0)}, .expModificator = 1.0f};
    gameData.Worlds.leagues = {LeagueData{{w1, w2}}, LeagueData{{w3}}};

    auto quest = [](int32_t id, QuestType type, int32_t target, int32_t points) {
      DailyQuestData q;
      q.id = id;
      q.questType = type;
      q.targetNumber = target;
      q.progressPoints = points;
      return q;
    };
    gameData.DailyQuestsData.QuestsDaily = {quest(1, QuestType::q_make_n_throws, 10, 20),
                                            quest(2, QuestType::q_kill_in_the_first_n_seconds, 5, 35),
                                            quest(3, QuestType::q_kill_with_n_different_weapons, 3, 45)};
    for (const DailyQuestData& q : gameData.DailyQuestsData.QuestsDaily) gameData.dailyQuestsById[q.id] = &q;
  }
};

// Every test: an empty registry, the catalogue above in its slots, an in-memory preference
// store, its own data folder, and Core::Player holding a profile with the defaults.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    ProfileOutlets::Clear();
    storage::PlayerPrefs::OpenInMemory();
    PlayerData::ForgetChangedFieldsForTests();
    dataFolder_.emplace("volley-profile");
    ASSERT_TRUE(dataFolder_->valid());
    dataDir = dataFolder_->path();
    storage::DataFolder::SetPath(dataDir);
    catalogue = std::make_unique<TestCatalogue>();
    Core::GameData = &catalogue->gameData;
    Core::WeaponsData = &catalogue->weapons;
    player = &CreateRegistryProfile();
    player->SetDefaults();
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    ProfileOutlets::Clear();
    PlayerData::ForgetChangedFieldsForTests();
    storage::PlayerPrefs::Close();
    storage::DataFolder::Reset();
    dataFolder_.reset();
  }

  PlayerBalanceNew& balance() { return player->NewBalance(); }
  PlayerEquipment& inventory() { return *player->Equipment; }
  std::string dataPath(const std::string& name) const { return dataDir + "/" + name; }

  std::string dataDir;
  std::optional<storage::TemporaryFolder> dataFolder_;  // removed at tear-down
  std::unique_ptr<TestCatalogue> catalogue;
  PlayerData* player = nullptr;
};

}  // namespace volley::testing
