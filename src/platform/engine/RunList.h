// RunList: the dense, ordered list of what one frame phase calls (components, or doomed objects).
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace volley::engine {

// Where an entry sorts: its object's creation serial, then its own (a component's serial; 0 for an
// object). Creation order of objects, then attach order within an object: the order in which the
// engine has always called its phases.
struct RunKey {
  uint64_t object = 0;
  uint64_t component = 0;
  auto operator<=>(const RunKey&) const = default;
};

// Entries stay sorted by key. One that leaves becomes a hole that keeps its key (so the list stays
// searchable); holes are skipped and squeezed out after a pass, never during one. While a pass
// runs, an entry that joins is called in the same pass exactly when it sorts after the entry being
// called, and one that leaves before its turn is not called. T provides `RunKey runKey() const`.
// Passes do not nest within one list.
template <class T>
class RunList {
 public:
  explicit RunList(size_t reserve = 0) { entries_.reserve(reserve); }

  bool empty() const { return entries_.size() == holes_; }
  size_t size() const { return entries_.size() - holes_; }

  void add(T& item) {
    const RunKey key = item.runKey();
    const size_t p = lowerBound(key);
    if (p < entries_.size() && entries_[p].key == key) {
      entries_[p].item = &item;  // back into its own hole
      --holes_;
      return;
    }
    // A neighbouring hole takes the new key without moving anything, and the order still holds.
    // Not the slot being called: that slot counts as passed, and the new key may sort after it.
    if (p < entries_.size() && !entries_[p].item && !isCursor(p)) {
      entries_[p] = Entry{key, &item};
      --holes_;
      return;
    }
    if (p > 0 && !entries_[p - 1].item && !isCursor(p - 1)) {
      entries_[p - 1] = Entry{key, &item};
      --holes_;
      return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(p), Entry{key, &item});
    if (running_ && p <= cursor_) ++cursor_;
  }

  void remove(const T& item) {
    const size_t p = lowerBound(item.runKey());
    if (p >= entries_.size() || entries_[p].item != &item) return;
    entries_[p].item = nullptr;
    ++holes_;
    // A list that rarely runs (pause) must not fill up with holes as pooled copies come and go.
    if (holes_ > 32 && holes_ * 2 > entries_.size()) compact();
  }

  // Calls `call(T&)` on every entry in order, including those that join after the cursor.
  template <class F>
  void run(F&& call) {
    running_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
      if (T* item = entries_[cursor_].item) call(*item);
    running_ = false;
    compact();
  }

  // The entries in order, holes skipped (no pass may be running).
  template <class F>
  void forEach(F&& call) const {
    for (const Entry& e : entries_)
      if (e.item) call(*e.item);
  }

  // Room for `count` members and the holes they may leave, so that steady frames never grow the
  // list: called whenever a component that may join is made.
  void reserveFor(size_t count) {
    const size_t want = 2 * count + 64;
    if (entries_.capacity() < want) entries_.reserve(std::max(want, 2 * entries_.capacity()));
  }

  void clear() {
    entries_.clear();
    holes_ = 0;
  }

 private:
  struct Entry {
    RunKey key;
    T* item = nullptr;
  };

  bool isCursor(size_t p) const { return running_ && p == cursor_; }

  size_t lowerBound(const RunKey& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, const RunKey& k) { return e.key < k; });
    return static_cast<size_t>(it - entries_.begin());
  }

  void compact() {
    if (holes_ == 0 || running_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  size_t cursor_ = 0;
  bool running_ = false;
};

}  // namespace volley::engine
