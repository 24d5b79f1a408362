// The rewards screens after a match on the shipped layout: one pay-out per match whatever is
// tapped, the multiplied one after a watched video, the arena's own buttons, the level-up popup.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UITestSupport.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/LocalSettings.h"
#include "match/GameModeArena.h"
#include "platform/services/AdsEmbedded.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "services/AdsManager.h"
#include "services/Localization.h"
#include "ui/UIAdsLoading.h"
#include "ui/UIGameRewardsArena.h"
#include "ui/UIGameRewardsBR.h"
#include "ui/UIGameRewardsIO.h"
#include "ui/UILevelUp.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

// Base 100 experience; a kill 10, a level reached 20, a second 0.5; two coins per point of
// experience. Levels need 100, 200, 300, … experience.
class UIRewards : public UIRootTest {
 protected:
  void BeforeStart() override {
    storage::PlayerPrefs::OpenInMemory();
    data.GameReward = {0.5f, 100, 10.0f, 20.0f, 0.5f};
    data.Levels.expForLevel = {0, 100, 200, 300, 400, 500, 600};
    Core::GameData = &data;
    Core::GameSettings = &settings;
    Core::Player = &player;
    player.NewBalance().setLevel(1);
    ProfileOutlets::SoftCurrency = [this](const std::string&, const std::string& item, int64_t amount) {
      paid.emplace_back(item, amount);
    };
    ProfileOutlets::ShowReward = [this](const Reward& r) { popups.push_back(r); };
  }
  void SetUp() override {
    UIRootTest::SetUp();
    // The advertising service over the embedded provider, with videos of one second.
    services::EmbeddedAdsProvider::Options options;
    options.videoSeconds = 1.0f;
    auto embedded = std::make_unique<services::EmbeddedAdsProvider>(options);
    provider = embedded.get();
    AdsManager& ads = engine_->createObject("AdsManager").addComponent<AdsManager>();
    ads.Configure(std::move(embedded));
    ads.Init();
    Core::Ads = &ads;
    frames(0.3f);
    ads.StartAdsLoading();
    frames(AdsManager::StartLoadingDelaySeconds + 0.8f);
    ASSERT_TRUE(ads.IsVideoReady(AdsPlacement::rewarded));
    // The waiting popup's logic (the layout's own popup comes with the advertising screens).
    auto& loading = engine_->createObject("adsLoading").addComponent<UIAdsLoading>();
    loading.Init();
    ui->loadingAds = &loading;
    // The texts in English, from the shipped table.
    localSettings = std::make_unique<LocalSettings>();
    Core::LocalSettings = localSettings.get();
    auto& loc = engine_->createObject("Localization").addComponent<Localization>();
    std::ifstream table(engine::Resources::assetsDir() + "/Localizations/localization.tsv");
    std::stringstream tsv;
    tsv << table.rdbuf();
    loc.LoadFromText(tsv.str());
    loc.SetLanguage(PseudoLanguage::English);
    Core::Localization = &loc;
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    UIRootTest::TearDown();
    ProfileOutlets::Clear();
    GameCore::ResetForTests();
    GameModeArena::WorldWin = false;
    GameModeArena::WorldUnlocked = 0;
    Core::Player = nullptr;
    Core::GameData = nullptr;
    Core::GameSettings = nullptr;
    localSettings.reset();
    storage::PlayerPrefs::Close();
  }

  // A match of the mode with the player's statistics, played to its end: the interface went
  // through the match's state and now shows the results.
  void endMatch(GameMode mode, float seconds = 60.0f, int kills = 3, int level = 2, int place = 0) {
    GameCore::TargetGameMode = mode;
    ui->SetState(UIState::Game);
    GameCore::PlayersStats.clear();
    CharacterStats& me = GameCore::PlayersStats[1];
    me.IsMine = true;
    me.PlayerName = "Me";
    me.GameTime = seconds;
    me.Kills = kills;
    me.Level = level;
    me.BattleRoyalePlace = place;
    GameCore::MinePlayerStats = &me;
    ui->SetState(UIState::GameRewards);
  }
  void click(const std::string& path) {
    engine::Button* b = WidgetAt<engine::Button>(root(), path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->interactable) << path;
    b->click();
  }
  std::string text(const std::string& path) {
    const engine::Text* t = WidgetAt<engine::Text>(root(), path);
    return t ? t->text : "<no text at " + path + ">";
  }
  // The object is switched on (its screen's own visibility is open()'s business).
  bool shown(const std::string& path) { return engine::WidgetTree::Find(root(), path)->activeSelf(); }
  int matchesStarted() const {
    int n = 0;
    for (const engine::LogEntry& e : log->entries()) n += e.text.find("Enter waitAndStartGame") != std::string::npos;
    return n;
  }
  UILevelUp& expPopup() { return *dynamic_cast<UILevelUp*>(ui->exp); }

  GameData data;
  GameSettings settings;
  PlayerData player;
  services::EmbeddedAdsProvider* provider = nullptr;
  std::unique_ptr<engine::LogCapture> log;
  std::unique_ptr<LocalSettings> localSettings;
  std::vector<std::pair<std::string, int64_t>> paid;
  std::vector<Reward> popups;
};

using Paid = std::vector<std::pair<std::string, int64_t>>;

TEST_F(UIRewards, AnIOMatchShowsBothPayoutsAndOnlyItsOwnScreen) {
  endMatch(GameMode::IO);
  EXPECT_TRUE(open("gameRewardsIO"));
  EXPECT_FALSE(open("gameRewardsBR"));
  EXPECT_FALSE(open("gameRewardsArena"));
  // 100 + 3 × 10 + 2 × 20 + 60 × 0.5 = 200 experience, 100 coins; ×2 for a video.
  EXPECT_EQ(text("gameRewardsIO/panel/exp"), "200");
  EXPECT_EQ(text("gameRewardsIO/panel/soft"), "100");
  EXPECT_EQ(text("gameRewardsIO/panel/expAds"), "400");
  EXPECT_EQ(text("gameRewardsIO/panel/softAds"), "200");
  EXPECT_EQ(text("gameRewardsIO/panel/btnAds/label"), "Get ×2");
  EXPECT_EQ(text("gameRewardsIO/panel/time"), "01:00");
  EXPECT_EQ(text("gameRewardsIO/panel/level"), "3");
  EXPECT_EQ(text("gameRewardsIO/panel/weaponBonus"), "0%");
  EXPECT_TRUE(paid.empty());
}

// Steps: a button of the IO screen, "back", "watch" (the video plays to its end), "close" (the
// video is closed early), "again" (the state set once more for the same match), "ok" (the
// experience popup's OK once its bar stopped).
TEST_F(UIRewards, TheResultsPayExactlyOnceWhateverIsTapped) {
  const Paid plain = {{"simple_reward_io", 100}};
  const Paid multiplied = {{"ads_reward_io", 200}};
  struct Case {
    std::vector<std::string> steps;
    Paid expected;
    int expLater;  // the profile's experience towards its next level afterwards
  };
  const std::vector<Case> cases = {
      {{"btnHome"}, plain, 0},  // 200 fills level 1 → 2 exactly
      {{"btnHome", "btnHome"}, plain, 0},
      {{"btnRestart", "btnRestart"}, plain, 0},
      {{"btnHome", "btnRestart", "btnAds"}, plain, 0},
      {{"back", "back", "btnHome"}, plain, 0},
      {{"btnAds", "watch", "btnHome"}, multiplied, 200},  // 400: level 2 (200), then 200 of 300
      {{"btnAds", "watch", "btnAds", "btnRestart"}, multiplied, 200},
      {{"btnAds", "watch", "again", "btnHome"}, multiplied, 200},
      {{"btnAds", "close", "btnHome"}, plain, 0},
      {{"btnAds", "close", "btnAds", "watch", "btnHome"}, multiplied, 200},
      // Home while the video plays: the plain reward goes, and the video that ends pays nothing.
      {{"btnAds", "btnHome", "watch"}, plain, 0},
      // Back to the results of the same match from the lobby: shown as paid, nothing more to pay.
      {{"btnHome", "ok", "again", "btnHome"}, plain, 0},
      {{"btnAds", "watch", "btnHome", "ok", "again", "btnRestart"}, multiplied, 200},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& s : c.steps) name += s + " ";
    SCOPED_TRACE(name);
    paid.clear();
    player.NewBalance().setLevel(1);
    player.NewBalance().e = 0;
    endMatch(GameMode::IO);
    for (const std::string& step : c.steps) {
      if (step == "back") {
        ui->BackAction();
      } else if (step == "watch") {
        frames(1.6f);
      } else if (step == "close") {
        frames(0.3f);
        provider->Close();
        frames(4.5f);  // the next video loads
      } else if (step == "again") {
        ui->SetState(UIState::GameRewards);
      } else if (step == "ok") {
        frames(3.0f);
        click("exp/panel/btnOk");
      } else {
        engine::Button* b = WidgetAt<engine::Button>(root(), "gameRewardsIO/panel/" + step);
        if (b->interactable && b->gameObject().activeSelf()) b->click();
      }
      frames(0.05f);
    }
    frames(3.0f);
    EXPECT_EQ(paid, c.expected);
    EXPECT_EQ(player.NewBalance().e, c.expLater);
    if (c.steps.back() == "btnHome") {
      EXPECT_EQ(ui->state, UIState::Lobby);
    }
    if (expPopup().Active) {
      frames(3.0f);
      click("exp/panel/btnOk");
    }
    ui->SetState(UIState::Lobby);
  }
}

TEST_F(UIRewards, AWatchedVideoShowsTheMultipliedAmountsHalfASecondLaterAndLocksItsButton) {
  endMatch(GameMode::IO);
  click("gameRewardsIO/panel/btnAds");
  frames(1.3f);  // the video ends and pays
  EXPECT_FALSE(WidgetAt<engine::Button>(root(), "gameRewardsIO/panel/btnAds")->interactable);
  EXPECT_EQ(text("gameRewardsIO/panel/soft"), "100");
  EXPECT_TRUE(paid.empty());
  frames(0.6f);
  EXPECT_EQ(text("gameRewardsIO/panel/soft"), "200");
  EXPECT_EQ(text("gameRewardsIO/panel/exp"), "400");
  EXPECT_EQ(paid, (Paid{{"ads_reward_io", 200}}));
}

TEST_F(UIRewards, HomeLeadsToTheLobbyAfterItsDelayAndANewMatchPaysAgain) {
  endMatch(GameMode::IO);
  click("gameRewardsIO/panel/btnHome");
  frames(0.9f);
  EXPECT_EQ(ui->state, UIState::GameRewards);
  frames(0.2f);
  EXPECT_EQ(ui->state, UIState::Lobby);
  endMatch(GameMode::IO);
  click("gameRewardsIO/panel/btnHome");
  EXPECT_EQ(paid, (Paid{{"simple_reward_io", 100}, {"simple_reward_io", 100}}));
}

TEST_F(UIRewards, APlainRestartWaitsForTheExperiencePopupAndStartsOneMatch) {
  endMatch(GameMode::IO);
  click("gameRewardsIO/panel/btnRestart");
  ASSERT_TRUE(expPopup().Active);
  frames(3.0f);
  EXPECT_EQ(matchesStarted(), 0);
  click("exp/panel/btnOk");
  frames(0.5f);
  EXPECT_EQ(matchesStarted(), 1);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::IO);
}

TEST_F(UIRewards, WithoutTheMatchsStatisticsNothingIsPaidAndHomeStillWorks) {
  GameCore::TargetGameMode = GameMode::IO;
  ui->SetState(UIState::Game);
  GameCore::MinePlayerStats = nullptr;
  ui->SetState(UIState::GameRewards);
  EXPECT_TRUE(log->contains(engine::LogLevel::Warning, "no statistics"));
  click("gameRewardsIO/panel/btnHome");
  frames(0.3f);
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(ui->state, UIState::Lobby);
}

TEST_F(UIRewards, ABattleRoyalePaysByPlaceAndKillsAlone) {
  endMatch(GameMode::BattleRoyale, 3.0f, 4, 0, 2);
  EXPECT_TRUE(open("gameRewardsBR"));
  EXPECT_FALSE(open("gameRewardsIO"));
  // 100 for second place + 4 kills × 10; 70 coins.
  EXPECT_EQ(text("gameRewardsBR/panel/exp"), "140");
  EXPECT_EQ(text("gameRewardsBR/panel/place"), "#2");
  EXPECT_EQ(text("gameRewardsBR/panel/name"), "Me");
  click("gameRewardsBR/panel/btnHome");
  frames(0.6f);
  EXPECT_EQ(ui->state, UIState::Lobby);
  EXPECT_EQ(paid, (Paid{{"simple_reward_battleroyale", 70}}));
}

TEST_F(UIRewards, TheResultsTableListsMostKillsFirstAndLeadsBackToTheSameRewards) {
  endMatch(GameMode::IO);
  GameCore::PlayersStats[7] = {.PlayerName = "Bot7", .Kills = 9};
  GameCore::PlayersStats[3] = {.PlayerName = "Bot3", .Kills = 1};
  GameCore::MinePlayerStats = &GameCore::PlayersStats[1];
  click("gameRewardsIO/panel/btnResults");
  EXPECT_TRUE(open("gameResults"));
  EXPECT_EQ(text("gameResults/panel/rows/row0/name"), "Bot7");
  EXPECT_EQ(text("gameResults/panel/rows/row1/name"), "Me");
  EXPECT_TRUE(shown("gameResults/panel/rows/row1/highlight"));
  EXPECT_FALSE(shown("gameResults/panel/rows/row0/highlight"));
  EXPECT_EQ(text("gameResults/panel/rows/row2/name"), "Bot3");
  EXPECT_FALSE(shown("gameResults/panel/rows/row3"));
  click("gameResults/panel/btnNext");
  EXPECT_FALSE(open("gameResults"));
  EXPECT_EQ(ui->state, UIState::GameRewards);
  click("gameRewardsIO/panel/btnHome");
  EXPECT_EQ(paid, (Paid{{"simple_reward_io", 100}}));
}

// ---- the arena

TEST_F(UIRewards, TheFirstArenaOfANewPlayerEndsWithALevelUpAndNoRestart) {
  player.NewBalance().setLevel(0);
  endMatch(GameMode::Arena, 10.0f, 0, 0);
  EXPECT_TRUE(open("gameRewardsArena"));
  EXPECT_FALSE(open("gameRewardsIO"));
  // 100 − 20 − 20 + 5 = 65 is below the 100 of level 1: 120 instead.
  EXPECT_EQ(text("gameRewardsArena/panel/exp"), "120");
  EXPECT_FALSE(shown("gameRewardsArena/panel/btnRestart"));
  EXPECT_TRUE(shown("gameRewardsArena/panel/btnHome"));
  EXPECT_FALSE(shown("gameRewardsArena/panel/btnNewWorld"));
  EXPECT_FALSE(shown("gameRewardsArena/panel/victory"));
}

TEST_F(UIRewards, AWonWorldThatUnlocksTheNextOffersOnlyTheNewWorld) {
  GameModeArena::WorldWin = true;
  GameModeArena::WorldUnlocked = 2;
  int tutorialCalls = 0;
  UIOutlets::EquipTutorialAfterGameResult = [&] { ++tutorialCalls; };
  endMatch(GameMode::Arena);
  EXPECT_TRUE(shown("gameRewardsArena/panel/victory"));
  EXPECT_TRUE(shown("gameRewardsArena/panel/btnNewWorld"));
  EXPECT_FALSE(shown("gameRewardsArena/panel/btnHome"));
  EXPECT_FALSE(shown("gameRewardsArena/panel/btnRestart"));
  click("gameRewardsArena/panel/btnNewWorld");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].type, RewardType::NewWorldUnlocked);
  EXPECT_EQ(popups[0].valueInt, 2);
  frames(1.1f);
  EXPECT_EQ(ui->state, UIState::GameWorlds);
  EXPECT_EQ(tutorialCalls, 0);
  EXPECT_EQ(paid, (Paid{{"simple_reward_arena", 100}}));
}

TEST_F(UIRewards, ArenaHomeTriggersTheTutorialAndARatingAfterManyKills) {
  std::vector<std::string> order;
  UIOutlets::EquipTutorialAfterGameResult = [&] {
    order.push_back("tutorial in " + std::string(UIStateName(ui->state)));
  };
  UIOutlets::TriggerRatePrompt = [&](const std::string& reason) { order.push_back(reason); };
  endMatch(GameMode::Arena, 60.0f, 11);
  click("gameRewardsArena/panel/btnAds");
  frames(2.0f);
  EXPECT_FALSE(shown("gameRewardsArena/panel/btnAds"));  // the arena hides its paid video button
  click("gameRewardsArena/panel/btnHome");
  frames(0.2f);
  EXPECT_EQ(order, (std::vector<std::string>{"tutorial in Lobby", "game_rewards_gohome"}));
}

TEST_F(UIRewards, AnArenaRestartStartsTheWorldAgainUnlessTheEnergyIsShort) {
  WorldData world;
  world.id = 1;
  world.arenas.resize(3);
  for (int i = 0; i < 3; ++i) world.arenas[static_cast<size_t>(i)].id = 10 + i;
  data.Worlds.leagues.push_back(LeagueData{{world}});
  settings.Energy.EnableEnergy = true;
  settings.Energy.energyPerGame = 5;
  bool enough = false;
  UIOutlets::CurrentEnergy = [&] { return enough ? 5 : 2; };
  UIOutlets::SpendEnergy = [&] { return enough; };
  const auto& arenas = data.Worlds.leagues[0].worlds[0].arenas;
  for (bool energy : {false, true}) {
    SCOPED_TRACE(energy ? "enough energy" : "short of energy");
    enough = energy;
    GameCore::CurrentArenaData = &arenas[2];
    endMatch(GameMode::Arena);
    EXPECT_TRUE(shown("gameRewardsArena/panel/energyPrice"));
    const glm::vec4 tint = WidgetAt<engine::Text>(root(), "gameRewardsArena/panel/energyPrice")->color;
    EXPECT_EQ(tint.g < 0.5f, !energy);
    click("gameRewardsArena/panel/btnAds");
    frames(2.0f);  // paid by a video: the restart does not wait for the popup
    click("gameRewardsArena/panel/btnRestart");
    frames(0.5f);
    EXPECT_EQ(GameCore::CurrentArenaData, &arenas[0]);
    EXPECT_EQ(matchesStarted(), energy ? 1 : 0);
    if (!energy) {
      EXPECT_EQ(ui->state, UIState::Lobby);
    }
    frames(3.0f);
    click("exp/panel/btnOk");
  }
}

TEST(UIRewardsMath, TheVideoMultiplierFollowsTheShareOfTheBaseExperience) {
  const std::pair<int, int> cases[] = {{0, 10}, {19, 10}, {20, 6}, {33, 6}, {34, 4}, {66, 4}, {67, 2}, {500, 2}};
  for (auto [exp, m] : cases) EXPECT_EQ(UIGameRewards::AdsMultiplier(exp, 100), m) << exp;
}

TEST(UIRewardsMath, ShortMatchesDrawTheirExperienceAndPlacesOutsideTheTopFiveGetTen) {
  const GameRewardData d{0.5f, 100, 10.0f, 20.0f, 0.5f};
  CharacterStats s;
  s.GameTime = 4.9f;
  s.Kills = 50;
  s.Level = 9;
  for (int i = 0; i < 50; ++i) {
    const int exp = UIGameRewardsIO::Experience(s, d, 0.5f);
    EXPECT_GE(exp, 5);
    EXPECT_LT(exp, 20);
  }
  for (int place : {6, 0, -1}) EXPECT_EQ(UIGameRewardsBR::PlaceBase(place), 10);
  // Battle Royale ignores the time; the skins bonus adds its share.
  s.Kills = 2;
  s.BattleRoyalePlace = 1;
  const int quick = UIGameRewardsBR::Experience(s, d, 0.1f);
  s.GameTime = 900.0f;
  EXPECT_EQ(UIGameRewardsBR::Experience(s, d, 0.1f), quick);
  EXPECT_EQ(quick, 187);  // 150 + 20, + 17
}

TEST(UIRewardsMath, TheArenaBonusesRaiseTheExperienceAndTheGoldFollowsWithoutIt) {
  const GameRewardData d{0.5f, 100, 10.0f, 20.0f, 0.5f};
  CharacterStats s;
  s.GameTime = 60.0f;
  s.Kills = 3;
  s.Level = 2;  // 200 experience before the bonuses
  const auto p = UIGameRewardsArena::Compute(s, d, 1.25f, 1.5f, 3, 100);
  EXPECT_EQ(p.exp, 300);
  EXPECT_EQ(p.soft, 125);  // 1.25 × (0.5 × 300 ÷ 1.5)
  EXPECT_FALSE(p.firstLevelUp);
  // A bonus table that reads 0 counts as no bonus rather than dividing by it.
  const auto zero = UIGameRewardsArena::Compute(s, d, 0.0f, 0.0f, 3, 100);
  EXPECT_EQ(zero.exp, 200);
  EXPECT_EQ(zero.soft, 100);
  // Factors that take more than they give pay nothing rather than a debt.
  const GameRewardData taking{0.5f, 10, -100.0f, 0.0f, 0.0f};
  EXPECT_EQ(UIGameRewardsArena::Compute(s, taking, 1.0f, 1.0f, 3, 100).exp, 0);
  EXPECT_EQ(UIGameRewardsArena::Compute(s, taking, 1.0f, 1.0f, 3, 100).soft, 0);
  EXPECT_EQ(UIGameRewardsIO::Experience(s, taking, 0.0f), 0);
}

// ---- the experience popup

TEST_F(UIRewards, TwoLevelsAtOnceFillTheBarOnceAndPayOneKeyAndOneEnergy) {
  settings.Energy.EnableEnergy = true;
  settings.Energy.LevelUpReward = 3;
  player.NewBalance().setLevel(3);  // 400 to level 4, then 500 to level 5
  player.AddExp(1000);
  UILevelUp& popup = expPopup();
  ASSERT_TRUE(popup.Active);
  EXPECT_EQ(player.NewBalance().lv, 5);
  EXPECT_EQ(text("exp/panel/level"), "Level 4");
  EXPECT_EQ(text("exp/panel/expText"), "0 / 400");
  click("exp/panel/btnOk");
  EXPECT_TRUE(popup.Active);  // not before the bar stopped
  frames(0.4f);
  EXPECT_EQ(popup.currentExp, 0);  // the bar waits half a second
  frames(1.0f);
  EXPECT_TRUE(popup.animationEnded);
  EXPECT_EQ(popup.currentExp, 400);
  EXPECT_EQ(text("exp/panel/expText"), "400 / 400");
  EXPECT_EQ(text("exp/panel/level"), "Level 6");
  // Level 5 now: (5 + 1) is no multiple of five, so a key of the first kind.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].type, RewardType::Key1);
  EXPECT_EQ(popups[1].type, RewardType::Energy);
  EXPECT_EQ(popups[1].number, 3);
  EXPECT_EQ(player.NewBalance().k1, 1);
  frames(2.0f);
  EXPECT_EQ(popups.size(), 2u);
  click("exp/panel/btnOk");
  EXPECT_FALSE(popup.Active);
}

TEST_F(UIRewards, ALevelUpToAFifthLevelPaysAKeyOfTheSecondKindAndNoLevelPaysNothing) {
  player.NewBalance().setLevel(3);
  player.AddExp(400);  // level 4: shown as 5
  frames(2.0f);
  ASSERT_EQ(popups.size(), 1u);  // energy is off: no energy popup
  EXPECT_EQ(popups[0].type, RewardType::Key2);
  click("exp/panel/btnOk");
  popups.clear();
  player.AddExp(10);
  frames(2.0f);
  EXPECT_TRUE(expPopup().animationEnded);
  EXPECT_EQ(text("exp/panel/expText"), "10 / 500");
  EXPECT_TRUE(popups.empty());
}

TEST_F(UIRewards, ASecondOpeningBeforeTheBarStoppedStillPaysTheFirstLevelUp) {
  player.NewBalance().setLevel(1);
  player.AddExp(250);  // level 2, and 50 towards level 3
  player.AddExp(10);   // at once: the first bar has not moved
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].type, RewardType::Key1);
  frames(2.0f);
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(text("exp/panel/expText"), "60 / 300");
}

TEST_F(UIRewards, TheNextLevelsSkinsFillTheSlotsAndTheOneAboutToOpenIsChecked) {
  for (int i = 0; i < 2; ++i) {
    SkinData skin;
    skin.id = 40 + i;
    skin.levelLock = 2 + i * 3;
    data.Skins.push_back(skin);
  }
  player.NewBalance().setLevel(1);
  player.AddExp(50);  // no level: nothing is checked
  EXPECT_EQ(text("exp/panel/rewards/slot0/level"), "Level 3");
  EXPECT_EQ(text("exp/panel/rewards/slot1/level"), "Level 6");
  EXPECT_FALSE(shown("exp/panel/rewards/slot0/check"));
  EXPECT_FALSE(shown("exp/panel/rewards/slot2"));
  frames(2.0f);
  click("exp/panel/btnOk");
  player.AddExp(200);  // 50 + 200 passes the 200 of level 2, whose skin opens
  EXPECT_TRUE(shown("exp/panel/rewards/slot0/check"));
  EXPECT_FALSE(shown("exp/panel/rewards/slot1/check"));
}

}  // namespace
}  // namespace volley
