// UIWidgets: finding a screen's own widgets by path below the screen's object.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"

namespace volley {

// The T on the object at `path` below `from` (inactive ones included), or null. A widget below a
// screen lives as long as the screen, so screens keep the pointer.
template <class T>
T* WidgetAt(engine::GameObject& from, std::string_view path) {
  engine::GameObject* obj = engine::WidgetTree::Find(from, path);
  return obj ? obj->getComponent<T>() : nullptr;
}

// Adds `onClick` to the button at `path`; a screen whose layout lacks the button logs it once and
// goes on without it. Gives the button, or null.
inline engine::Button* WireButton(engine::GameObject& from, std::string_view path, std::function<void()> onClick) {
  engine::Button* b = WidgetAt<engine::Button>(from, path);
  if (!b) {
    engine::Log::warning(std::string(from.name()) + ": no button '" + std::string(path) + "'");
    return nullptr;
  }
  b->addListener(std::move(onClick));
  return b;
}

inline void SetText(engine::Text* field, std::string_view text) {
  if (field && field->text != text) field->text.assign(text);
}

inline void SetShown(engine::GameObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->setActive(shown);
}

}  // namespace volley

namespace volley {

// The current language's text for `key`; the key itself while there is no localization service.
std::string Tr(const std::string& key);

}  // namespace volley
