// DesktopInput: SDL's mouse, keyboard, game controller and finger events fed to the engine's input.
#pragma once

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace volley::desktop {

// Mouse and fingers become the engine's touches (so every on-screen control works as on a
// phone); keys and pad buttons become the engine's keys, "space", the left mouse button, pad A
// and the right trigger holding the virtual button "Fire1". WASD, the arrows and the left stick
// add up to `stick()`, which the game writes to its move axis.
class DesktopInput {
 public:
  static constexpr int MouseFinger = 0;
  static constexpr int FingerBase = 1;  // SDL finger ids map to FingerBase + (id mod 9)

  DesktopInput();
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // The window's size in points and its framebuffer in pixels, for mapping event positions.
  void setWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Takes the event when it is input; false for the others.
  bool handle(const SDL_Event& event);

  // A position in window points (origin top-left) as engine pixels (origin bottom-left).
  glm::vec2 screenPosition(float x, float y) const { return toScreen(x, y); }

  // Wanted direction from the keyboard and the pad's left stick: x right, y up, length ≤ 1.
  glm::vec2 stick() const;
  // The steering this frame, shaped by the "SENS" setting (0.05 … 1; 0.5 is neutral): keys ease
  // toward their direction faster the higher it is (at 0.5 most of the way in 1/15 s), and the pad's
  // stick answers a small deflection more strongly (linear at 0.5). Call once a frame.
  glm::vec2 steer(float dt);
  void setSensitivity(float sens);
  // Escape, or pad B, was pressed since the last call (the back key); likewise Enter / pad A.
  bool takeBack();
  bool takeConfirm();
  // The d-pad's presses since the last call, as a step (x right, y up); 0, 0 for none.
  void takeFocusMove(int& dx, int& dy);

 private:
  glm::vec2 toScreen(float x, float y) const;  // window points, origin top-left → engine pixels
  void setKey(const char* name, bool held);

  int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  glm::vec2 padStick_{0.0f};
  glm::vec2 keySteer_{0.0f};  // the eased keyboard direction
  float sens_ = 0.5f;
  bool back_ = false, confirm_ = false;
  int focusX_ = 0, focusY_ = 0;
  _SDL_GameController* pad_ = nullptr;
};

}  // namespace volley::desktop
