// Engine: owns every object, runs the frame loop, and is the one entry to the simulation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace volley::engine {

// The seam the physics world plugs into: stepped once per fixed step, after every fixedUpdate;
// it raises the trigger and contact callbacks itself.
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void step(float fixedDeltaTime) = 0;
};

struct EngineConfig {
  uint32_t seed = 12345;            // of the game-state random generator
  std::string assetsDir;            // empty: the build's assets folder
  float maximumCatchUp = 1.0f / 3;  // at most this much game time in fixed steps per frame
};

// One frame, runFrame(dt):
//   start of frame: input (Input::NewFrame), pending scene load, pending start() calls
//   fixed steps (0.02 s each, as many as the time owes): fixedUpdate, physics step
//   update → routines and delayed actions → lateUpdate → render callback
//   end of frame: destroyed objects and components are removed (onDisable, onDestroy)
// There is one Engine per process at a time; Engine::current() reaches it.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  const EngineConfig& config() const { return config_; }
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* tryCurrent();

  // --- objects
  // A new active root object in the active scene, or a child of `parent`.
  GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  // Builds an object from a template; null (and an error logged) when the template is unknown.
  // The object is built whole before its components awake.
  GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  static void Destroy(GameObject& obj);
  static void Destroy(Component& component);
  // Moves a root object (with its children) into the persistent set that survives scene changes.
  void dontDestroyOnLoad(GameObject& obj);
  // Moves a root object (with its children) out of the persistent set into the active scene.
  void moveToActiveScene(GameObject& obj);

  GameObject* find(std::string_view name) const;                                // first active object with that name
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;  // active ones
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_)
      if (o && !o->isDestroyed() && o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  size_t objectCount() const { return objects_.size() - objectHoles_; }
  // Components in the run list of `phase` now (start: waiting for their start).
  size_t runListSize(RunPhase phase) const;
  // Objects made since the engine started (scenes, templates, pools growing): a frame that makes
  // none has built nothing.
  int64_t objectsCreated() const { return objectsCreated_; }

  // --- frames
  // Runs one frame of `deltaTime` seconds of game time. Does nothing while paused.
  void runFrame(float deltaTime);
  // The application goes to the background or comes back: components hear onApplicationPause;
  // no frame runs while paused, and the next frame's delta is whatever the caller passes.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // --- routines
  // Runs `routine` up to its first wait, then resumes it after each frame's update until it ends.
  // With an owner, it ends early when the owner is deactivated or destroyed.
  RoutineId startRoutine(Routine routine, GameObject* owner = nullptr);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(const GameObject& owner);
  size_t runningRoutines() const;
  // Bookkeeping for `count` more routines at once, made now (when their owner is built) so that
  // starting them later allocates nothing; releaseRoutines gives it back when the owner goes.
  void reserveRoutines(int count);
  void releaseRoutines(int count);

  // --- seams
  SceneManager& scenes() { return scenes_; }
  void setPhysics(std::unique_ptr<PhysicsSystem> physics);
  PhysicsSystem* physics() const { return physics_.get(); }
  void setRenderCallback(std::function<void()> render) { render_ = std::move(render); }
  // Runs every frame after the routines (delayed actions, test probes).
  void addFrameHook(std::function<void()> hook);

  // Time and clock state (read through Time).
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  double realtime() const;
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // Replaces the wall clock (tests).
  void setRealtimeSource(std::function<double()> now) { realNow_ = std::move(now); }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  struct RoutineEntry;

  void registerObject(std::shared_ptr<GameObject> obj);
  void runStarts();
  void runFixedSteps(float deltaTime);
  void resumeRoutines();
  void runFrameHooks();
  // Runs onDisable/onDestroy of everything destroyed, then removes it unless a callback is on
  // the stack (then removal waits for the end of the frame).
  void flushDestroyed();
  void removeDestroyed();
  void markDestroyed(GameObject& obj);
  void doom(GameObject& obj);
  // Brings `c`'s run-list membership in line with its state; called after every change of
  // enabledCalled_, started_ or destruction.
  void relist(Component& c);
  void compactObjects();
  // Components made and freed: the run lists keep room for all that may join them.
  void noteAttached(const Component& c);
  void noteFreed(const Component& c);

  // Awakening is held back while an object, template or scene is being built.
  void suspendWake() { ++wakeSuspend_; }
  void resumeWake();
  void noteWake(GameObject& obj);
  void wakeTree(GameObject& obj, uint32_t pass);

  RoutineId startRoutineFor(Routine routine, GameObject* owner, Component* component);
  void stopRoutinesOfComponent(const Component& component);
  void endRoutine(RoutineEntry& entry);
  void runRoutine(RoutineEntry& entry);
  void compactRoutines();

  EngineConfig config_;
  SceneManager scenes_;
  // Creation order = update order. A removed object leaves a null hole; holes are squeezed out
  // once they are as many as the objects (each object's slot_ follows).
  std::vector<std::shared_ptr<GameObject>> objects_;
  size_t objectHoles_ = 0;
  uint64_t nextObjectSerial_ = 1;
  uint64_t nextComponentSerial_ = 1;
  // What each phase calls: only running components whose type overrides the phase.
  RunList<Component> startList_{256};  // enabled, not yet started
  RunList<Component> fixedList_{512};
  RunList<Component> updateList_{512};
  RunList<Component> lateList_{256};
  RunList<Component> pauseList_{64};
  // Objects destroyed, or holding destroyed components, that the end of the frame removes.
  RunList<GameObject> doomed_{256};
  // Live components by the lists they may join: start (any frame phase), fixed, update, late,
  // pause.
  size_t phaseCounts_[5] = {};
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> freeEntries_;  // ended, reused by the next routines
  int entriesToDrop_ = 0;                                   // released reservations still in use: freed when they end
  std::vector<std::function<void()>> frameHooks_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::function<void()> render_;
  std::function<double()> realNow_;
  double realStart_ = 0;
  float deltaTime_ = 0;
  double time_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int64_t objectsCreated_ = 0;
  RoutineId nextRoutineId_ = 1;
  bool paused_ = false;
  bool inFixedStep_ = false;
  bool hasDestroyed_ = false;

  int busyDepth_ = 0;  // engine callbacks on the stack; objects are not freed meanwhile
  int wakeSuspend_ = 0;
  uint32_t wakePass_ = 0;
  std::vector<std::weak_ptr<GameObject>> wakeList_;
  bool routinesDirty_ = false;
  int resumingRoutines_ = 0;
  bool runningHooks_ = false;
  std::vector<std::function<void()>> addedHooks_;       // added while the hooks run; join after
  std::vector<std::shared_ptr<GameObject>> graveyard_;  // reused, so frames do not allocate
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
};

}  // namespace volley::engine
