// LobbyProgressMarks: the lobby's marks of the progress systems: quests, trophy road, achievements.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// On the lobby screen's object. While the lobby shows it keeps, once a second and when it
// appears, "btnQuests/attentionQuests" on QuestsManager::HasActions, "btnTrophy/trophyAttention" on
// UITrophyRoad::HasNotTakenRewards and "btnAchievements/count" on the unlocked achievements; each
// appearance also lets the achievements write what gathered (AchManager::LoadAchProgress).
class LobbyProgressMarks : public engine::Component {
 public:
  void onEnable() override;
  void update() override;
  void Refresh();

 private:
  float secondCounter_ = 0.0f;
};

}  // namespace volley
