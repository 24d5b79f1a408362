// The lobby's level badge with its name edit, and the perk card's description values.
#include <string>

#include "UITestSupport.h"
#include "catalogues/PerkData.h"
#include "profile/PlayerData.h"
#include "ui/UIPerkInfo.h"
#include "ui/UIPlayerLevel.h"

namespace volley {
namespace {

// Checks the lobby's level badge, with its name field, against a profile placed in the global
// pointer before the interface starts, and then the text of a perk card's value. The badge tests
// edit the name or raise the profile's change event and read the labels. The perk test needs no
// interface, as it calls a static function with hand-made tables.
class UIBadge : public UIRootTest {
 protected:
  void BeforeStart() override {
    Core::Player = &player;
    player.PlayerName = "Hero";
    player.NewBalance().lv = 2;
    player.NewBalance().e = 40;
  }
  void TearDown() override {
    UIRootTest::TearDown();
    // The profile is a member of this fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    Core::Player = nullptr;
  }
  PlayerData player;
};

TEST_F(UIBadge, ShowsTheLevelPlusOneAndTheName) {
  ui->SetState(UIState::Lobby);
  EXPECT_TRUE(ui->playerLevel->Active);
  EXPECT_EQ(ui->playerLevel->nameField->text, "Hero");
  EXPECT_EQ(ui->playerLevel->levelText->text, "level_short") << "the key while no text table is loaded";
  player.NewBalance().lv = 3;
  player.OnChanged.raise();
  EXPECT_EQ(ui->playerLevel->expText->text, "40/0") << "no level table: nothing needed";
}

TEST_F(UIBadge, ANameShorterThanThreeCharactersIsRefused) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The length is counted in characters and not bytes: "Ün" takes 3 bytes in UTF-8 but is refused
  // as two characters. The stored name carries over from case to case, so the refusals come first,
  // while it is still "Hero".
  const Case cases[] = {{"", "Hero"}, {"Al", "Hero"}, {"Ün", "Hero"}, {"Ünä", "Ünä"}, {"Robin", "Robin"}};
  for (const Case& c : cases) {
    ui->playerLevel->nameField->endEdit(c.typed);
    EXPECT_EQ(player.PlayerName, c.stored) << c.typed;
    EXPECT_EQ(ui->playerLevel->nameField->text, c.stored) << "the field shows the kept name";
  }
}

TEST(UIPerkCard, TheDescriptionValueFollowsThePerksTable) {
  const auto perk = [](PerkType type, std::vector<float> values) {
    PerkData p;
    p.type = type;
    p.upgrades = std::move(values);
    return p;
  };
  struct Case {
    PerkData perk;
    int level;
    const char* text;
  };
  // The same kind of table reads differently by type: 1.25 becomes its gain, 25%; 1.15 becomes the
  // whole 115; 0.9 becomes the cut, 10%. CritChance gives 15 at level 3 from a table holding only
  // 0, so its value comes from the level.
  const Case cases[] = {
      {perk(PerkType::ThrowDistance, {1.0f, 1.1f, 1.25f}), 2, "25%"},
      {perk(PerkType::BulletSpeed, {1.0f, 1.15f}), 1, "115"},
      {perk(PerkType::ReloadSpeed, {1.0f, 0.9f}), 1, "10%"},
      {perk(PerkType::MaxHealth, {1.0f, 1.25f}), 1, "25"},
      {perk(PerkType::Damage, {1.0f, 1.1f, 1.1f}), 2, "21"},  // the product of the levels: 1.21
      {perk(PerkType::CritChance, {0.0f}), 3, "15"},
      {perk(PerkType::LowerDamageFromTraps, {0.8f}), 0, "20"},
      {perk(PerkType::BonusGold, {1.125f}), 0, "12"},  // 112.5 goes to the even 112
      {perk(PerkType::HealOverTime, {0.5f}), 0, "0.5"},
      {perk(PerkType::FiremodeBack, {}), 4, "0"},  // an empty table reads 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIPerkInfo::DescriptionArgument(c.perk, c.level), c.text) << static_cast<int>(c.perk.type);
}

}  // namespace
}  // namespace volley
