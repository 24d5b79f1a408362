// PoolController: ready-made inactive copies of one engine template, reused instead of created.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

// Lives on the pool's own object ("pool___" + template name, made by Core::CreatePool). Free
// copies sit inactive under that object; every copy is named exactly like the template, which is
// how Core finds the pool of an object given back. A taken copy destroyed with a match scene is
// lost for good: it still counts in objectsNumber, its entry is dropped when the pool next runs
// dry (so a long session keeps no entry per lost copy), and the pool then grows by one.
class PoolController : public engine::Component {
 public:
  std::string templateName;                  // the engine template copied (Templates / Engine::instantiate)
  int objectsNumber = 0;                     // copies the pool should hold; grows by one each time it runs dry
  std::vector<engine::ObjectRef> instanses;  // in creation order
  std::vector<bool> isFree;                  // parallel to instanses

  // Sets both and fills the pool.
  void Init(const std::string& templateToCopy, int number);
  // A copy re-parented under `parent` (null: the scene root), activated and marked taken. Never
  // runs dry: with no free copy the pool grows. Null only when the template cannot be built.
  engine::GameObject* Get(engine::GameObject* parent = nullptr);
  template <class T>
  T* Get(engine::GameObject* parent = nullptr) {
    engine::GameObject* obj = Get(parent);
    return obj ? obj->getComponent<T>() : nullptr;
  }
  // Marks the copy free, moves it back under the pool's object and deactivates it. An object that
  // is not one of this pool's copies changes nothing.
  void Return(engine::GameObject& obj);

  int freeCount() const;
  // Grows the pool to at least `number` live copies now, so that handing them out later builds
  // nothing (before a match, while nothing is timed or counted).
  void Reserve(int number);

 private:
  void fill();
  void forgetLostCopies();
  int takeFreeIndex();
  int lostCopies_ = 0;  // copies destroyed while taken; part of objectsNumber
};

}  // namespace volley
