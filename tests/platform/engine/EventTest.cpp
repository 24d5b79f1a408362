// Event: order, repeats, removal of the last instance, and changes during a raise.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Event.h"

namespace volley::engine {
namespace {

// Listeners share one string through a pointer, so it shows the order across objects. The extra
// "o" tells which of the two methods ran.
struct Listener {
  std::string name;
  std::string* log;
  void hit(int v) { *log += name + std::to_string(v) + " "; }
  void other(int v) { *log += name + "o" + std::to_string(v) + " "; }
};

TEST(Event, HandlersRunInOrderAddedAndTwiceWhenAddedTwice) {
  std::string log;
  Listener a{"a", &log}, b{"b", &log};
  Event<int> e;
  e.raise(0);  // nobody listens: nothing happens
  e.add(&a, &Listener::hit);
  e.add(&b, &Listener::hit);
  e.add(&a, &Listener::hit);
  e(1);
  EXPECT_EQ(log, "a1 b1 a1 ");
  EXPECT_EQ(e.count(), 3u);
}

TEST(Event, RemovingTakesTheInstanceAddedLastAndIsMatchedByObjectAndMethod) {
  std::string log;
  Listener a{"a", &log}, b{"b", &log};
  Event<int> e;
  e.add(&a, &Listener::hit);
  e.add(&b, &Listener::hit);
  e.add(&a, &Listener::other);
  e.add(&a, &Listener::hit);
  // Removal searches from the end. Taking the first match instead would leave b, a.other, a.hit
  // and log "b1 ao1 a1".
  e.remove(&a, &Listener::hit);  // the fourth
  e.raise(1);
  EXPECT_EQ(log, "a1 b1 ao1 ");
  log.clear();
  // Takes the one a.hit that is left. The removal of b's other method further down matches
  // nothing, because b was added with hit, so b stays.
  e.remove(&a, &Listener::hit);
  e.remove(&a, &Listener::hit);  // no longer there: nothing happens
  e.remove(&b, &Listener::other);
  e.raise(2);
  EXPECT_EQ(log, "b2 ao2 ");
}

TEST(Event, ChangesDuringARaiseTakeEffectAtTheNextRaise) {
  std::string log;
  Event<int> e;
  Listener late{"late", &log};
  struct Self {
    Event<int>* e;
    Listener* late;
    std::string* log;
    void fire(int v) {
      *log += "self" + std::to_string(v) + " ";
      // The running raise works on the handlers it began with. Erasing in place could shift
      // `after` into the freed position and skip it. In the second raise `after` comes first,
      // since `late` was appended behind it.
      e->remove(this, &Self::fire);  // still runs in this raise, not in the next
      e->add(late, &Listener::hit);  // runs from the next raise
    }
  } self{&e, &late, &log};
  Listener after{"after", &log};
  e.add(&self, &Self::fire);
  e.add(&after, &Listener::hit);
  e.raise(1);
  EXPECT_EQ(log, "self1 after1 ");
  log.clear();
  e.raise(2);
  EXPECT_EQ(log, "after2 late2 ");
}

TEST(Event, KeyedCallablesAreRemovedByKeyAndSlot) {
  std::string log;
  Event<> e;
  // Only the addresses of these variables serve as keys; their values are not read.
  int owner = 0, other = 0;
  e.add(&owner, [&] { log += "s0 "; });
  e.add(
      &owner, [&] { log += "s1 "; }, 1);
  e.add(&other, [&] { log += "x "; });
  // Removes one slot of the owner and leaves the callable added without a slot number. removeAll
  // later takes whatever the key still has, without touching other keys.
  e.remove(&owner, 1);
  e.raise();
  EXPECT_EQ(log, "s0 x ");
  log.clear();
  e.removeAll(&owner);
  e.raise();
  EXPECT_EQ(log, "x ");
  e.clear();
  EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace volley::engine
