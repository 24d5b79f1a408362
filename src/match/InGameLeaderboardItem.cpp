// InGameLeaderboardItem: filling one row of the in-match leaderboard.
#include "match/InGameLeaderboardItem.h"

#include "core/Utils.h"
#include "platform/engine/Widgets.h"

namespace volley {

namespace {

engine::GameObject* childNamed(const engine::GameObject& obj, const std::string& name) {
  if (name.empty()) return nullptr;
  for (engine::Transform* child : obj.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = childNamed(child->gameObject(), name)) return found;
  }
  return nullptr;
}

engine::Ref<engine::Text> textNamed(const engine::GameObject& obj, const std::string& name) {
  engine::GameObject* child = childNamed(obj, name);
  return child ? child->getComponentRef<engine::Text>() : engine::Ref<engine::Text>{};
}

engine::ObjectRef objectNamed(const engine::GameObject& obj, const std::string& name) {
  engine::GameObject* child = childNamed(obj, name);
  return child ? child->ref() : engine::ObjectRef{};
}

void setText(const engine::Ref<engine::Text>& field, std::string text) {
  if (engine::Text* t = field.get()) t->text = std::move(text);
}

}  // namespace

void InGameLeaderboardItem::awake() {
  const engine::GameObject& obj = gameObject();
  if (!playerNameField) playerNameField = textNamed(obj, playerNameFieldName);
  if (!placeField) placeField = textNamed(obj, placeFieldName);
  if (!scoreField) scoreField = textNamed(obj, scoreFieldName);
  if (!flagImage) flagImage = objectNamed(obj, flagImageName);
  if (!isMeMarker) isMeMarker = objectNamed(obj, isMeMarkerName);
}

std::string InGameLeaderboardItem::ScoreText(int score) {
  // "{0:### ### ### ### ###}": no digit is forced, so 0 shows nothing.
  if (score == 0) return "";
  return Utils::NumberWithSpacec(score);
}

void InGameLeaderboardItem::SetInfo(const std::string& playername, int place, int score, const std::string&,
                                    bool isMe) {
  setText(playerNameField, playername);
  setText(placeField, "#" + std::to_string(place));
  setText(scoreField, ScoreText(score));
  if (engine::GameObject* flag = flagImage.get()) flag->setActive(false);
  if (engine::GameObject* marker = isMeMarker.get()) marker->setActive(isMe);
}

}  // namespace volley
