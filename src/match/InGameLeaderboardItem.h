// InGameLeaderboardItem: one row of the in-match leaderboard: name, place, score, "is me" marker.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Text;
}

namespace volley {

// The row's pieces are objects of the row named in its settings (resolved at awake among the
// row's children); any may be absent. The row is shown and hidden through its group opacity: the
// row's own CanvasGroup when it has one (awake takes its opacity as the starting one).
class InGameLeaderboardItem : public engine::Component {
 public:
  // Scene settings: object names.
  std::string playerNameFieldName = "Name", placeFieldName = "Place", scoreFieldName = "Score";
  std::string flagImageName = "Flag", isMeMarkerName = "IsMe";

  engine::Ref<engine::Text> playerNameField, placeField, scoreField;
  engine::ObjectRef flagImage, isMeMarker;
  float groupAlpha = 1.0f;  // the row's opacity: 1 shown, 0 hidden

  // The country code is not shown: the flag stays hidden.
  void SetInfo(const std::string& playername, int place, int score, const std::string& countryCode, bool isMe);
  void Show() { setAlpha(1.0f); }
  void Hide() { setAlpha(0.0f); }
  bool IsShown() const { return groupAlpha > 0.0f; }

  // Digits in groups of three separated by spaces; a score of 0 shows no digits.
  static std::string ScoreText(int score);

  void awake() override;

 private:
  void setAlpha(float alpha);
};

}  // namespace volley
