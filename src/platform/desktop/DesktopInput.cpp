/*
 * Turns SDL events into two things: touches and named keys passed straight to the engine's input,
 * and local state that the game polls. handle() updates the direction flags, the pad's stick and
 * the one-shot presses; stick() and steer() turn the flags and stick into a direction, and the
 * take functions hand out each press once. Positions depend on setWindowMetrics(), which has to be
 * called again when the window's size changes, or touches land in the wrong place.
 */
#include "platform/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <glm/geometric.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace volley::desktop {

namespace {
// As a share of full deflection: a released stick seldom reports exactly zero, so smaller values
// count as no input.
constexpr float StickDeadZone = 0.25f;
constexpr const char* FireButton = "Fire1";
}  // namespace

DesktopInput::DesktopInput() {
  for (const char* key : {"space", "mouse_left", "pad_a", "pad_rt"}) engine::Input::BindKeyToButton(key, FireButton);
}

// DesktopClient declares its input after its window, so member destruction closes the pad before
// GameWindow's destructor runs.
DesktopInput::~DesktopInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void DesktopInput::setWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // At least 1 on each side, because toScreen() divides by the window's size.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  engine::Input::setScreenSize(pixelWidth_, pixelHeight_);
}

// Scales points to pixels and flips y. With a 1280x720 window on 2560x1440 pixels, the point (100,
// 20) becomes (200, 1400).
glm::vec2 DesktopInput::toScreen(float x, float y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {x * sx, (static_cast<float>(windowHeight_) - y) * sy};
}

void DesktopInput::setKey(const char* name, bool held) { engine::Input::SetKey(name, held); }

bool DesktopInput::handle(const SDL_Event& e) {
  using engine::Input;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events made from touches are swallowed, since the same finger also arrives as a
      // finger event and would otherwise press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down)
        Input::BeginTouch(MouseFinger, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        Input::EndTouch(MouseFinger);
      setKey("mouse_left", down);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Only a drag with the left button held moves the touch; plain hovering has no touch to
      // move.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        Input::MoveTouch(MouseFinger, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    // The folded id lies in 1 … 9, so a finger never takes the mouse's 0: SDL id 12 becomes 1 + 12
    // % 9 = 4.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0 … 1 of the window.
      const int id = FingerBase + static_cast<int>(std::llabs(static_cast<long long>(e.tfinger.fingerId)) % 9);
      // SDL's 0 … 1 position is first scaled to window points, because toScreen() expects points
      // and does the flip.
      const glm::vec2 at =
          toScreen(e.tfinger.x * static_cast<float>(windowWidth_), e.tfinger.y * static_cast<float>(windowHeight_));
      if (e.type == SDL_FINGERDOWN)
        Input::BeginTouch(id, at);
      else if (e.type == SDL_FINGERMOTION)
        Input::MoveTouch(id, at);
      else
        Input::EndTouch(id);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      switch (e.key.keysym.sym) {
        case SDLK_w:
        case SDLK_UP:
          up_ = down;
          setKey(e.key.keysym.sym == SDLK_w ? "w" : "up", down);
          break;
        case SDLK_s:
        case SDLK_DOWN:
          down_ = down;
          setKey(e.key.keysym.sym == SDLK_s ? "s" : "down", down);
          break;
        case SDLK_a:
        case SDLK_LEFT:
          left_ = down;
          setKey(e.key.keysym.sym == SDLK_a ? "a" : "left", down);
          break;
        case SDLK_d:
        case SDLK_RIGHT:
          right_ = down;
          setKey(e.key.keysym.sym == SDLK_d ? "d" : "right", down);
          break;
        case SDLK_SPACE:
          setKey("space", down);
          break;
        case SDLK_ESCAPE:
          setKey("escape", down);
          // SDL repeats key-down while a key is held; only the first one counts, so holding escape
          // goes back a single time.
          if (down && !e.key.repeat) back_ = true;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          setKey("return", down);
          if (down && !e.key.repeat) confirm_ = true;
          break;
        default:
          // Unused keys are reported as not taken, which leaves them to the caller.
          return false;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One pad at a time: while one is open, others that connect are ignored.
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) engine::Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(pad_));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id, whereas on arrival it is a device index, so the open
      // pad's instance id is looked up for the comparison.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // A removed pad sends no more events, so its stick and held keys are released here;
        // otherwise the fighter would keep running or firing.
        padStick_ = glm::vec2(0.0f);
        for (const char* key : {"pad_a", "pad_rt", "pad_b"}) setKey(key, false);
        engine::Log::warning("The game controller was unplugged; the keyboard and mouse still play");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        setKey("pad_a", down);
        if (down) confirm_ = true;
      } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
        setKey("pad_b", down);
        if (down) back_ = true;
      } else if (down) {
        // Presses are kept until takeFocusMove() reads them; a later press on the same axis
        // replaces the earlier one.
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_UP:
            focusY_ = 1;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            focusY_ = -1;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            focusX_ = -1;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            focusX_ = 1;
            break;
          default:
            break;
        }
      }
      return true;
    }
    // The right trigger is an axis too, but becomes a key that is held past half its travel.
    case SDL_CONTROLLERAXISMOTION: {
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        padStick_.x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        padStick_.y = -v;  // the pad's y grows downward
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        setKey("pad_rt", v > 0.5f);
      return true;
    }
    default:
      return false;
  }
}

// The raw direction, without easing or sensitivity. Keys win over the pad; opposite keys cancel
// out and let the pad through.
glm::vec2 DesktopInput::stick() const {
  glm::vec2 keys(static_cast<float>(right_) - static_cast<float>(left_),
                 static_cast<float>(up_) - static_cast<float>(down_));
  // The length test also keeps normalize() from dividing by zero. Two keys give about 0.71 on each
  // axis, so diagonals are no faster.
  if (glm::length(keys) > 0.0f) return glm::normalize(keys);
  const float pad = glm::length(padStick_);
  if (pad < StickDeadZone) return glm::vec2(0.0f);
  // Only shortens: a corner reading of (1, 1) is cut to length 1, while (0.3, 0.4) keeps its
  // length of 0.5.
  return padStick_ / std::max(pad, 1.0f);
}

// Clamping would let NaN through, so a value that is not finite becomes the neutral 0.5 first.
void DesktopInput::setSensitivity(float sens) { sens_ = std::isfinite(sens) ? std::clamp(sens, 0.05f, 1.0f) : 0.5f; }

// Each call moves the eased key direction on by `dt`, so a second call in the same frame would
// turn the fighter faster.
glm::vec2 DesktopInput::steer(float dt) {
  const glm::vec2 keys(static_cast<float>(right_) - static_cast<float>(left_),
                       static_cast<float>(up_) - static_cast<float>(down_));
  const glm::vec2 target = glm::length(keys) > 0.0f ? glm::normalize(keys) : glm::vec2(0.0f);
  // Letting go stops at once: easing is for turning and starting, never for sliding on.
  if (target == glm::vec2(0.0f)) {
    // Clearing it also makes the next key press ease in from standstill, not from the old
    // direction.
    keySteer_ = glm::vec2(0.0f);
  } else {
    // At 0.5 the rate is 22: a frame of 1/60 s closes about 37 % of the gap, and four frames about
    // 84 %.
    const float rate = 4.0f + 36.0f * sens_;  // per second
    // Capped at 1 so that a long frame lands on the target instead of overshooting: 0.1 s at rate
    // 22 would give 2.2.
    const float k = std::clamp(rate * std::max(dt, 0.0f), 0.0f, 1.0f);
    keySteer_ += (target - keySteer_) * k;
    return keySteer_;
  }
  const float pad = glm::length(padStick_);
  if (pad < StickDeadZone) return glm::vec2(0.0f);
  // Past the dead zone the deflection runs 0 … 1 and is shaped by a power: 1 at 0.5, under 1
  // (livelier) above it, over 1 (calmer) below it.
  const float travel = std::clamp((pad - StickDeadZone) / (1.0f - StickDeadZone), 0.0f, 1.0f);
  // A deflection of 0.625 is a travel of 0.5, which stays 0.5 at neutral, rises to about 0.71 at
  // sensitivity 1 and falls to about 0.37 at 0.05.
  const float shaped = std::pow(travel, 1.5f - sens_);
  // The division leaves only the direction; the dead-zone test above has ruled out a zero length.
  return padStick_ / pad * shaped;
}

// Reading clears the press, so one press is acted on once however many frames follow.
bool DesktopInput::takeBack() { return std::exchange(back_, false); }
bool DesktopInput::takeConfirm() { return std::exchange(confirm_, false); }
void DesktopInput::takeFocusMove(int& dx, int& dy) {
  dx = std::exchange(focusX_, 0);
  dy = std::exchange(focusY_, 0);
}

}  // namespace volley::desktop
