// Input: the engine's touch, virtual-button and key state, fed by the client and read by the game.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace volley::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the current frame sees it. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // pixels moved since the previous frame; 0 on Began
  TouchPhase phase = TouchPhase::Canceled;
};

// Static, main thread only. The client (or a test) feeds raw events at any time between frames;
// the engine calls NewFrame() at the start of every frame, and only then do touches, phases and
// deltas change, so every reader within one frame sees the same picture:
//   - a touch begun since the last frame shows Began (delta 0);
//   - a held touch shows Moved when its position changed since the last frame, else Stationary;
//   - a touch ended (or cancelled) since the last frame shows Ended (Canceled) for one frame with
//     its last movement, and is gone on the frame after. A tap that begins and ends between two
//     frames shows Began on one frame and Ended on the next, so it is never lost.
// Touches keep the order in which they began. At most MaxTouches fingers are tracked; further
// fingers are ignored until one lifts. Nothing here allocates per frame.
class Input {
 public:
  static constexpr int MaxTouches = 10;

  // --- screen, in pixels (default 1920 × 1080); sizes below 1 are refused
  static int screenWidth();
  static int screenHeight();
  static void setScreenSize(int width, int height);

  // --- touches of the current frame
  static int touchCount();
  // The i-th touch in begin order; out of range gives a default touch (fingerId -1, Canceled).
  static Touch GetTouch(int index);

  // --- feed (client side). Each returns false, and changes nothing, when the call does not fit:
  // a begin with the array full, a move or end of a finger that is not down.
  // Beginning a finger that is already down moves it instead.
  static bool BeginTouch(int fingerId, glm::vec2 position);
  static bool MoveTouch(int fingerId, glm::vec2 position);
  static bool EndTouch(int fingerId);
  static bool CancelTouch(int fingerId);

  // --- virtual buttons ("Fire1") and keys ("space", "w", …), held state by name. A button is held
  // while any of its presses holds it: the on-screen button and the keyboard may both press
  // "Fire1", and it is released when the last of them lets go. Unknown names read as not held.
  // Names are case-sensitive. New names allocate once; known ones never do.
  static void SetVirtualButton(std::string_view name, bool held);
  // Makes the name known, not held, so that its first press allocates nothing (a player pressed
  // by a program that first fires in the middle of a match).
  static void AddVirtualButton(std::string_view name);
  static bool GetButton(std::string_view name);
  static void SetKey(std::string_view name, bool held);
  static bool GetKey(std::string_view name);
  // The keyboard's press of a virtual button: SetKey(key, …) also presses `button` while held.
  static void BindKeyToButton(std::string_view key, std::string_view button);

  // --- engine side
  // Advances touches by one frame. Called by Engine::runFrame first thing in every frame.
  static void NewFrame();
  // Back to the start state: no touches, buttons, keys or bindings, a 1920 × 1080 screen (tests).
  static void Reset();
};

}  // namespace volley::engine
