// UIAnimation: a screen's animation player; the show animations are timed tweens of scale and
// opacity, other named clips are recorded for the client to play.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace volley {

// One key of a tween: at `time` seconds after the start the object has this uniform scale and its
// fade group this opacity; values are linear between keys and hold after the last.
struct UITweenKey {
  float time;
  float scale;
  float alpha;
};

// The tweens this player runs itself, by clip name: "SimpleShow" fades in over 0.2 s at full
// size; "PopupShow" grows from 0.7 with a small overshoot to 1.06 while fading in, and settles at
// 1 after 0.28 s; the match's "KillStreak" banner, "KillVignette" flash, "CountDownWait" and
// "CountDown" start banner, "DamageShow" numbers, "KillActionShow" feed lines and the
// level-up popup's "LevelUp" bump, and a label's "PanelLevelUp" marker. An unknown name
// gives an empty span.
std::span<const UITweenKey> UITweenKeys(std::string_view clip);
// Whether the clip's object goes inactive when the clip ends (the banners that fade out), so that
// a finished banner neither stays on screen nor costs a draw.
bool UITweenHidesAtEnd(std::string_view clip);

// Drives the object's own transform scale and its CanvasGroup (when it has one). Per frame it only
// advances a time and interpolates: nothing allocates once a clip name has been seen.
class UIAnimation : public engine::Component {
 public:
  // Starts `clip` from its first key. A name that is no tween is only recorded (lastClip,
  // playCount).
  void Play(std::string_view clip);
  // Jumps to the end of a running tween.
  void Finish();
  void Stop() { running_ = false; }

  bool isPlaying() const { return running_; }
  const std::string& lastClip() const { return lastClip_; }
  int64_t playCount() const { return plays_; }
  float elapsed() const { return elapsed_; }

  void update() override;
  // A screen switched off mid-tween comes back from the start of its next Show, not halfway.
  void onDisable() override { running_ = false; }

 private:
  void apply(float t);
  void end();

  std::string lastClip_;
  std::span<const UITweenKey> keys_;
  float elapsed_ = 0.0f;
  bool running_ = false;
  bool hidesAtEnd_ = false;
  int64_t plays_ = 0;
};

}  // namespace volley
