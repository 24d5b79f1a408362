// LobbyProgressMarks: the lobby's count of unlocked achievements.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// On the lobby screen's object. While the lobby shows it keeps "btnAchievements/count", once a
// second and when it appears. The quests and trophy marks are the lobby's own (UILobby), which
// reads them through its queries.
class LobbyProgressMarks : public engine::Component {
 public:
  void onEnable() override;
  void update() override;
  void Refresh();

 private:
  float secondCounter_ = 0.0f;
};

}  // namespace volley
