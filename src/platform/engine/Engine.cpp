// Engine: object ownership, the frame loop, fixed steps, routines and deferred destruction.
//
// Sections: construction and teardown · objects · frames · fixed steps · routines · destruction
// · awakening.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"

namespace volley::engine {

namespace {

Engine* g_current = nullptr;

constexpr double kFixedStep = 0.02;  // seconds of game time
constexpr float kFixedStepF = 0.02f;
// Frame deltas arrive as floats; sums of them miss exact decimal marks by a few ulps. This much
// slack (seconds) lets 0.1 + 0.1 + 0.1 reach 0.3 and five 0.01 steps owe no more than 0.05.
constexpr double kTimeSlack = 1e-6;
// Destruction callbacks may destroy more; after this many rounds the rest waits for the next frame.
constexpr int kMaxDestroyRounds = 16;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Engine::RoutineEntry {
  RoutineId id = 0;
  Routine::Handle root;
  RoutineState state;
  GameObject* owner = nullptr;  // compared only, never followed: it may be gone
  const Component* component = nullptr;
  bool executing = false;  // some routine of this tree is running: its frames must not be destroyed
  bool cancelled = false;
  bool alive = true;  // frames not yet destroyed
};

// ---------------------------------------------------------------- construction and teardown

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (g_current) Log::error("A second Engine was made while another one lives");
  g_current = this;
  scenes_.engine_ = this;
  Random::InitState(config_.seed);
  Random::cosmetic().setSeed(config_.seed ^ 0x9E3779B9u);
  if (!config_.assetsDir.empty()) Resources::setAssetsDir(config_.assetsDir);
  realStart_ = steadySeconds();
  objects_.reserve(1024);
  graveyard_.reserve(256);
  componentGraveyard_.reserve(64);
  routines_.reserve(64);
}

Engine::~Engine() {
  // Routines go first: their frames may point at objects.
  for (size_t i = 0; i < routines_.size(); ++i) endRoutine(*routines_[i]);
  // Every object hears onDisable and onDestroy, so subscriptions to static events are dropped.
  for (int round = 0; round < 4 && objectCount() > 0; ++round) {
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i]) markDestroyed(*objects_[i]);
    busyDepth_ = 0;
    flushDestroyed();
    for (size_t i = 0; i < routines_.size(); ++i) endRoutine(*routines_[i]);
  }
  routines_.clear();
  objects_.clear();
  // Colliders may talk to the physics world while they are freed, so it goes last.
  physics_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) {
    std::fputs("[error] Engine::current() called with no engine\n", stderr);
    std::abort();
  }
  return *g_current;
}

Engine* Engine::tryCurrent() { return g_current; }

// ---------------------------------------------------------------- objects

void Engine::registerObject(std::shared_ptr<GameObject> obj) {
  obj->serial_ = nextObjectSerial_++;
  obj->slot_ = objects_.size();
  objects_.push_back(std::move(obj));
  ++objectsCreated_;
  // Room to destroy every object in one frame without growing a list then.
  const size_t live = objectCount();
  doomed_.reserveFor(live / 2);
  if (graveyard_.capacity() < live) graveyard_.reserve(std::max(live, 2 * graveyard_.capacity()));
}

namespace {
constexpr uint8_t kFramePhaseBits =
    runBit(RunPhase::Start) | runBit(RunPhase::FixedUpdate) | runBit(RunPhase::Update) | runBit(RunPhase::LateUpdate);
constexpr RunPhase kCountedPhases[5] = {RunPhase::Start, RunPhase::FixedUpdate, RunPhase::Update, RunPhase::LateUpdate,
                                        RunPhase::ApplicationPause};

bool joins(uint8_t phases, size_t index) {
  return index == 0 ? (phases & kFramePhaseBits) != 0 : (phases & runBit(kCountedPhases[index])) != 0;
}
}  // namespace

void Engine::noteAttached(const Component& c) {
  RunList<Component>* lists[5] = {&startList_, &fixedList_, &updateList_, &lateList_, &pauseList_};
  for (size_t i = 0; i < 5; ++i)
    if (joins(c.phases_, i)) lists[i]->reserveFor(++phaseCounts_[i]);
}

void Engine::noteFreed(const Component& c) {
  for (size_t i = 0; i < 5; ++i)
    if (joins(c.phases_, i) && phaseCounts_[i] > 0) --phaseCounts_[i];
}

size_t Engine::runListSize(RunPhase phase) const {
  switch (phase) {
    case RunPhase::Start:
      return startList_.size();
    case RunPhase::FixedUpdate:
      return fixedList_.size();
    case RunPhase::Update:
      return updateList_.size();
    case RunPhase::LateUpdate:
      return lateList_.size();
    case RunPhase::ApplicationPause:
      return pauseList_.size();
  }
  return 0;
}

void Engine::relist(Component& c) {
  const bool live = c.enabledCalled_ && !c.destroyPending_ && !(c.owner_ && c.owner_->destroyPending_);
  uint8_t want = 0;
  if (live) {
    constexpr uint8_t kFramePhases =
        runBit(RunPhase::FixedUpdate) | runBit(RunPhase::Update) | runBit(RunPhase::LateUpdate);
    if (!c.started_) {
      // Only started_ gates the frame phases, so a type that runs in none never needs a start.
      if (c.phases_ & (kFramePhases | runBit(RunPhase::Start))) want = runBit(RunPhase::Start);
    } else {
      want = static_cast<uint8_t>(c.phases_ & kFramePhases);
    }
    want = static_cast<uint8_t>(want | (c.phases_ & runBit(RunPhase::ApplicationPause)));
  }
  const auto change = static_cast<uint8_t>(want ^ c.listed_);
  if (change == 0) return;
  auto apply = [&](RunPhase p, RunList<Component>& list) {
    if (!(change & runBit(p))) return;
    if (want & runBit(p))
      list.add(c);
    else
      list.remove(c);
  };
  apply(RunPhase::Start, startList_);
  apply(RunPhase::FixedUpdate, fixedList_);
  apply(RunPhase::Update, updateList_);
  apply(RunPhase::LateUpdate, lateList_);
  apply(RunPhase::ApplicationPause, pauseList_);
  c.listed_ = want;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  // Not make_shared: weak handles (Ref) outlive objects, and with one shared block a destroyed
  // object's whole storage would stay allocated for as long as any handle to it remains (pools
  // keep the handles of copies destroyed with a match scene for good).
  std::shared_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject& ref = *obj;
  ref.sceneId_ = scenes_.activeSceneId();
  registerObject(std::move(obj));
  if (parent) ref.transform().setParent(&parent->transform(), false);
  if (wakeSuspend_ > 0) noteWake(ref);
  return ref;
}

GameObject* Engine::instantiate(std::string_view templateName, GameObject* parent) {
  const TemplateBuilder* found = Templates::Find(templateName);
  if (!found) {
    Log::error("Unknown template: " + std::string(templateName));
    return nullptr;
  }
  // A copy, so that a builder may register templates while it runs.
  const TemplateBuilder build = *found;
  suspendWake();
  GameObject& obj = createObject(std::string(templateName), parent);
  build(obj);
  resumeWake();
  return &obj;
}

void Engine::Destroy(GameObject& obj) {
  if (Engine* e = tryCurrent()) {
    e->markDestroyed(obj);
    return;
  }
  obj.destroyPending_ = true;
  for (Transform* child : obj.transform().children()) Destroy(child->gameObject());
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  if (Engine* e = tryCurrent()) {
    e->hasDestroyed_ = true;
    e->relist(component);
    if (component.owner_) e->doom(*component.owner_);
    e->stopRoutinesOfComponent(component);
  }
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
  if (obj.parent()) {
    Log::warning("dontDestroyOnLoad works on root objects only: " + obj.name());
    return;
  }
  obj.persistent_ = true;
  obj.sceneId_ = 0;
}

void Engine::moveToActiveScene(GameObject& obj) {
  if (obj.parent()) {
    Log::warning("moveToActiveScene works on root objects only: " + obj.name());
    return;
  }
  obj.persistent_ = false;
  obj.sceneId_ = scenes_.activeSceneId();
}

GameObject* Engine::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->compareTag(tag) && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void Engine::setPhysics(std::unique_ptr<PhysicsSystem> physics) { physics_ = std::move(physics); }

void Engine::addFrameHook(std::function<void()> hook) {
  if (!hook) return;
  // The list is not grown while it runs: the running hook would move under its own feet.
  (runningHooks_ ? addedHooks_ : frameHooks_).push_back(std::move(hook));
}

double Engine::realtime() const { return realNow_ ? realNow_() : steadySeconds() - realStart_; }

// ---------------------------------------------------------------- frames

void Engine::runFrame(float deltaTime) {
  if (paused_) return;
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  ++busyDepth_;
  ++frameCount_;
  deltaTime_ = deltaTime;
  time_ += deltaTime;

  Input::NewFrame();
  scenes_.processPending();
  runStarts();
  runFixedSteps(deltaTime);
  // Components made during a phase are not started, so they wait for the next frame; one enabled
  // during a phase runs in it if it sorts after the one being called.
  updateList_.run([](Component& c) { c.update(); });
  resumeRoutines();
  runFrameHooks();
  lateList_.run([](Component& c) { c.lateUpdate(); });
  if (render_) render_();

  --busyDepth_;
  flushDestroyed();
}

void Engine::runStarts() {
  if (startList_.empty()) return;
  startList_.run([this](Component& c) {
    if (c.createdFrame_ >= frameCount_) return;  // made during this frame: starts on the next one
    c.started_ = true;
    relist(c);
    c.start();
  });
}

void Engine::runFrameHooks() {
  runningHooks_ = true;
  for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();
  runningHooks_ = false;
  if (!addedHooks_.empty()) {
    for (auto& h : addedHooks_) frameHooks_.push_back(std::move(h));
    addedHooks_.clear();
  }
}

void Engine::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ++busyDepth_;
  // Objects made by a pause callback hear of the next change, not of this one.
  const uint64_t lastObject = nextObjectSerial_ - 1;
  pauseList_.run([&](Component& c) {
    if (c.owner_->serial_ <= lastObject) c.onApplicationPause(paused);
  });
  --busyDepth_;
}

// ---------------------------------------------------------------- fixed steps

void Engine::runFixedSteps(float deltaTime) {
  fixedAccumulator_ += deltaTime;
  const int maxSteps =
      std::max(1, static_cast<int>(static_cast<double>(config_.maximumCatchUp) / kFixedStep + kTimeSlack));
  int steps = static_cast<int>((fixedAccumulator_ + kTimeSlack) / kFixedStep);
  if (steps > maxSteps) {
    // A long stall: play at most the cap and forget the rest of the debt.
    steps = maxSteps;
    fixedAccumulator_ = maxSteps * kFixedStep;
  }
  if (steps <= 0) return;
  inFixedStep_ = true;
  for (int s = 0; s < steps; ++s) {
    fixedAccumulator_ -= kFixedStep;
    fixedList_.run([](Component& c) { c.fixedUpdate(); });
    if (physics_) physics_->step(kFixedStepF);
  }
  inFixedStep_ = false;
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Routine routine, GameObject* owner) {
  return startRoutineFor(std::move(routine), owner, nullptr);
}

RoutineId Engine::startRoutineFor(Routine routine, GameObject* owner, Component* component) {
  if (routine.done()) return 0;
  if (owner && (owner->destroyPending_ || !owner->activeInHierarchy())) {
    Log::warning("Routine not started: '" + owner->name() + "' is inactive or destroyed");
    return 0;
  }
  std::unique_ptr<RoutineEntry> entry;
  if (freeEntries_.empty()) {
    entry = std::make_unique<RoutineEntry>();
    // Every entry fits in either list at once, so that neither grows when entries move.
    const size_t total = routines_.size() + 1;
    if (routines_.capacity() < total) routines_.reserve(std::max(total, 2 * routines_.capacity()));
    if (freeEntries_.capacity() < total) freeEntries_.reserve(std::max(total, 2 * freeEntries_.capacity()));
  } else {
    entry = std::move(freeEntries_.back());
    freeEntries_.pop_back();
    *entry = RoutineEntry{};
  }
  RoutineEntry& r = *entry;
  r.id = nextRoutineId_++;
  r.root = routine.release();
  r.owner = owner;
  r.component = component;
  r.root.promise().state = &r.state;
  r.state.leaf = r.root;
  routines_.push_back(std::move(entry));
  runRoutine(r);  // up to the first wait
  return r.id;
}

void Engine::reserveRoutines(int count) {
  for (int i = 0; i < count; ++i) {
    if (entriesToDrop_ > 0) {
      --entriesToDrop_;
      continue;
    }
    const size_t total = routines_.size() + freeEntries_.size() + 1;
    if (routines_.capacity() < total) routines_.reserve(std::max(total, 2 * routines_.capacity()));
    if (freeEntries_.capacity() < total) freeEntries_.reserve(std::max(total, 2 * freeEntries_.capacity()));
    freeEntries_.push_back(std::make_unique<RoutineEntry>());
  }
}

void Engine::releaseRoutines(int count) {
  for (int i = 0; i < count; ++i) {
    if (!freeEntries_.empty())
      freeEntries_.pop_back();
    else
      ++entriesToDrop_;
  }
}

void Engine::runRoutine(RoutineEntry& r) {
  r.state.wait = RoutineState::Wait::None;
  r.state.condition = nullptr;
  r.executing = true;
  ++busyDepth_;
  r.state.leaf.resume();
  --busyDepth_;
  r.executing = false;
  if (r.state.done || r.cancelled) endRoutine(r);
}

void Engine::endRoutine(RoutineEntry& r) {
  if (!r.alive) return;
  r.alive = false;
  r.cancelled = true;
  routinesDirty_ = true;
  // Destroying the outermost frame destroys the awaited routines it holds.
  Routine::Handle h = std::exchange(r.root, {});
  if (h) h.destroy();
  r.state.condition = nullptr;
}

void Engine::stopRoutine(RoutineId id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.id != id || !r.alive) continue;
    r.cancelled = true;
    if (!r.executing) endRoutine(r);  // a running tree ends when it next waits
    return;
  }
}

void Engine::stopRoutinesOf(const GameObject& owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = *routines_[i];
    if (!r.alive || r.owner != &owner) continue;
    r.cancelled = true;
    if (!r.executing) endRoutine(r);
  }
}

void Engine::stopRoutinesOfComponent(const Component& component) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = *routines_[i];
    if (!r.alive || r.component != &component) continue;
    r.cancelled = true;
    if (!r.executing) endRoutine(r);
  }
}

size_t Engine::runningRoutines() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->alive && !r->cancelled; }));
}

void Engine::resumeRoutines() {
  ++resumingRoutines_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = *routines_[i];
    if (!r.alive || r.cancelled || r.executing) continue;
    const RoutineState& s = r.state;
    if (frameCount_ < s.resumeFrame) continue;
    bool ready = true;
    switch (s.wait) {
      case RoutineState::Wait::Seconds:
        ready = time_ + kTimeSlack >= s.until;
        break;
      case RoutineState::Wait::RealSeconds:
        ready = realtime() >= s.until;
        break;
      case RoutineState::Wait::Until:
        ready = !s.condition || s.condition();
        break;
      case RoutineState::Wait::Frames:
      case RoutineState::Wait::None:
        break;
    }
    // The condition may have stopped this very routine.
    if (ready && r.alive && !r.cancelled) runRoutine(r);
  }
  --resumingRoutines_;
  compactRoutines();
}

void Engine::compactRoutines() {
  if (!routinesDirty_ || resumingRoutines_ > 0) return;
  // Ended entries are kept for the next routines, so starting one does not allocate.
  auto keep = routines_.begin();
  for (auto& r : routines_) {
    if (r->alive) {
      *keep++ = std::move(r);
    } else if (entriesToDrop_ > 0) {
      --entriesToDrop_;
      r.reset();
    } else {
      freeEntries_.push_back(std::move(r));
    }
  }
  routines_.erase(keep, routines_.end());
  routinesDirty_ = false;
}

// ---------------------------------------------------------------- destruction

void Engine::markDestroyed(GameObject& obj) {
  if (!obj.destroyPending_) {
    obj.destroyPending_ = true;
    hasDestroyed_ = true;
    doom(obj);
    for (size_t i = 0; i < obj.components_.size(); ++i) relist(*obj.components_[i]);
    stopRoutinesOf(obj);
  }
  for (size_t i = 0; i < obj.transform().children().size(); ++i)
    markDestroyed(obj.transform().children()[i]->gameObject());
}

void Engine::doom(GameObject& obj) {
  if (obj.doomedListed_) return;
  obj.doomedListed_ = true;
  doomed_.add(obj);
}

void Engine::flushDestroyed() {
  for (int round = 0; hasDestroyed_ && round < kMaxDestroyRounds; ++round) {
    hasDestroyed_ = false;
    ++busyDepth_;
    // Creation order; an object doomed during the round is reached in it if it sorts after the
    // cursor, else in the next round. Entries stay until removal, so every round sees them all.
    doomed_.run([this](GameObject& o) {
      if (o.destroyPending_) {
        markDestroyed(o);  // children parented since Destroy go too
        // onDisable of every component, then onDestroy of every awoken one; each at most once.
        for (size_t j = 0; j < o.components_.size(); ++j) {
          Component* c = o.components_[j].get();
          if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            relist(*c);
            c->onDisable();
          }
        }
        for (size_t j = 0; j < o.components_.size(); ++j) {
          Component* c = o.components_[j].get();
          if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
          }
        }
      } else {
        for (size_t j = 0; j < o.components_.size(); ++j) {
          Component* c = o.components_[j].get();
          if (!c->destroyPending_) continue;
          if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            relist(*c);
            c->onDisable();
          }
          if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
          }
        }
      }
    });
    --busyDepth_;
  }
  if (busyDepth_ == 0 && !hasDestroyed_) removeDestroyed();
  compactRoutines();
}

void Engine::removeDestroyed() {
  if (doomed_.empty()) return;
  // Moved aside first, freed after: destructors then see a consistent object list.
  doomed_.forEach([this](GameObject& o) {
    o.doomedListed_ = false;
    if (o.destroyPending_) {
      for (const auto& c : o.components_) noteFreed(*c);
      graveyard_.push_back(std::move(objects_[o.slot_]));
      ++objectHoles_;
      return;
    }
    auto& comps = o.components_;
    const size_t before = componentGraveyard_.size();
    for (auto& c : comps)
      if (c->destroyPending_) {
        noteFreed(*c);
        componentGraveyard_.push_back(std::move(c));
      }
    if (componentGraveyard_.size() != before) std::erase(comps, nullptr);
  });
  doomed_.clear();
  compactObjects();
  componentGraveyard_.clear();
  graveyard_.clear();
}

void Engine::compactObjects() {
  if (objectHoles_ < 64 || objectHoles_ * 2 < objects_.size()) return;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  objectHoles_ = 0;
}

// ---------------------------------------------------------------- awakening

void Engine::noteWake(GameObject& obj) {
  if (!wakeList_.empty()) {
    if (auto last = wakeList_.back().lock(); last.get() == &obj) return;
  }
  wakeList_.push_back(obj.weak_from_this());
}

void Engine::resumeWake() {
  if (wakeSuspend_ <= 0 || --wakeSuspend_ > 0 || wakeList_.empty()) return;
  const uint32_t pass = ++wakePass_;
  std::vector<std::weak_ptr<GameObject>> list;
  list.swap(wakeList_);
  ++busyDepth_;
  // Creation order, each subtree depth first: a template's or scene's root before its children.
  for (const auto& w : list)
    if (auto o = w.lock()) wakeTree(*o, pass);
  --busyDepth_;
}

void Engine::wakeTree(GameObject& obj, uint32_t pass) {
  if (obj.wakeMark_ == pass) return;
  obj.wakeMark_ = pass;
  if (obj.destroyPending_ || !obj.activeInHierarchy()) return;
  for (size_t i = 0; i < obj.components_.size(); ++i) obj.refresh(*obj.components_[i]);
  for (size_t i = 0; i < obj.transform().children().size(); ++i)
    wakeTree(obj.transform().children()[i]->gameObject(), pass);
}

}  // namespace volley::engine
