// WidgetTree: finding widgets by object path, their rectangles on screen, and taps as a finger
// would make them.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace volley::engine {

class GameObject;

// A rectangle in canvas units, origin bottom-left.
struct UIRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct TapResult {
  bool ok = false;
  std::string message;  // what was tapped, or why the tap failed
};

// Every call takes the root of the tree (the UI root, whose rectangle is the whole canvas) and
// the canvas size. Paths are object names joined by '/', each a direct child of the one before,
// relative to the root; inactive objects are found too. Draw order is hierarchy order: a later
// sibling is drawn, and hit, above an earlier one.
class WidgetTree {
 public:
  // The canvas for a screen of that many pixels: Canvas::ReferenceHeight units high, the width
  // following the aspect (1920 × 1080 for 16:9, 1440 × 1080 for 4:3). Sizes below 1 count as 1.
  static glm::vec2 CanvasSize(int screenWidth, int screenHeight);

  static GameObject* Find(GameObject& root, std::string_view path);
  // The path of `obj` below `root` ("" for the root itself, the object's name when it is not
  // below `root`).
  static std::string PathOf(const GameObject& root, const GameObject& obj);

  static UIRect RectOf(const GameObject& obj, glm::vec2 canvasSize);
  // The rectangle of `obj` inside its parent's rectangle `parent` (a walk down the tree lays
  // out each level once instead of calling RectOf per object).
  static UIRect LayoutIn(const UIRect& parent, const GameObject& obj);

  // Drawn: active in the hierarchy, every Canvas on the way up enabled and the opacity of the
  // groups on the way up above zero. `why` (optional) gets the reason when it is not.
  static bool IsShown(const GameObject& obj, std::string* why = nullptr);
  // The product of the CanvasGroup opacities from the object up.
  static float Opacity(const GameObject& obj);
  // Every group on the way up is interactable and blocks raycasts.
  static bool GroupsAllowTaps(const GameObject& obj);

  // The topmost shown tap target (a control, or a graphic that catches taps) under `point`, or
  // null. A panel above a button therefore takes the tap.
  static GameObject* HitTest(GameObject& root, glm::vec2 point, glm::vec2 canvasSize);

  // Taps the button (or toggle) at `path` where a finger would, its centre or else a visible
  // spot near a corner: it fails, changing nothing, when there is no such object, it is no
  // button, it is hidden, not interactable, off the canvas or covered by another target there.
  static TapResult Tap(GameObject& root, std::string_view path, glm::vec2 canvasSize);

  // The shown widgets below `root`, one a line, indented by depth: the name, the widget kinds and
  // the text of a Text in quotes.
  static std::string Dump(const GameObject& root);
};

}  // namespace volley::engine
