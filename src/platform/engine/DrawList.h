// DrawList: the live components of one kind that a window draws, kept as they are enabled.
#pragma once

#include <cstddef>
#include <vector>

namespace volley::engine {

// A dense list of pointers with O(1) removal: each member keeps its own slot. A member joins when
// it is enabled on an active object and leaves when it stops being so (or is destroyed), so the
// list never holds a dead pointer. Order is not kept. Main thread only.
template <class T>
class DrawList {
 public:
  static const std::vector<T*>& members() { return list(); }

  static void join(T* member, std::size_t& slot) {
    if (slot != None) return;
    slot = list().size();
    list().push_back(member);
  }
  static void leave(std::size_t& slot) {
    std::vector<T*>& l = list();
    if (slot == None || slot >= l.size()) return;
    T* last = l.back();
    l[slot] = last;
    last->drawSlot_ = slot;
    l.pop_back();
    slot = None;
  }

  static constexpr std::size_t None = static_cast<std::size_t>(-1);

 private:
  // Never destroyed: members living in objects that outlast main (a static engine) may still
  // leave it while the process exits. Room for a busy match's trails and particle systems from the start,
  // so that a new high of them in a match seldom grows it.
  static std::vector<T*>& list() {
    static std::vector<T*>* l = [] {
      auto* made = new std::vector<T*>();
      made->reserve(kInitialRoom);
      return made;
    }();
    return *l;
  }
  static constexpr std::size_t kInitialRoom = 512;
};

}  // namespace volley::engine
