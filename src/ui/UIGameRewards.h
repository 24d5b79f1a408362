// UIGameRewards: what the three rewards screens after a match share: the plain and the
// advertisement-multiplied pay-out, paying exactly one of them once, and the ways out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/UIStateScreen.h"

namespace volley::engine {
class Button;
class Text;
class GameObject;
}  // namespace volley::engine

namespace volley {

struct CharacterStats;
struct GameRewardData;

// Children (each optional, looked up below the screen): "panel/soft", "panel/exp" (the plain
// amounts), "panel/softAds", "panel/expAds" (the multiplied ones), "panel/btnAds" with its
// "label" (the multiplier as "get_x"), "panel/btnHome", "panel/btnRestart", "panel/btnResults"
// (opens the results table).
//
// Paid once: `collected` turns true exactly once per match, through the plain grant (a way out)
// or a watched advertisement, and nothing pays after it. A video that pays after the plain reward
// went (a way out tapped while it played) pays nothing. The screen opened again for the same match
// (the state set once more) shows what it showed and pays nothing; a new match is the interface
// entering UIState::Game. The first way out tapped wins; further taps on any of them do nothing until
// the screen opens again (then they lead on without paying).
class UIGameRewards : public UIStateScreen {
 public:
  static constexpr float AdsGrantDelay = 0.5f;  // from the paid video to the multiplied grant
  static constexpr float CollectedLeaveDelay = 0.1f;
  static constexpr float RestartDelay = 0.5f;      // after the plain grant, before the popup check
  static constexpr float PopupPollSeconds = 0.1f;  // how often a restart looks at the exp popup

  int32_t totalSoftReward = 0;
  int32_t totalExpReward = 0;
  int32_t totalSoftPremReward = 0;
  int32_t totalExpPremReward = 0;
  bool collected = false;
  int32_t multiplier = 0;  // the advertisement's factor, shown through "get_x"

  UIGameRewards();
  ~UIGameRewards() override;
  void Init() override;
  void onDestroy() override;
  // Opens the screen and, once per match, computes and shows the amounts and reports the match.
  void Show() override;

  void onClickWatchAds();
  void onClickHome();
  void onClickRestart();

  // The multiplier for a final experience `exp` against the base experience B: 10 below B ÷ 5,
  // 6 below B ÷ 3, 4 below B ÷ 1.5, else 2.
  static int32_t AdsMultiplier(int32_t exp, int32_t baseExp);
  // "{0:00}:{1:00}" of whole minutes and seconds.
  static std::string FormatTime(int32_t seconds);
  // The match's whole seconds: GameTime truncated.
  static int32_t Seconds(const CharacterStats& stats);
  // 5 … 19 experience for a match under 5 s; otherwise B, ± the kill and level terms (a fifth of
  // B off for none), plus the time term. The bonuses of each mode come on top.
  static int32_t BaseExperience(const CharacterStats& stats, const GameRewardData& data);

 protected:
  // Sets totalSoftReward and totalExpReward (multiplier and multiplied amounts follow) and fills
  // the mode's own fields.
  virtual void compute(const CharacterStats& stats, const GameRewardData& data) = 0;
  virtual const char* itemSuffix() const = 0;  // "arena", "io", "battleroyale"
  virtual const char* adsSource() const = 0;   // "game_reward_arena", …
  virtual float homeDelay() const { return 1.0f; }
  virtual bool reportsAliveSeconds() const { return true; }
  // After the buttons were made clickable (the arena shows and hides its buttons there).
  virtual void afterShow() {}
  // The video paid (the arena hides its button).
  virtual void afterAdsPaid() {}
  // Right after the state was set on the way home (the arena's tutorial and rate prompt).
  virtual void afterHome() {}
  // The restart proper, once the reward went.
  virtual void restart();

  // The first way out tapped in this opening: true once, false for every later tap.
  bool beginLeaving();
  // The plain grant ("simple_reward_…"); nothing when already collected.
  void collect();
  void leaveTo(UIState state, float delay, bool home);
  void displayAmounts(int32_t soft, int32_t exp);
  engine::Text* field(const char* path);
  engine::GameObject* object(const char* path);

  engine::Button* btnAds = nullptr;
  engine::Button* btnHome = nullptr;
  engine::Button* btnRestart = nullptr;
  // The player's record of the match shown (a copy: the match's own goes with the next match), or
  // null when there was none.
  const CharacterStats* stats_ = nullptr;

 private:
  void onAdsPaid();
  void grant(const std::string& item, int32_t soft, int32_t exp);
  void restartWhenPopupClosed();

  std::unique_ptr<CharacterStats> statsCopy_;
  const void* subscribedUI_ = nullptr;
  bool shownForMatch_ = false;  // this match's amounts are computed (and maybe paid)
  bool leaving_ = false;        // a way out was chosen for this match
};

}  // namespace volley
