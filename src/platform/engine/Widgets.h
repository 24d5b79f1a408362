// Widgets: the canvas primitives screens are built from, as retained state the client draws.
#pragma once

// Index
//   layout        RectTransform (anchors and offsets in canvas units), Canvas, CanvasGroup
//   graphics      Image (sprite, colour, fill), Text
//   controls      Button, Toggle, Slider, ScrollRect, InputField
//
// Every widget is a component on an engine object and keeps only state: the game writes texts,
// fills, colours and visibility, the desktop client reads them each frame and feeds clicks back
// through the same calls a test makes (Button::click, Toggle::setIsOn, …). Finding widgets by
// object path and tapping them as a finger would is WidgetTree's job.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace volley::engine {

// --- layout

// A rectangle laid out inside its parent's rectangle: the anchors are fractions of the parent
// (0 … 1, origin bottom-left), the offsets canvas units added to the anchored corners. An object
// without a RectTransform takes its parent's rectangle. The transform's local x/y scale scales
// the rectangle about its pivot (show animations tween it).
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.0f, 0.0f};
  glm::vec2 anchorMax{1.0f, 1.0f};
  glm::vec2 offsetMin{0.0f, 0.0f};
  glm::vec2 offsetMax{0.0f, 0.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  // Fills the parent: both anchors at its corners, both offsets zero.
  void stretch();
};

// The root of a drawn tree. Disabling the component hides everything below it without touching
// the objects' active flags (screens of the CanvasEnable kind switch this instead).
class Canvas : public Component {
 public:
  // Canvas units are pixels of a screen this many units high; the width follows the aspect.
  static constexpr float ReferenceHeight = 1080.0f;
  int sortingOrder = 0;  // higher draws later, above lower
};

// Opacity and interactivity of a whole subtree, multiplied down through nested groups.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // 0 … 1
  bool interactable = true;    // false: every control below refuses taps
  bool blocksRaycasts = true;  // false: taps pass through this subtree
};

// --- graphics

class Image : public Component {
 public:
  std::string sprite;  // a name the client resolves to procedural art; empty: a plain panel
  glm::vec4 color{1.0f};
  float fillAmount = 1.0f;    // 0 … 1 of the image drawn (bars, gauges); clamped by setFill
  bool raycastTarget = true;  // catches taps, so a panel stops taps to what lies below it

  void setFill(float amount);
};

class Text : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 36.0f;  // canvas units
  bool raycastTarget = false;
};

// --- controls

class Button : public Component {
 public:
  bool interactable = true;
  // Runs the click handlers in the order they were added, when interactable.
  void click();
  void addListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void removeAllListeners() { onClick_.clear(); }
  size_t listenerCount() const { return onClick_.size(); }

 private:
  std::vector<std::function<void()>> onClick_;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  bool isOn() const { return isOn_; }
  // Changes the value and runs the handlers when it changed.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A tap: flips the value, when interactable.
  void click();
  void addListener(std::function<void(bool)> handler) { onValueChanged_.push_back(std::move(handler)); }

 private:
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> onValueChanged_;
};

class Slider : public Component {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value() const { return value_; }
  // Clamps into [minValue, maxValue] and runs the handlers when the value changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 … 1 across the range (0 when the range is empty).
  float normalizedValue() const;
  void addListener(std::function<void(float)> handler) { onValueChanged_.push_back(std::move(handler)); }

 private:
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> onValueChanged_;
};

// A scrolled list: the positions are 0 … 1 across the content (0 = left / bottom).
class ScrollRect : public Component {
 public:
  bool horizontal = true;
  bool vertical = true;
  float horizontalNormalizedPosition() const { return horizontal_; }
  float verticalNormalizedPosition() const { return vertical_; }
  void setHorizontalNormalizedPosition(float p);  // clamped to 0 … 1
  void setVerticalNormalizedPosition(float p);

 private:
  float horizontal_ = 0.0f;
  float vertical_ = 1.0f;  // a vertical list starts at its top
};

// A one-line text entry. The client types into `text`; ending the edit runs the handlers.
class InputField : public Component {
 public:
  bool interactable = true;
  std::string text;
  int characterLimit = 0;  // 0: no limit (in bytes of UTF-8)
  void endEdit(std::string edited);
  void addEndEditListener(std::function<void(const std::string&)> handler) { onEndEdit_.push_back(std::move(handler)); }

 private:
  std::vector<std::function<void(const std::string&)>> onEndEdit_;
};

}  // namespace volley::engine
