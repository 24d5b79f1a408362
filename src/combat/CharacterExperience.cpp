// Character: experience, levels, kills and kill streaks.
#include <cmath>

#include "catalogues/KillEffectSettings.h"
#include "catalogues/QuestType.h"
#include "combat/CharCamera.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "match/GameCore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace volley {

// Turns experience, kills and deaths into levels, counters and streak announcements. AddKillExp
// works out an amount and passes it to AddExp, where perksProgress reports how many levels were
// gained; health and scale are refreshed before the level is published and onLevelUp is raised.
// addKill counts the kill and, on request, runs killStreak, which keeps its state in hasKilled,
// lastKillTime and killStreakCounter. Neither addKill nor AddKillExp calls the other, so a kill
// that should give both needs both calls.
void Character::AddExp(int exp) {
  const MatchExpRules rules = expRules();
  const int levelUps = perksProgress->AddExp(exp, isBot(), rules);
  if (levelUps > 0) {
    updateMaxHealth();
    updateScale();
    GameCore::SetLevel(viewID, perksProgress->gameLevel);
    if (isMine()) {
      MatchServices::QuestTrigger(QuestType::q_reach_level, 1);
      MatchServices::PlayInterfaceSound("LevelUp");
      MatchServices::PanelLevelUp(playerUI);
      // One perk choice for each level gained: a jump of three levels asks three times.
      for (int i = 0; i < levelUps; ++i) MatchServices::ChoosePerkShow(*perksProgress, *this);
    }
    if (!onLevelUp.empty()) onLevelUp.raise();
  }
  // Raised even without a new level, and after the level-up steps, so listeners read the final
  // experience and level.
  if (!onChangeExp.empty())
    onChangeExp.raise(perksProgress->gameExp, perksProgress->targetExp(rules), perksProgress->gameLevel);
}

void Character::AddKillExp(int victimLevel, bool /*fake*/) {
  // Adding 1 to both levels avoids a division by zero at level 0. Equal levels give 100, a victim
  // of level 3 against a killer of level 0 gives sqrt(4) * 100 = 200, and the reverse gives 50.
  const float r = static_cast<float>(victimLevel + 1) / static_cast<float>(perksProgress->gameLevel + 1);
  // Halves to even, as the nearest-integer rounding of the float unit does by default.
  const int exp = static_cast<int>(std::nearbyint(std::fabs(std::sqrt(r)) * 100.0f));
  AddExp(exp);
}

void Character::addKill(bool checkStreak) {
  // A fighter that is already dead gains neither the kill nor the streak.
  if (isDead()) return;
  ++Kills;
  if (isMine()) {
    MatchServices::KillVignette();
    MatchServices::AchAddKill();
  }
  if (checkStreak) killStreak();
  if (!onStatsChanged.empty()) onStatsChanged.raise(Kills, Deaths);
}

void Character::killStreak() {
  const float now = engine::Time::time();
  // The first kill of a fighter starts a streak however early in the process it comes.
  if (hasKilled && now - lastKillTime <= killStreakTime) {
    // Counts the kills after the first, so 1 stands for two kills in a row. The allowed gap runs
    // from the previous kill, not from the start of the streak.
    ++killStreakCounter;
  } else {
    killStreakCounter = 0;
  }
  hasKilled = true;
  lastKillTime = now;
  if (killStreakCounter <= 0) return;

  // These values stay for a counter of 4 or more, that is from the fifth kill of a streak onwards.
  EffectType effect = EffectType::Butcher;
  QuestType quest = QuestType::q_get_n_butchers;
  switch (killStreakCounter) {
    case 1:
      effect = EffectType::DoubleKill;
      quest = QuestType::q_get_n_doublekills;
      break;
    case 2:
      effect = EffectType::TripleKill;
      quest = QuestType::q_get_n_triplekills;
      break;
    case 3:
      effect = EffectType::MegaKill;
      quest = QuestType::q_get_n_megakills;
      break;
    default:
      break;
  }
  MatchServices::ShowStreak(playerName, effect);
  // The streak is shown for every fighter, but the effect, achievement and quest belong to the one
  // that is mine.
  if (isMine()) {
    MatchServices::ShowEffect(effect);
    MatchServices::AchStreak(effect);
    MatchServices::QuestTrigger(quest, 1);
  }
}

void Character::addDeath() {
  ++Deaths;
  if (!onStatsChanged.empty()) onStatsChanged.raise(Kills, Deaths);
}

void Character::SetGameLevel(int level) {
  // Sets the level directly: unlike AddExp it offers no perk choice and raises no experience
  // event, and it raises onLevelUp even if the level is unchanged.
  perksProgress->SetGameLevel(level);
  if (!onLevelUp.empty()) onLevelUp.raise();
  updateMaxHealth();
  updateScale();
  GameCore::SetLevel(viewID, perksProgress->gameLevel);
}

void Character::SetVictory(bool active) {
  isVictory = active;
  if (skin) skin->SetVictory(active);
}

void Character::updateMaxHealth() {
  perksProgress->updateMaxHealth();
  raiseHealthChanged();
}

void Character::updateScale() {
  // The fighter's size does not follow its level: always (1, 1, 1) on the ground.
  t->setLocalScale(glm::vec3(1.0f));
  glm::vec3 p = t->localPosition();
  // Written back only when the height is off, which spares a needless transform change.
  if (p.y != 0.0f) {
    p.y = 0.0f;
    t->setLocalPosition(p);
  }
  if (isMine()) CharCamera::SetScale(1.0f);
  if (skin) skin->SetSpeedFactor(1.0f);
}

}  // namespace volley
