// WidgetRenderer: draws the engine's widget tree over the scene and lets the pointer use it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/InterfaceFonts.h"
#include "platform/desktop/SpritePainter.h"
#include "platform/engine/WidgetTree.h"

struct ImDrawList;
struct ImGuiContext;

namespace volley::engine {
class GameObject;
}

namespace volley::desktop {

// A modal page over everything (an advertisement's countdown, the offer wall, the consent
// question): a title, a body, an optional big line (the countdown) and a column of buttons. While
// one is shown every press is its own.
struct OverlayButton {
  std::string label;
  std::function<void()> press;
};
struct Overlay {
  std::string title, body, big;
  std::vector<OverlayButton> buttons;
};

// Each frame walks the shown widgets in hierarchy order and emits them to one Dear ImGui draw
// list: rounded panels with an outline and a drop shadow, fill amounts, toggles, sliders, text
// fields and texts, each faded by its canvas groups, laid out by the tree's anchors on a canvas
// 1080 units high scaled to the framebuffer. Pointer positions are framebuffer pixels with the
// origin bottom-left (the engine's touch coordinates). A press on a control is the interface's:
// the button shows pressed while held and clicks when released over it, as a finger's tap would;
// a press anywhere else is left to the engine's touches (the stick and the fire button).
class WidgetRenderer {
 public:
  WidgetRenderer();
  ~WidgetRenderer();
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;

  // Needs the current OpenGL 3.3 context. False with the reason when ImGui's renderer cannot
  // start; font problems only fill `warnings`.
  bool init(std::string& error, std::string& warnings);
  void shutdown();

  // Draws `root`'s tree (null: nothing) over what the framebuffer of w × h pixels holds.
  void draw(engine::GameObject* root, int width, int height);
  double cpuMilliseconds() const { return cpuMs_; }

  // True when the interface takes the press (a control is under it); then the matching move
  // and release belong to it too.
  bool pointerDown(engine::GameObject* root, glm::vec2 pixel);
  bool pointerMove(engine::GameObject* root, glm::vec2 pixel);
  bool pointerUp(engine::GameObject* root, glm::vec2 pixel);
  // The mouse moved with no button held: the control under it shows lit.
  void hover(engine::GameObject* root, glm::vec2 pixel);
  bool capturing() const { return pressed_ != nullptr || dragging_; }

  // Text typing goes to the text field being edited, if any.
  bool editing() const { return !editPath_.empty(); }
  void typeText(engine::GameObject* root, std::string_view utf8);
  void backspace(engine::GameObject* root);
  // Ends the edit (Enter, a click elsewhere): the field's end-edit handlers run.
  void endEdit(engine::GameObject* root);

  void setCanvasPixels(int width, int height);

  // The pictures images name; start-up registers the weapons' and skins' models with it.
  SpritePainter& pictures() { return pictures_; }

  // The pad's focus: the d-pad moves it to the nearest usable button in its direction (x right,
  // y up), A presses the focused one. The focused button shows a bright ring.
  void moveFocus(engine::GameObject* root, int dx, int dy);
  // Taps the focused control as a finger would; false when none is focused or it is gone.
  bool activateFocus(engine::GameObject* root);
  bool hasFocus() const { return !focusPath_.empty(); }

  // The overlay drawn over the tree from the next frame on (null: none); the caller keeps it.
  void setOverlay(const Overlay* overlay) { overlay_ = overlay; }
  bool overlayShown() const { return overlay_ != nullptr; }
  // A press and its release on the overlay: a release over the pressed button runs it.
  void overlayPointerDown(glm::vec2 pixel);
  void overlayPointerUp(glm::vec2 pixel);

 private:
  struct Walk;
  void drawObject(Walk& w, const engine::GameObject& obj, const engine::UIRect& parent, float alpha);
  void drawImage(Walk& w, const engine::GameObject& obj, const engine::UIRect& r, float alpha);
  void drawText(Walk& w, std::string_view text, glm::vec4 color, float size, const engine::UIRect& r, bool left);
  void drawOverlay(Walk& w);
  int overlayButtonAt(glm::vec2 pixel) const;
  engine::GameObject* controlAt(engine::GameObject* root, glm::vec2 pixel);
  glm::vec2 toCanvas(glm::vec2 pixel) const;

  ImGuiContext* context_ = nullptr;
  bool backend_ = false;
  InterfaceFonts fonts_;
  SpritePainter pictures_;
  int width_ = 1, height_ = 1;
  double cpuMs_ = 0.0;
  // The pressed control, compared by address only: it is looked up again (and so known to be
  // alive) before it is clicked.
  const engine::GameObject* pressed_ = nullptr;
  bool pressedInside_ = false;
  const engine::GameObject* hovered_ = nullptr;  // compared only, like pressed_
  bool dragging_ = false;                        // a slider follows the pointer
  std::string dragPath_;                         // the slider's path below the root, looked up on each move
  std::string editPath_;                         // the text field being edited
  const engine::GameObject* editing_ = nullptr;  // this frame's edited field (compared only)
  const Overlay* overlay_ = nullptr;
  struct Control {
    const engine::GameObject* obj;
    engine::UIRect rect;
  };
  std::vector<Control> controls_;                // the usable buttons of the last frame, in drawing order
  std::string focusPath_;                        // the pad's focused control below the root
  const engine::GameObject* focused_ = nullptr;  // this frame's focused control (compared only)
  std::vector<glm::vec4> overlayRects_;  // the overlay's buttons as last drawn: min x, y, max x, y (ImGui pixels)
  int overlayPressed_ = -1;
};

}  // namespace volley::desktop
