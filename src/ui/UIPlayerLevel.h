// UIPlayerLevel: the lobby's level badge: the player's name (editable), level and experience.
#pragma once

#include <string>

#include "ui/UIBase.h"

namespace volley::engine {
class Image;
class InputField;
class Text;
}  // namespace volley::engine

namespace volley {

// Children "badge/name" (an input field with its text), "badge/level", "badge/exp" and
// "badge/expBar". Refreshes on every profile change and language change.
class UIPlayerLevel : public UIBase {
 public:
  static constexpr size_t MinNameLength = 3;  // characters
  static constexpr float ReferenceWidth = 1050.0f;

  engine::InputField* nameField = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* expText = nullptr;
  engine::Image* expBar = nullptr;

  UIPlayerLevel() { instaShow = true; }

  void Init() override;
  void Show() override;
  void Refresh();
  // An empty name or one shorter than 3 characters puts the old name back; a different one is
  // stored in the profile and published.
  void OnNameEdited(const std::string& name);

  void onDestroy() override;

 private:
  void onProfileChanged() { Refresh(); }
  void onLanguageChanged() {
    shownLevel_ = -1;  // the level's format text is the language's own
    Refresh();
  }
  const void* subscribedPlayer_ = nullptr;  // compared only
  const void* subscribedLocalization_ = nullptr;
  // What the texts show now: the profile changes on every throw and hit of a match, and the
  // texts are formatted again only when a figure they show moved.
  int shownLevel_ = -1;
  int shownExp_ = -1;
  int shownNeed_ = -1;
  std::string levelBuffer_;
  std::string expBuffer_;
};

}  // namespace volley
