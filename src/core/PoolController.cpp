// PoolController: filling, taking and giving back pool copies.
#include "core/PoolController.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace volley {

void PoolController::Init(const std::string& templateToCopy, int number) {
  templateName = templateToCopy;
  objectsNumber = number;
  fill();
}

void PoolController::fill() {
  if (templateName.empty()) return;
  engine::Engine& engine = engine::Engine::current();
  // Every copy may come home at once: room for all of them, so that a return allocates nothing.
  transform().reserveChildren(static_cast<size_t>(objectsNumber) + transform().children().size());
  while (static_cast<int>(instanses.size()) + lostCopies_ < objectsNumber) {
    engine::GameObject* copy = engine.instantiate(templateName, &gameObject());
    if (!copy) {
      // An unknown template (logged by the engine): stop, so the pool never loops on it.
      objectsNumber = static_cast<int>(instanses.size()) + lostCopies_;
      return;
    }
    copy->setActive(false);
    copy->setName(templateName);
    instanses.push_back(copy->ref());
    isFree.push_back(true);
  }
}

void PoolController::forgetLostCopies() {
  // A copy destroyed with a match scene never comes back; its place is only counted, so that a
  // long session does not keep one entry per lost copy.
  size_t keep = 0;
  for (size_t i = 0; i < instanses.size(); ++i) {
    if (!isFree[i] && !instanses[i]) {
      ++lostCopies_;
      continue;
    }
    // Not onto itself: a weak handle moved onto itself comes out empty, and the pool would then
    // forget every copy it holds or has handed out.
    if (keep != i) {
      instanses[keep] = std::move(instanses[i]);
      isFree[keep] = isFree[i];
    }
    ++keep;
  }
  instanses.resize(keep);
  isFree.resize(keep);
}

int PoolController::takeFreeIndex() {
  // The highest free index: searched from the end, where the copies last given back are.
  for (size_t i = instanses.size(); i-- > 0;)
    if (isFree[i] && instanses[i]) return static_cast<int>(i);
  return -1;
}

engine::GameObject* PoolController::Get(engine::GameObject* parent) {
  int index = takeFreeIndex();
  if (index < 0) {
    forgetLostCopies();
    objectsNumber += 1;
    fill();
    index = takeFreeIndex();
    if (index < 0) return nullptr;
  }
  engine::GameObject* copy = instanses[static_cast<size_t>(index)].get();
  copy->transform().setParent(parent ? &parent->transform() : nullptr);
  // A copy placed at the root joins the active scene and dies with it unless given back first.
  if (!parent) engine::Engine::current().moveToActiveScene(*copy);
  copy->setActive(true);
  isFree[static_cast<size_t>(index)] = false;
  return copy;
}

void PoolController::Return(engine::GameObject& obj) {
  // From the end: copies are handed out from the highest free index, so the ones in use sit there.
  for (size_t i = instanses.size(); i-- > 0;) {
    if (instanses[i].get() != &obj) continue;
    isFree[i] = true;
    if (!obj.isDestroyed() && !gameObject().isDestroyed()) {
      obj.transform().setParent(&gameObject().transform());
      obj.setActive(false);
    }
    return;
  }
}

void PoolController::Reserve(int number) {
  forgetLostCopies();
  // Lost copies count in objectsNumber but hand out nothing.
  const int wanted = number + lostCopies_;
  if (wanted <= objectsNumber) return;
  objectsNumber = wanted;
  fill();
}

int PoolController::freeCount() const {
  int n = 0;
  for (size_t i = 0; i < instanses.size(); ++i)
    if (isFree[i] && instanses[i]) ++n;
  return n;
}

}  // namespace volley
