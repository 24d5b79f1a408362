// Widgets: value changes and click handlers.
#include "platform/engine/Widgets.h"

#include <algorithm>

namespace volley::engine {

namespace {

// A handler may add or remove handlers; one notification runs the list as it was.
template <class List, class... Args>
void notify(const List& list, const Args&... args) {
  const List handlers = list;
  for (const auto& h : handlers)
    if (h) h(args...);
}

}  // namespace

void RectTransform::stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  offsetMin = {0.0f, 0.0f};
  offsetMax = {0.0f, 0.0f};
}

void Image::setFill(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Button::click() {
  if (!interactable) return;
  notify(onClick_);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  notify(onValueChanged_, on);
}

void Toggle::click() {
  if (interactable) setIsOn(!isOn_);
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  if (value_ != before) notify(onValueChanged_, value_);
}

void Slider::setValueWithoutNotify(float v) {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value_ = v != v ? lo : std::clamp(v, lo, hi);  // NaN falls to the bottom of the range
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range == 0.0f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void ScrollRect::setHorizontalNormalizedPosition(float p) { horizontal_ = p != p ? 0.0f : std::clamp(p, 0.0f, 1.0f); }
void ScrollRect::setVerticalNormalizedPosition(float p) { vertical_ = p != p ? 0.0f : std::clamp(p, 0.0f, 1.0f); }

void InputField::endEdit(std::string edited) {
  if (!interactable) return;
  if (characterLimit > 0 && edited.size() > static_cast<size_t>(characterLimit)) {
    size_t cut = static_cast<size_t>(characterLimit);
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xC0) == 0x80) --cut;
    edited.resize(cut);
  }
  text = std::move(edited);
  notify(onEndEdit_, text);
}

}  // namespace volley::engine
