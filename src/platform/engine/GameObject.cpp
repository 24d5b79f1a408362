// GameObject: activation through the hierarchy and the component lifecycle transitions.
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"

namespace volley::engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, while their object, name and hierarchy can still be read.
  components_.clear();
  // Keep the hierarchy consistent whichever of parent and child goes first.
  if (Transform* p = transform_.parent_) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform_), siblings.end());
  }
  // Children that outlive this object become roots; invalidate() is needed because their placement
  // no longer depends on this parent.
  for (Transform* child : transform_.children_) {
    child->parent_ = nullptr;
    child->invalidate();
  }
  transform_.children_.clear();
}

// Accepts 0 to Layers::Count - 1; anything else logs a warning and keeps the old layer.
void GameObject::setLayer(int layer) {
  if (layer < 0 || layer >= Layers::Count) {
    Log::warning("Layer out of range for '" + name_ + "': " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

GameObject* GameObject::parent() const { return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->activeSelf_) return false;
  return true;
}

const GameObject& GameObject::rootObject() const {
  const GameObject* o = this;
  while (GameObject* p = o->parent()) o = p;
  return *o;
}

// Persistence and scene are read from the root, so a child follows its root at once when it is
// moved.
bool GameObject::isPersistent() const { return rootObject().persistent_; }
int GameObject::sceneId() const { return rootObject().sceneId_; }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Sampled before the flag changes, so that hierarchyChanged can compare. Under an inactive
  // parent both samples are false: only the flag is stored and no callback runs.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  hierarchyChanged(wasActive);
}

void GameObject::hierarchyChanged(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) applyActivation(now);
}

void GameObject::applyActivation(bool nowActive) {
  Engine* e = Engine::tryCurrent();
  if (e) ++e->busyDepth_;
  // Callbacks may add components or children; indices are re-checked each time.
  for (size_t i = 0; i < components_.size(); ++i) refresh(*components_[i]);
  // Comes after the onDisable calls above, so routines are still there while those callbacks run.
  if (!nowActive && e) e->stopRoutinesOf(*this);
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    GameObject& child = transform_.children_[i]->gameObject();
    // A child switched off by its own flag was inactive before and stays so, and its whole subtree
    // is skipped.
    if (child.activeSelf_) child.applyActivation(nowActive);
  }
  if (e) --e->busyDepth_;
}

// Brings one component in line with its present state: awake() once, then onEnable() and
// onDisable() strictly in turn, as recorded by enabledCalled_. Calling it with nothing changed
// does nothing.
void GameObject::refresh(Component& c) {
  Engine* e = Engine::tryCurrent();
  auto live = [&] { return !destroyPending_ && !c.destroyPending_ && activeInHierarchy(); };
  bool active = live();
  if (active && !c.awoken_) {
    if (e && e->wakeSuspend_ > 0) {
      e->noteWake(*this);  // awoken once the whole object, template or scene is built
      return;
    }
    // Set before the call, so a refresh triggered from inside awake() cannot awaken the component
    // again.
    c.awoken_ = true;
    if (e) ++e->busyDepth_;
    c.awake();
    if (e) --e->busyDepth_;
    active = live();  // awake may have deactivated or destroyed it
  }
  const bool want = active && c.enabled_ && c.awoken_;
  if (want && !c.enabledCalled_) {
    // The flag and the run list change before the callback, because relist() reads the flag and
    // the callback may itself cause another refresh.
    c.enabledCalled_ = true;
    if (e) {
      e->relist(c);
      ++e->busyDepth_;
    }
    c.onEnable();
    if (e) --e->busyDepth_;
  } else if (!want && c.enabledCalled_) {
    c.enabledCalled_ = false;
    if (e) {
      e->relist(c);
      ++e->busyDepth_;
    }
    c.onDisable();
    if (e) --e->busyDepth_;
  }
}

void GameObject::attach(std::shared_ptr<Component> c) {
  // Taken before the pointer is moved into the list, which leaves `c` empty. Owner, frame and
  // serial are filled in before refresh(), since that may already run awake().
  Component& comp = *c;
  comp.owner_ = this;
  Engine* e = Engine::tryCurrent();
  comp.createdFrame_ = e ? e->frameCount() : 0;
  comp.serial_ = e ? e->nextComponentSerial_++ : 0;
  if (e) e->noteAttached(comp);
  components_.push_back(std::move(c));
  refresh(comp);
}

}  // namespace volley::engine
