// TrailRenderer: the streak a thrown weapon leaves; headless, whether it draws and its resets.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"

namespace volley::engine {

class TrailRenderer : public Component {
 public:
  bool emitting = true;
  float time = 0.2f;  // seconds a trail point lives
  // Forgets the points drawn so far, so a reused weapon does not streak from where it last was.
  void Clear() { ++clears_; }
  int64_t clearCount() const { return clears_; }

  // The trails enabled on active objects: what a window draws.
  static const std::vector<TrailRenderer*>& All() { return DrawList<TrailRenderer>::members(); }
  void onEnable() override { DrawList<TrailRenderer>::join(this, drawSlot_); }
  void onDisable() override { DrawList<TrailRenderer>::leave(drawSlot_); }
  ~TrailRenderer() override { DrawList<TrailRenderer>::leave(drawSlot_); }

 private:
  friend class DrawList<TrailRenderer>;
  std::size_t drawSlot_ = DrawList<TrailRenderer>::None;
  int64_t clears_ = 0;
};

}  // namespace volley::engine
