// InGameLeaderboardItem: filling one row of the in-match leaderboard.
#include "match/InGameLeaderboardItem.h"

#include <cstdio>
#include <string_view>

#include "core/Utils.h"
#include "platform/engine/Widgets.h"

namespace volley {

namespace {

// Searches depth first: a child is tested before its own descendants, and its whole subtree before
// the next sibling, so of two objects with the same name the first in that order wins. The
// starting object itself is not tested. An empty name finds nothing instead of matching an unnamed
// object.
engine::GameObject* childNamed(const engine::GameObject& obj, const std::string& name) {
  if (name.empty()) return nullptr;
  for (engine::Transform* child : obj.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = childNamed(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// An absent object gives an empty reference, which setText skips, so a row may lack this piece.
engine::Ref<engine::Text> textNamed(const engine::GameObject& obj, const std::string& name) {
  engine::GameObject* child = childNamed(obj, name);
  return child ? child->getComponentRef<engine::Text>() : engine::Ref<engine::Text>{};
}

engine::ObjectRef objectNamed(const engine::GameObject& obj, const std::string& name) {
  engine::GameObject* child = childNamed(obj, name);
  return child ? child->ref() : engine::ObjectRef{};
}

// Into the text's own storage, and only when it differs: the table refreshes every second in a
// match, and a steady frame allocates nothing.
void setText(const engine::Ref<engine::Text>& field, std::string_view text) {
  // The reference is looked up at every write, so a text object that is gone is passed over.
  if (engine::Text* t = field.get(); t && t->text != text) t->text.assign(text);
}

}  // namespace

// A piece already assigned from code is kept; the name search only fills the empty ones. Without a
// CanvasGroup on the row, groupAlpha stays at its current value.
void InGameLeaderboardItem::awake() {
  const engine::GameObject& obj = gameObject();
  if (!playerNameField) playerNameField = textNamed(obj, playerNameFieldName);
  if (!placeField) placeField = textNamed(obj, placeFieldName);
  if (!scoreField) scoreField = textNamed(obj, scoreFieldName);
  if (!flagImage) flagImage = objectNamed(obj, flagImageName);
  if (!isMeMarker) isMeMarker = objectNamed(obj, isMeMarkerName);
  if (const auto* group = obj.getComponent<engine::CanvasGroup>()) groupAlpha = group->alpha;
}

// The value is recorded even when the row has no CanvasGroup, so IsShown still follows Show and
// Hide.
void InGameLeaderboardItem::setAlpha(float alpha) {
  groupAlpha = alpha;
  if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

std::string InGameLeaderboardItem::ScoreText(int score) {
  // "{0:### ### ### ### ###}": no digit is forced, so 0 shows nothing.
  if (score == 0) return "";
  return Utils::NumberWithSpacec(score);
}

// The row is rewritten whole at each refresh, since another fighter may have taken this place.
void InGameLeaderboardItem::SetInfo(const std::string& playername, int place, int score, const std::string&,
                                    bool isMe) {
  setText(playerNameField, playername);
  // The longest int takes 11 characters with its sign; with '#' and the terminator that is 13, so
  // 16 is enough.
  char placeText[16];
  std::snprintf(placeText, sizeof placeText, "#%d", place);
  setText(placeField, placeText);
  setText(scoreField, ScoreText(score));
  if (engine::GameObject* flag = flagImage.get()) flag->setActive(false);
  if (engine::GameObject* marker = isMeMarker.get()) marker->setActive(isMe);
}

}  // namespace volley
