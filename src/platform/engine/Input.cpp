// Input: touch bookkeeping per frame, virtual buttons and keys.
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace volley::engine {

namespace {

constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;

// A finger as fed, between frames.
struct RawTouch {
  int id = -1;
  glm::vec2 position{0.0f};
  glm::vec2 framePosition{0.0f};  // where the previous frame saw it
  bool fresh = false;             // begun, not yet shown as Began
  bool ended = false;             // lifted (or cancelled), not yet shown as Ended
  bool canceled = false;
  bool shownEnded = false;  // shown as Ended this frame; gone on the next
};

struct State {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::array<RawTouch, Input::MaxTouches> raw{};
  int rawCount = 0;
  std::array<Touch, Input::MaxTouches> frame{};
  int frameCount = 0;
  std::map<std::string, bool, std::less<>> buttons;  // held by the virtual (on-screen) press
  std::map<std::string, bool, std::less<>> keys;
  std::vector<std::pair<std::string, std::string>> bindings;  // key → button
};

State& state() {
  static State s;
  return s;
}

bool finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The finger that is down (not lifted) with this id, or null.
RawTouch* liveTouch(int id) {
  State& s = state();
  for (size_t i = 0; i < static_cast<size_t>(s.rawCount); ++i)
    if (s.raw[i].id == id && !s.raw[i].ended) return &s.raw[i];
  return nullptr;
}

bool lookup(const std::map<std::string, bool, std::less<>>& m, std::string_view name) {
  auto it = m.find(name);
  return it != m.end() && it->second;
}

void store(std::map<std::string, bool, std::less<>>& m, std::string_view name, bool held) {
  auto it = m.find(name);
  if (it != m.end()) {
    it->second = held;
    return;
  }
  if (held) m.emplace(std::string(name), true);  // a release of an unknown name changes nothing
}

}  // namespace

int Input::screenWidth() { return state().width; }
int Input::screenHeight() { return state().height; }

void Input::setScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  state().width = width;
  state().height = height;
}

int Input::touchCount() { return state().frameCount; }

Touch Input::GetTouch(int index) {
  const State& s = state();
  if (index < 0 || index >= s.frameCount) return Touch{};
  return s.frame[static_cast<size_t>(index)];
}

bool Input::BeginTouch(int fingerId, glm::vec2 position) {
  if (!finite(position)) return false;
  if (RawTouch* t = liveTouch(fingerId)) {
    t->position = position;
    return true;
  }
  State& s = state();
  if (s.rawCount >= MaxTouches) return false;
  RawTouch& t = s.raw[static_cast<size_t>(s.rawCount++)];
  t = RawTouch{};
  t.id = fingerId;
  t.position = position;
  t.framePosition = position;
  t.fresh = true;
  return true;
}

bool Input::MoveTouch(int fingerId, glm::vec2 position) {
  if (!finite(position)) return false;
  RawTouch* t = liveTouch(fingerId);
  if (!t) return false;
  t->position = position;
  return true;
}

bool Input::EndTouch(int fingerId) {
  RawTouch* t = liveTouch(fingerId);
  if (!t) return false;
  t->ended = true;
  return true;
}

bool Input::CancelTouch(int fingerId) {
  RawTouch* t = liveTouch(fingerId);
  if (!t) return false;
  t->ended = true;
  t->canceled = true;
  return true;
}

void Input::NewFrame() {
  State& s = state();
  // Fingers shown as Ended last frame leave; the rest keep their begin order.
  int kept = 0;
  for (int i = 0; i < s.rawCount; ++i)
    if (!s.raw[static_cast<size_t>(i)].shownEnded) s.raw[static_cast<size_t>(kept++)] = s.raw[static_cast<size_t>(i)];
  s.rawCount = kept;

  s.frameCount = 0;
  for (int i = 0; i < s.rawCount; ++i) {
    RawTouch& r = s.raw[static_cast<size_t>(i)];
    Touch& out = s.frame[static_cast<size_t>(s.frameCount++)];
    out.fingerId = r.id;
    out.position = r.position;
    if (r.fresh) {
      // An end fed in the same gap waits for the next frame.
      r.fresh = false;
      out.deltaPosition = glm::vec2(0.0f);
      out.phase = TouchPhase::Began;
    } else if (r.ended) {
      out.deltaPosition = r.position - r.framePosition;
      out.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      r.shownEnded = true;
    } else {
      out.deltaPosition = r.position - r.framePosition;
      out.phase =
          (out.deltaPosition.x != 0.0f || out.deltaPosition.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    r.framePosition = r.position;
  }
}

void Input::SetVirtualButton(std::string_view name, bool held) { store(state().buttons, name, held); }

void Input::AddVirtualButton(std::string_view name) {
  auto& buttons = state().buttons;
  if (buttons.find(name) == buttons.end()) buttons.emplace(std::string(name), false);
}

bool Input::GetButton(std::string_view name) {
  const State& s = state();
  if (lookup(s.buttons, name)) return true;
  for (const auto& [key, button] : s.bindings)
    if (button == name && lookup(s.keys, key)) return true;
  return false;
}

void Input::SetKey(std::string_view name, bool held) { store(state().keys, name, held); }

bool Input::GetKey(std::string_view name) { return lookup(state().keys, name); }

void Input::BindKeyToButton(std::string_view key, std::string_view button) {
  State& s = state();
  for (const auto& [k, b] : s.bindings)
    if (k == key && b == button) return;
  s.bindings.emplace_back(std::string(key), std::string(button));
}

void Input::Reset() { state() = State{}; }

}  // namespace volley::engine
