// Helpers for the engine tests: a journal of lifecycle calls and a probe component that writes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace volley::engine::testing {

// What probes saw, as "label:event" lines in call order.
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& label, const char* event) { lines.push_back(label + ":" + event); }
  // The lines joined by spaces, then cleared, so each step of a test reads what that step did.
  std::string take() {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }
};

// Logs every lifecycle call; per-frame calls only when `frames` is set. Hooks let a test act from
// inside a phase.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string label, bool frames = false)
      : journal_(journal), label_(std::move(label)), frames_(frames) {}

  std::function<void()> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate;
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

  void awake() override {
    journal_.add(label_, "awake");
    if (onAwake) onAwake();
  }
  void onEnable() override { journal_.add(label_, "onEnable"); }
  void start() override {
    journal_.add(label_, "start");
    if (onStart) onStart();
  }
  void fixedUpdate() override {
    ++fixedUpdates;
    if (frames_) journal_.add(label_, "fixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
  void update() override {
    ++updates;
    if (frames_) journal_.add(label_, "update");
    if (onUpdate) onUpdate();
  }
  void lateUpdate() override {
    ++lateUpdates;
    if (frames_) journal_.add(label_, "lateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  void onDisable() override { journal_.add(label_, "onDisable"); }
  void onDestroy() override { journal_.add(label_, "onDestroy"); }
  void onApplicationPause(bool paused) override { journal_.add(label_, paused ? "pause" : "resume"); }

 private:
  Journal& journal_;
  std::string label_;
  bool frames_;
};

// Keeps test output quiet while still letting tests read every line.
struct QuietLog {
  QuietLog() { Log::setPrinting(false); }
  ~QuietLog() { Log::setPrinting(true); }
};

}  // namespace volley::engine::testing
