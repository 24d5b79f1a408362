// LobbyTestSupport: the shipped interface with a profile, a small reward catalogue, a trusted clock
// and an advertising service whose videos pay at once, for the lobby and its free rewards.
#pragma once

#include <memory>
#include <string>

#include "UITestSupport.h"
#include "catalogues/GameData.h"
#include "core/TimeManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "services/AdsManager.h"
#include "ui/UIDailyBonus.h"
#include "ui/UIWidgets.h"

namespace volley {

class LobbyTest : public UIRootTest {
 protected:
  void BeforeStart() override {
    storage::PlayerPrefs::OpenInMemory();
    // A cycle of 7: soft 100 × (day + 1); the free buttons: 3 uses 300 s apart, then 3600 s.
    for (int day = 0; day < 7; ++day) data.DailyBonusRewards.push_back(soft(100 * (day + 1)));
    data.InstagramReward = hard(25);
    data.CaseSettings.advSoftReawrd = soft(50);
    data.CaseSettings.advSoftPeriod = 300;
    data.CaseSettings.advSoftBigPeriod = 3600;
    data.CaseSettings.advSoftNumber = 3;
    data.CaseSettings.advHardReward = hard(3);
    data.CaseSettings.advHardPeriod = 1800;
    data.CaseSettings.advHardBigPeriod = 43200;
    data.CaseSettings.advHardNumber = 2;
    Core::GameData = &data;
    Core::Player = &player;
    player.Initialized = true;
    TimeManager::SetClockForTests([this] { return now; });
  }
  void SetUp() override {
    UIRootTest::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject& adsObject = engine_->createObject("AdsManager");
    ads = &adsObject.addComponent<AdsManager>();
    AdsConfig config;
    config.editorMode = true;  // every video pays at once
    ads->Configure(nullptr, config);
    Core::Ads = ads;
    bonus = dynamic_cast<UIDailyBonus*>(ui->dailyBonus);
    ASSERT_NE(bonus, nullptr);
    bonus->timeSource = [this](const std::function<void(bool, DateTime)>& answer) { answer(backendAnswers, now); };
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    UILobby::queries = {};
    TimeManager::SetClockForTests({});
    UIRootTest::TearDown();
    GameCore::ResetForTests();
    Core::Player = nullptr;
    Core::GameData = nullptr;
    storage::PlayerPrefs::Close();
  }

  static Reward soft(int n) { return Reward{RewardType::MoneySoft, n, 0}; }
  static Reward hard(int n) { return Reward{RewardType::MoneyHard, n, 0}; }

  PlayerBalanceNew& balance() { return player.NewBalance(); }
  PlayerTimers& timers() { return balance().Timers(); }
  // Back in the lobby from another state: its opening sequence and the frame after it.
  void openLobby(UIState from = UIState::Quests) {
    ui->SetState(from);
    ui->SetState(UIState::Lobby);
    frames(0.1f);
  }
  bool shown(std::string_view path) {
    engine::GameObject* obj = engine::WidgetTree::Find(root(), path);
    return obj && obj->activeInHierarchy();
  }
  engine::Button& button(std::string_view path) { return *WidgetAt<engine::Button>(root(), path); }
  void passSeconds(double seconds) { now = now.addSeconds(seconds); }
  int matchesStarted() const {
    int n = 0;
    for (const engine::LogEntry& e : log->entries()) n += e.text.find("Enter waitAndStartGame") != std::string::npos;
    return n;
  }

  GameData data;
  PlayerData player;
  AdsManager* ads = nullptr;
  UIDailyBonus* bonus = nullptr;
  DateTime now = DateTime::FromCivil(2026, 3, 14, 12, 0, 0);
  bool backendAnswers = true;
  std::unique_ptr<engine::LogCapture> log;
};

}  // namespace volley
