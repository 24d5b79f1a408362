// TrailRenderer: the streak a thrown weapon leaves; headless, whether it draws and its resets.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley::engine {

class TrailRenderer : public Component {
 public:
  bool emitting = true;
  float time = 0.2f;  // seconds a trail point lives
  // Forgets the points drawn so far, so a reused weapon does not streak from where it last was.
  void Clear() { ++clears_; }
  int64_t clearCount() const { return clears_; }

 private:
  int64_t clears_ = 0;
};

}  // namespace volley::engine
