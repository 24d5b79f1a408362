// EquipScreensTestSupport: the shipped UI root with the small profile catalogue and a profile in
// the registry, for the equipment and skins screens.
#pragma once

#include <memory>
#include <vector>

#include "UITestSupport.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileTestSupport.h"
#include "services/Localization.h"
#include "ui/UIOutlets.h"

namespace volley::testing {

class EquipUITest : public UIRootTest {
 protected:
  void BeforeStart() override {
    storage::PlayerPrefs::OpenInMemory();
    catalogue = std::make_unique<TestCatalogue>();
    Core::GameData = &catalogue->gameData;
    Core::WeaponsData = &catalogue->weapons;
    Core::Player = &player;
    player.SetDefaults();
    player.Init();
    player.Equipment->itemsData->clear();
  }
  void SetUp() override {
    UIRootTest::SetUp();
    UIOutlets::SpawnLobbyCharacter = [this](int skin, int weapon) { spawned.push_back({skin, weapon}); };
    // The shipped texts in English, so the screens' texts read as a player sees them.
    auto& loc = engine_->createObject("Localization").addComponent<Localization>();
    loc.LoadFromText(ReadText(engine::Resources::assetsDir() + "/Localizations/localization.tsv"));
    loc.SetLanguage(PseudoLanguage::English);
    Core::Localization = &loc;
  }
  void TearDown() override {
    UIRootTest::TearDown();
    ProfileOutlets::Clear();
    Core::Player = nullptr;
    storage::PlayerPrefs::Close();
  }
  // Appends an item [i, c, t, p] with the next instance id and gives that id.
  int32_t give(PlayerEquipmentItemType type, int32_t contentId, int32_t points = 0) {
    PlayerEquipmentItem item;
    item.t = type;
    item.c = contentId;
    item.p = points;
    player.Equipment->AddItem(item);
    return item.i;
  }

  std::unique_ptr<TestCatalogue> catalogue;
  PlayerData player;
  struct Spawn {
    int skin, weapon;
  };
  std::vector<Spawn> spawned;  // what the lobby fighter was dressed in
};

}  // namespace volley::testing
