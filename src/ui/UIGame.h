// UIGame: the in-match HUD: experience bar and level, reload gauge, kill feed, kill-streak
// banners, damage numbers, the labels over the fighters and the battle-royale counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/KillEffectSettings.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

class Character;
class HitDamageUI;
class KillsActionsUI;
class PlayerDataUI;
enum class PerkType : int32_t;

// Children of the layout: "expBar" (image), "levelText", "reloadGauge" (image), "btnMenu",
// "leaderboard", "brCounters/alive", "brCounters/kills", "brCountdown", "vignette",
// "killStreak/banner/text", "perkBanner" (with "icon", "bg", "feature", "values"), "labels",
// "damage" (HitDamageUI) and "feed" (KillsActionsUI). Per frame the HUD itself only counts down
// the perk banner; the labels and numbers move in their own late step.
class UIGame : public UIBase {
 public:
  static constexpr int InitialLabels = 10;
  static constexpr float PerkBannerSeconds = 2.0f;

  engine::Image* expBar = nullptr;
  engine::Text* levelText = nullptr;
  engine::Image* reloadGauge = nullptr;
  engine::Button* btnMenu = nullptr;
  engine::GameObject* leaderboard = nullptr;
  engine::GameObject* brCounters = nullptr;
  engine::Text* aliveField = nullptr;
  engine::Text* killsField = nullptr;
  engine::GameObject* brCountdown = nullptr;
  engine::GameObject* vignette = nullptr;
  engine::GameObject* killStreakParent = nullptr;
  engine::Text* killStreakText = nullptr;
  engine::GameObject* perkBanner = nullptr;
  engine::Image* perkIcon = nullptr;
  engine::Image* perkBg = nullptr;
  engine::Text* perkFeature = nullptr;
  engine::Text* perkValues = nullptr;
  engine::GameObject* labelsRoot = nullptr;
  HitDamageUI* damage = nullptr;
  KillsActionsUI* feed = nullptr;
  std::vector<PlayerDataUI*> labels;
  float perkBannerTimer = 0.0f;  // seconds left; 0: hidden

  UIGame() { instaShow = true; }

  void Init() override;
  void Show() override;
  void SetLeaderboardActive(bool active);
  void UpdateBattleRoyaleNumbers(int alive, int kills);
  void BattleRoyaleCountDown();
  void BattleRoyaleWait();
  // The first label without a target, or a new hidden one; its target becomes `character`.
  PlayerDataUI* GetPlayerUI(Character& character);
  void SetReloadProgress(float value);
  void KillVignette();
  void ShowEffect(EffectType type);
  void ShowPerkAnimation(PerkType perkType, const std::string& valueFrom, const std::string& valueTo);
  // An experience change of the local fighter.
  void OnExpChanged(int exp, int targetExp, int level);

  void update() override;
  void onDestroy() override;

 private:
  void onMeUpdated();
  Character* subscribedMe_ = nullptr;  // compared only, never followed after it is gone
  bool subscribedRegistry_ = false;
  int shownLevel_ = -1;
  int shownAlive_ = -1;
  int shownKills_ = -1;
};

}  // namespace volley
