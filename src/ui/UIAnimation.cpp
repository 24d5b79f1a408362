// UIAnimation: the show tweens.
#include "ui/UIAnimation.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"

namespace volley {

namespace {

constexpr std::array<UITweenKey, 2> SimpleShowKeys = {{{0.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 1.0f}}};
constexpr std::array<UITweenKey, 3> PopupShowKeys = {{{0.0f, 0.7f, 0.0f}, {0.18f, 1.06f, 1.0f}, {0.28f, 1.0f, 1.0f}}};

}  // namespace

std::span<const UITweenKey> UITweenKeys(std::string_view clip) {
  if (clip == "SimpleShow") return SimpleShowKeys;
  if (clip == "PopupShow") return PopupShowKeys;
  return {};
}

void UIAnimation::Play(std::string_view clip) {
  if (lastClip_ != clip) lastClip_.assign(clip);
  ++plays_;
  keys_ = UITweenKeys(clip);
  elapsed_ = 0.0f;
  running_ = !keys_.empty();
  if (running_) apply(0.0f);
}

void UIAnimation::Finish() {
  if (!running_) return;
  running_ = false;
  apply(keys_.back().time);
}

void UIAnimation::update() {
  if (!running_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= keys_.back().time) {
    running_ = false;
    apply(keys_.back().time);
    return;
  }
  apply(elapsed_);
}

void UIAnimation::apply(float t) {
  UITweenKey now = keys_.back();
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (t > keys_[i].time) continue;
    const UITweenKey& a = keys_[i - 1];
    const UITweenKey& b = keys_[i];
    const float span = b.time - a.time;
    const float k = span > 0.0f ? (t - a.time) / span : 1.0f;
    now = {t, a.scale + (b.scale - a.scale) * k, a.alpha + (b.alpha - a.alpha) * k};
    break;
  }
  transform().setLocalScale({now.scale, now.scale, 1.0f});
  if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->alpha = now.alpha;
}

}  // namespace volley
