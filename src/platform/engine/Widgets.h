// Widgets: the canvas primitives screens are built from (texts and buttons); drawn by the client.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace volley::engine {

class Text : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
};

class Button : public Component {
 public:
  bool interactable = true;
  // Runs the click handlers in the order they were added, when interactable.
  void click();
  void addListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void removeAllListeners() { onClick_.clear(); }

 private:
  std::vector<std::function<void()>> onClick_;
};

}  // namespace volley::engine
