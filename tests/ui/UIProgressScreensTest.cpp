// The progress screens on the shipped layout and catalogues: the quests list and its collect
// button, the world list's locks and single start, the trophy road's steps.
#include <string>

#include "UITestSupport.h"
#include "app/CataloguePools.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/LocalSettings.h"
#include "core/TimeManager.h"
#include "match/MatchServices.h"
#include "meta/EnergyManager.h"
#include "meta/QuestsManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"
#include "services/Localization.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

// Runs the screens on the real catalogues with a profile, managers and English texts set up per
// test. Matches are not observed directly but counted from the log.
class UIProgress : public UIRootTest {
 protected:
  // Preferences are kept in memory, so nothing a test saves outlives it or touches stored ones.
  void BeforeStart() override { storage::PlayerPrefs::OpenInMemory(); }
  void SetUp() override {
    UIRootTest::SetUp();
    // A failed ASSERT in the base set-up returns from that function alone, so without this check
    // the set-up would carry on with a broken root.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    InitCatalogues();
    // The clock is fixed before the profile and the managers are created, so all of them start
    // from the same time. It also stands still while frames run, which is what lets a test compare
    // a countdown with an exact text.
    TimeManager::SetClockForTests([] { return DateTime::FromCivil(2026, 3, 1, 10); });
    player = &CreateRegistryProfile();
    player->SetDefaults();
    player->Init();
    Core::Time = Core::CreateInstance<TimeManager>();
    Core::Time->Init();
    Core::Quests = Core::CreateInstance<QuestsManager>();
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
    // The capture is created last, so it holds just what is logged once the set-up is over.
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    // The capture ends before anything is torn down. The outlets, the catalogues and the clock are
    // shared by all tests and must be given back here, and the preferences close last, staying
    // open for everything taken down before them.
    log.reset();
    ProfileOutlets::Clear();
    UnloadCatalogues();
    TimeManager::SetClockForTests({});
    UIRootTest::TearDown();
    GameCore::ResetForTests();
    storage::PlayerPrefs::Close();
  }
  // Counts the log entries that contain the start message, one at most per entry. The text must
  // match what the match start logs; if that wording changes, the count drops to 0.
  int matchesStarted() const {
    int n = 0;
    for (const engine::LogEntry& e : log->entries()) n += e.text.find("Enter waitAndStartGame") != std::string::npos;
    return n;
  }
  // A path that is not in the tree counts as not shown, so a row may be either hidden or absent.
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  std::string text(const std::string& path) { return WidgetAt<engine::Text>(root(), path)->text; }

  PlayerData* player = nullptr;
  std::unique_ptr<LocalSettings> localSettings;
  std::unique_ptr<engine::LogCapture> log;
};

TEST_F(UIProgress, TheQuestsScreenShowsThePackAndAFinishedQuestIsCollectedOnce) {
  Core::Quests->UpdateDailyQuests();
  QuestsProgress& q = player->NewBalance().QuestsProgress();
  ASSERT_EQ(q.questsNumber(), 6);
  ui->SetState(UIState::Quests);
  frames(0.3f);
  EXPECT_TRUE(shown("quests/rows/row5"));
  EXPECT_FALSE(shown("quests/rows/row6")) << "rows past the pack hide";
  EXPECT_TRUE(shown("quests/rows/row0/btnGo"));
  EXPECT_EQ(text("quests/timer"), "8:00:00");
  // The type is taken from the quest in the first slot, so the test does not depend on which
  // quests the pack holds.
  const QuestType type = Core::GameData->GetDailyQuest(q.GetQuestId(0))->questType;
  // Far more triggers than needed are sent one by one, so the quest finishes whatever amount it
  // asks for.
  for (int i = 0; i < 2000; ++i) MatchServices::QuestTrigger(type, 1);
  if (type == QuestType::q_kill_in_the_first_n_seconds) MatchServices::QuestTrigger(type, 1);
  frames(0.1f);
  ASSERT_TRUE(shown("quests/rows/row0/btnCollect"));
  const int64_t before = player->NewBalance().sm + player->NewBalance().hm;
  EXPECT_TRUE(tap("quests/rows/row0/btnCollect").ok);
  // The second tap follows with no frame in between, so collecting must take the button away at
  // once or the reward could be paid twice.
  EXPECT_FALSE(tap("quests/rows/row0/btnCollect").ok) << "the button goes with the first tap";
  EXPECT_GT(player->NewBalance().sm + player->NewBalance().hm, before);
  EXPECT_TRUE(shown("quests/rows/row0/check"));
  // The stars are the points of the one quest collected: a quest worth 20 would read "20/200".
  EXPECT_EQ(text("quests/stars"),
            std::to_string(Core::GameData->GetDailyQuest(q.GetQuestId(0))->progressPoints) + "/200");
}

TEST_F(UIProgress, ALockedWorldStartsNothingAndAnOpenOneStartsOnceHoweverOftenItIsTapped) {
  ui->SetState(UIState::GameWorlds);
  frames(0.3f);
  EXPECT_TRUE(shown("gameWorlds/list/world1/lock"));
  EXPECT_EQ(text("gameWorlds/list/world1/lock/text"), "Complete Green Valley to unlock");
  // The list counts from 0 while the catalogue's worlds count from 1, so world0 in the layout is
  // GetWorld(1).
  EXPECT_EQ(text("gameWorlds/list/world0/count"),
            "0 / " + std::to_string(Core::GameData->Worlds.GetWorld(1)->arenas.size()));
  tap("gameWorlds/list/world1");
  frames(0.5f);
  EXPECT_EQ(matchesStarted(), 0);
  // Both taps fall before the next frame, and the wait after them leaves time for a second start
  // to show up in the log.
  tap("gameWorlds/list/world0");
  tap("gameWorlds/list/world0");
  frames(0.5f);
  EXPECT_EQ(matchesStarted(), 1);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::Arena);
  // The addresses are compared, so the current arena must be the catalogue's own entry. It is the
  // first one because nothing in this world is completed yet.
  EXPECT_EQ(GameCore::CurrentArenaData, &Core::GameData->Worlds.GetWorld(1)->arenas.front());
}

TEST_F(UIProgress, WithEnergyOnAWorldThatCannotBePaidOpensTheNoEnergyPopupAndStartsNothing) {
  Core::GameSettings->Energy.EnableEnergy = true;
  Core::EnergyManager = Core::CreateInstance<EnergyManager>();
  // The world list reaches the energy manager through these hooks, so they are connected before
  // the screen opens.
  UIOutlets::SpendEnergy = [] { return Core::EnergyManager->SpendEnergy(); };
  UIOutlets::CurrentEnergy = [] { return Core::EnergyManager->CurrentEnergy(); };
  EnergyManager::ShowNoEnergy = [this] { ui->noEnergy->Show(); };
  Core::EnergyManager->UpdateRestoreByType();
  // One short of the price is the tightest case that must be refused: at a price of 5 the meter
  // holds 4. It is set after the restore update, so that step cannot change it.
  player->NewBalance().setEnergy(Core::GameSettings->Energy.energyPerGame - 1);
  ui->SetState(UIState::GameWorlds);
  frames(0.3f);
  EXPECT_TRUE(shown("gameWorlds/list/world0/energyPrice"));
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "gameWorlds/list/world0/energyPrice")->color,
            glm::vec4(1.0f, 0.2f, 0.2f, 1.0f))
      << "red while the meter cannot pay";
  tap("gameWorlds/list/world0");
  frames(0.5f);
  EXPECT_TRUE(open("noEnergy"));
  EXPECT_EQ(matchesStarted(), 0);
  EXPECT_EQ(player->NewBalance().Energy(), Core::GameSettings->Energy.energyPerGame - 1) << "nothing was taken";
  // The hook is shared and captures this fixture, so it must not remain set after the test.
  EnergyManager::ShowNoEnergy = nullptr;
}

// With every arena of the first world completed and as many free rewards taken, completing one
// arena of the second world leaves a single step due. If the first world had 10 arenas, the last
// reward taken would be 10 and the step due number 11, shown as step0 of the second section.
TEST_F(UIProgress, TheTrophyRoadOpensAtTheStepToTakeAndOnlyThatStepPays) {
  for (const ArenaData& a : Core::GameData->Worlds.GetWorld(1)->arenas) player->CompleteArana(a.id);
  player->NewBalance().setTrophyRoadLastFreeRewardTaken(
      static_cast<int32_t>(Core::GameData->Worlds.GetWorld(1)->arenas.size()));
  player->CompleteArana(Core::GameData->Worlds.GetWorld(2)->arenas.front().id);
  ui->trophyRoad->Show();
  frames(0.3f);
  EXPECT_EQ(text("trophyRoad/panel/title"), "Desert Canyon") << "the section of the next free step";
  EXPECT_TRUE(shown("trophyRoad/panel/free/step0/highlight"));
  // The profile version serves as a change detector: taps that land but do nothing leave it as it
  // was, so the results of the two taps below are not needed.
  const int64_t versionBefore = player->VersionNew();
  tap("trophyRoad/panel/free/step1");
  tap("trophyRoad/panel/vip/step0");
  EXPECT_EQ(player->VersionNew(), versionBefore) << "out of order and VIP off: nothing changes";
  EXPECT_TRUE(tap("trophyRoad/panel/free/step0").ok);
  EXPECT_TRUE(shown("trophyRoad/panel/free/step0/taken"));
  EXPECT_EQ(player->NewBalance().TrophyRoadLastFreeRewardTaken(),
            static_cast<int32_t>(Core::GameData->Worlds.GetWorld(1)->arenas.size()) + 1);
}

}  // namespace
}  // namespace volley
