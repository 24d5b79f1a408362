// UIGameRewardsArena: the arena pay-out, its buttons and the restart of the world.
#include "ui/UIGameRewardsArena.h"

#include <cmath>
#include <limits>
#include <string>

#include "catalogues/GameData.h"
#include "catalogues/GameRewardData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PerkData.h"
#include "catalogues/Reward.h"
#include "core/Core.h"
#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "match/GameModeArena.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "ui/UICore.h"
#include "ui/UIGameRewardsIO.h"
#include "ui/UILobby.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Pays for a campaign arena and decides which ways out the player sees. The shared Show calls
// compute, which reads the equipped gold and experience perks and passes them to the static
// Compute, then calls afterShow, which sets the buttons from the unlocked world and from the
// firstLevelUp that compute left. Leaving for a new world goes through the same beginLeaving and
// collect steps as the shared buttons. A restart rewinds to the world's first arena and has to pay
// its energy before the lobby starts the match.
bool energyEnabled() { return Core::GameSettings && Core::GameSettings->Energy.EnableEnergy; }

}  // namespace

float EquippedPerkValue(PerkType type) {
  // The fallback is 1 rather than 0 because callers multiply by the result, and 1 leaves the
  // reward unchanged.
  if (!Core::GameData || !Core::Player || !Core::Player->Equipment) return 1.0f;
  const PerkData* perk = Core::GameData->Perks.GetPerk(type);
  if (!perk || perk->upgrades.empty()) return 1.0f;
  const StatsContainer stats = Core::Player->Equipment->GetStats();
  return perk->ValueByUpgradeFloat(stats.GetTotalPerkLevel(type).level);
}

UIGameRewardsArena::UIGameRewardsArena() { AddMode(GameMode::Arena); }

// With a base experience of 100, an experience bonus of 1.5, a gold bonus of 1.25 and a currency
// factor of 0.5, exp is 150. The currency is 150 × 0.5 / 1.5 = 50, times 1.25 = 62.5, rounded up
// to 63.
UIGameRewardsArena::Payout UIGameRewardsArena::Compute(const CharacterStats& stats, const GameRewardData& data,
                                                       float goldBonus, float expBonus, int32_t profileLevel,
                                                       int32_t expForFirstLevel) {
  const float g = goldBonus > 0.0f ? goldBonus : 1.0f;
  const float x = expBonus > 0.0f ? expBonus : 1.0f;
  Payout p;
  if (Seconds(stats) < 5) {
    p.exp = BaseExperience(stats, data);  // the short match's draw: no bonus
  } else {
    // Under the default rounding mode halves go to the even neighbour: 151.5 becomes 152, but
    // 154.5 becomes 154.
    const float e = std::nearbyint(x * static_cast<float>(BaseExperience(stats, data)));
    // A catalogue whose factors take more than they give pays nothing, never a debt.
    p.exp = !(e > 0.0f) ? 0 : e >= 2147483520.0f ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(e);
  }
  // The first match always ends with at least one level-up.
  p.firstLevelUp = profileLevel == 0;
  // Applies only when the match fell short. If the first level needs 100 and the match gave 60,
  // exp becomes 120. It must come before the currency is worked out, which then follows the raised
  // figure.
  if (p.firstLevelUp && p.exp < expForFirstLevel)
    p.exp = static_cast<int32_t>(static_cast<float>(expForFirstLevel) * FirstLevelUpFactor);
  // The currency follows the experience without its bonus and with the gold bonus.
  const float soft = std::ceil(g * ((data.expToSoftFactor * static_cast<float>(p.exp)) / x));
  // Written as a negated comparison so that a result that is not a number also ends up as 0
  // instead of reaching the cast.
  p.soft = !(soft > 0.0f)          ? 0
           : soft >= 2147483520.0f ? std::numeric_limits<int32_t>::max()
                                   : static_cast<int32_t>(soft);
  return p;
}

void UIGameRewardsArena::Init() {
  UIGameRewards::Init();
  btnNewWorld_ = WireButton(gameObject(), "panel/btnNewWorld", [this] { onClickNewWorldUnlocked(); });
  // Kept because tintEnergy uses it on every update while the screen is open.
  energyPrice_ = field("panel/energyPrice");
}

void UIGameRewardsArena::compute(const CharacterStats& stats, const GameRewardData& data) {
  const float g = EquippedPerkValue(PerkType::BonusGold);
  const float x = EquippedPerkValue(PerkType::BonusExp);
  // Read before anything is granted, so this is the level the player held going into the payment.
  const int32_t level = Core::Player ? Core::Player->NewBalance().lv : 0;
  const int32_t need = Core::GameData ? Core::GameData->Levels.GetExpForLevel(1) : 0;
  const Payout p = Compute(stats, data, g, x, level, need);
  totalExpReward = p.exp;
  totalSoftReward = p.soft;
  firstLevelUp = p.firstLevelUp;
  SetText(field("panel/time"), FormatTime(Seconds(stats)));
  SetText(field("panel/kills"), std::to_string(stats.Kills));
  // The record counts levels from zero, while the screen shows them from one.
  SetText(field("panel/level"), std::to_string(stats.Level + 1));
  // Shows only the part above the neutral 1: a value of 1.25 reads as 25%.
  SetText(field("panel/goldBonus"), std::to_string(static_cast<int>(g * 100.0f - 100.0f)) + "%");
}

void UIGameRewardsArena::afterShow() {
  const bool unlocked = GameModeArena::WorldUnlocked != 0;
  // Brings back the button that afterAdsPaid hid for an earlier match.
  SetShown(object("panel/btnAds"), true);
  SetShown(object("panel/victory"), GameModeArena::WorldWin);
  SetShown(object("panel/btnNewWorld"), unlocked);
  // An unlocked world replaces both usual ways out with its own button. A first level-up hides
  // only the restart, which leaves home as the way on.
  SetShown(object("panel/btnHome"), !unlocked);
  SetShown(object("panel/btnRestart"), !unlocked && !firstLevelUp);
  SetShown(object("panel/energyPrice"), energyEnabled());
  if (energyPrice_ && Core::GameSettings)
    SetText(energyPrice_, std::to_string(Core::GameSettings->Energy.energyPerGame));
  tintEnergy();
}

void UIGameRewardsArena::tintEnergy() {
  if (!energyPrice_ || !energyEnabled() || !Core::GameSettings) return;
  // Without an energy source the amount counts as unlimited, so the price is not tinted red.
  const int held = UIOutlets::CurrentEnergy ? UIOutlets::CurrentEnergy() : std::numeric_limits<int>::max();
  energyPrice_->color =
      held < Core::GameSettings->Energy.energyPerGame ? glm::vec4(1.0f, 0.2f, 0.2f, 1.0f) : glm::vec4(1.0f);
}

void UIGameRewardsArena::update() {
  // The energy can change under the open screen (its restore, a purchase): the tint follows.
  if (Active) tintEnergy();
}

void UIGameRewardsArena::afterAdsPaid() { SetShown(object("panel/btnAds"), false); }

void UIGameRewardsArena::afterHome() {
  if (UIOutlets::EquipTutorialAfterGameResult) UIOutlets::EquipTutorialAfterGameResult();
  // Reads the screen's own copy of the statistics, which outlasts the change of state. The prompt
  // starts at 11 kills, as the comparison is strict.
  if (stats_ && stats_->Kills > RatePromptKills && UIOutlets::TriggerRatePrompt)
    UIOutlets::TriggerRatePrompt("game_rewards_gohome");
}

void UIGameRewardsArena::onClickNewWorldUnlocked() {
  if (!beginLeaving()) return;
  const int world = GameModeArena::WorldUnlocked;
  // Saved before collect, which leaves `collected` true in either case; the choice of delay below
  // would otherwise always be the short one.
  const bool wasCollected = collected;
  collect();
  leaveTo(UIState::GameWorlds, wasCollected ? CollectedLeaveDelay : homeDelay(), false);
  // The reward is shown at once, while the change to the worlds screen is still waiting out its
  // delay.
  if (ProfileOutlets::ShowReward) {
    Reward reward;
    reward.type = RewardType::NewWorldUnlocked;
    reward.valueInt = world;
    ProfileOutlets::ShowReward(reward);
  }
}

void UIGameRewardsArena::restart() {
  // The world starts again from its first arena.
  GameCore::TargetGameMode = GameMode::Arena;
  if (Core::GameData && GameCore::CurrentArenaData)
    if (const WorldData* world = Core::GameData->Worlds.GetWorldByArena(GameCore::CurrentArenaData->id);
        world && !world->arenas.empty())
      GameCore::CurrentArenaData = &world->arenas.front();
  // SpendEnergy both checks and charges, and the order of the tests means it runs only when energy
  // is enabled and the outlet is set. Keep it to one call per restart, or the player pays twice.
  if (energyEnabled() && UIOutlets::SpendEnergy && !UIOutlets::SpendEnergy()) {
    // Short of energy: the no-energy popup is up; the reward is paid, so the lobby is the way on.
    if (Core::UI) Core::UI->SetState(UIState::Lobby);
    return;
  }
  UIGameRewards::restart();
}

}  // namespace volley
