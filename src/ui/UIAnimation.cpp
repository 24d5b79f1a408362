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
// The match's banners pop in, stay to be read and fade; the kill vignette is a short red flash.
constexpr std::array<UITweenKey, 5> KillStreakKeys = {
    {{0.0f, 0.6f, 0.0f}, {0.12f, 1.15f, 1.0f}, {0.22f, 1.0f, 1.0f}, {1.4f, 1.0f, 1.0f}, {1.8f, 1.0f, 0.0f}}};
constexpr std::array<UITweenKey, 3> KillVignetteKeys = {{{0.0f, 1.0f, 0.0f}, {0.08f, 1.0f, 1.0f}, {0.6f, 1.0f, 0.0f}}};
// The battle royale's start: nothing while the fighters wait, then "Fight!" in big letters.
constexpr std::array<UITweenKey, 1> CountDownWaitKeys = {{{0.0f, 1.0f, 0.0f}}};
constexpr std::array<UITweenKey, 5> CountDownKeys = {
    {{0.0f, 1.6f, 0.0f}, {0.15f, 0.95f, 1.0f}, {0.25f, 1.0f, 1.0f}, {1.1f, 1.0f, 1.0f}, {1.5f, 1.25f, 0.0f}}};
// A damage number pops and fades toward the end of its two seconds.
constexpr std::array<UITweenKey, 5> DamageShowKeys = {
    {{0.0f, 0.5f, 1.0f}, {0.1f, 1.25f, 1.0f}, {0.25f, 1.0f, 1.0f}, {1.5f, 1.0f, 1.0f}, {2.0f, 0.9f, 0.0f}}};
// A level gained: the level-up popup gives a short bump at full opacity, in the style of its show.
constexpr std::array<UITweenKey, 3> BumpKeys = {{{0.0f, 1.0f, 1.0f}, {0.1f, 1.08f, 1.0f}, {0.3f, 1.0f, 1.0f}}};

struct Clip {
  std::string_view name;
  std::span<const UITweenKey> keys;
  bool hidesAtEnd;
};
// "Level up!" over a fighter's label rises a little, holds and fades.
constexpr std::array<UITweenKey, 5> PanelLevelUpKeys = {
    {{0.0f, 0.6f, 0.0f}, {0.12f, 1.2f, 1.0f}, {0.25f, 1.0f, 1.0f}, {1.2f, 1.0f, 1.0f}, {1.6f, 1.0f, 0.0f}}};
// A kill-feed line fades in and, before its five seconds are up, out.
constexpr std::array<UITweenKey, 4> KillActionShowKeys = {
    {{0.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 1.0f}, {4.6f, 1.0f, 1.0f}, {5.0f, 1.0f, 0.0f}}};

constexpr std::array<Clip, 10> Clips = {{
    {"SimpleShow", SimpleShowKeys, false},
    {"PopupShow", PopupShowKeys, false},
    {"KillStreak", KillStreakKeys, true},
    {"KillVignette", KillVignetteKeys, true},
    {"CountDownWait", CountDownWaitKeys, false},
    {"CountDown", CountDownKeys, true},
    {"DamageShow", DamageShowKeys, false},
    {"LevelUp", BumpKeys, false},
    {"PanelLevelUp", PanelLevelUpKeys, true},
    {"KillActionShow", KillActionShowKeys, false},
}};

const Clip* findClip(std::string_view name) {
  for (const Clip& c : Clips)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

std::span<const UITweenKey> UITweenKeys(std::string_view clip) {
  const Clip* c = findClip(clip);
  return c ? c->keys : std::span<const UITweenKey>{};
}

bool UITweenHidesAtEnd(std::string_view clip) {
  const Clip* c = findClip(clip);
  return c && c->hidesAtEnd;
}

void UIAnimation::Play(std::string_view clip) {
  if (lastClip_ != clip) lastClip_.assign(clip);
  ++plays_;
  keys_ = UITweenKeys(clip);
  hidesAtEnd_ = UITweenHidesAtEnd(clip);
  elapsed_ = 0.0f;
  running_ = !keys_.empty();
  if (running_) apply(0.0f);
}

void UIAnimation::Finish() {
  if (!running_) return;
  end();
}

void UIAnimation::end() {
  running_ = false;
  apply(keys_.back().time);
  if (hidesAtEnd_) gameObject().setActive(false);
}

void UIAnimation::update() {
  if (!running_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= keys_.back().time) {
    end();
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
