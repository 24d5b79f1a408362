// MatchContext: the running match's objects as the rest of the game reaches them (GameCore::Match).
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

class ArenaManager;
class BloodEffect;
class BonusesSpawner;
class BotsManager;
class Character;
class GameModeBase;
class GameStates;
class HealthsItemsManager;
class SpawnPoints;
class WayPoints;

// A weak handle to one component of the match scene: it reads as the component's pointer while
// the component exists and as null from the moment the engine has freed it, so a handle that
// outlives its object never dangles. Assigning a pointer finds that component on its object.
template <class T>
class MatchHandle {
 public:
  MatchHandle() = default;
  MatchHandle(T* component) { *this = component; }  // NOLINT: reads and writes as a pointer
  MatchHandle& operator=(T* component) {
    *this = nullptr;
    if (!component) return *this;
    for (const std::shared_ptr<engine::Component>& c : component->gameObject().components())
      if (c.get() == static_cast<engine::Component*>(component)) {
        ref_ = engine::Ref<T>(std::dynamic_pointer_cast<T>(c));
        raw_ = component;
      }
    return *this;
  }
  MatchHandle& operator=(std::nullptr_t) {
    ref_ = engine::Ref<T>{};
    raw_ = nullptr;
    return *this;
  }
  // Read many times a frame: one look at whether the component still exists (no lock taken).
  T* get() const { return ref_ ? raw_ : nullptr; }
  operator T*() const { return get(); }  // NOLINT: reads as the pointer it replaces
  T* operator->() const { return get(); }

 private:
  engine::Ref<T> ref_;  // says whether the component still exists
  T* raw_ = nullptr;    // the component while it does
};

// One per match: filled as the match scene's registry (GameCore) wakes and its objects register,
// emptied when the registry is destroyed with the scene. Outside a match every entry is null.
struct MatchContext {
  MatchHandle<Character> Me;  // the local player's fighter, or null
  MatchHandle<SpawnPoints> Spawns;
  MatchHandle<WayPoints> Waypoints;
  MatchHandle<GameStates> States;
  MatchHandle<BotsManager> Bots;  // null until the bot roster exists
  MatchHandle<BonusesSpawner> Bonuses;
  MatchHandle<BloodEffect> Blood;
  MatchHandle<HealthsItemsManager> Healths;
  MatchHandle<::volley::ArenaManager> ArenaManager;  // added to the registry's object at creation
  MatchHandle<GameModeBase> Mode;                    // null for a target mode without a mode object
};

}  // namespace volley
