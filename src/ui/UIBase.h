// UIBase: the base of every screen and popup: showing, hiding, its show animation and the back key.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace volley::engine {
class RectTransform;
class Canvas;
class CanvasGroup;
}  // namespace volley::engine

namespace volley {

class UIAnimation;

// A screen owns the widgets below its object; the pointers below are to components of its own
// object and live as long as it. Screens live as long as the UI root.
class UIBase : public engine::Component {
 public:
  enum class AnimationType : int32_t {
    Simple = 0,        // plays "SimpleShow"
    Popup = 1,         // plays "PopupShow"
    CanvasEnable = 2,  // switches the screen's canvas instead of the whole object; plays "SimpleShow"
  };

  bool instaShow = false;   // show at once, without an animation
  bool hideOnStart = true;  // hidden when first set up
  engine::Event<> onShow;   // after showing
  engine::Event<> onHide;   // after hiding
  bool Active = false;      // counts as shown
  engine::RectTransform* rt = nullptr;
  UIAnimation* anim = nullptr;
  engine::Canvas* cnv = nullptr;
  engine::CanvasGroup* cnvGroup = nullptr;
  bool inited = false;
  AnimationType animType = AnimationType::Simple;

  // One-time wiring of the screen's buttons (UICore::InitUIs calls it once for every screen).
  virtual void Init() {}
  // Does nothing while Active; otherwise switches the screen on, sets Active, shows it at once
  // (instaShow) or plays its show animation, and raises onShow. Screens fill themselves first.
  virtual void Show();
  // Does nothing unless Active; otherwise switches the screen off, clears Active, raises onHide.
  virtual void Hide();
  // True when the screen consumed the back key itself. By default: while the chest screen is
  // open, so the back key does not leave a state from under an open chest.
  virtual bool BackAction();
  void SetActive(bool active) { active ? Show() : Hide(); }

  // First use: stretches the rectangle over the parent, finds (or adds) the fade group, canvas
  // and animation player, and hides the screen when hideOnStart. Runs at creation, or before the
  // first Show or Hide when that comes earlier.
  void init();

  void awake() override;
  void onDisable() override;

  // The show animation of an animation type.
  static std::string_view ShowClip(AnimationType type);
};

}  // namespace volley
