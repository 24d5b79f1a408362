// Event: a multicast event whose handlers are identified by their object and method.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace volley::engine {

// Semantics every event of the game shares:
// - handlers run in the order they were added; adding the same handler twice runs it twice;
// - a handler is identified by its object and method, so a handler made anew for the same object
//   and method removes an earlier one; removing takes away the instance added last; removing a
//   handler that is not there does nothing;
// - a handler added or removed during a raise takes effect at the next raise (the raise in
//   progress runs the list as it was when it began).
// Raising allocates nothing; adding and removing copy the list.
template <class... Args>
class Event {
 public:
  // A member handler: obj->method(args...).
  template <class C>
  void add(C* obj, void (C::*method)(Args...)) {
    Handler h = makeKey(obj, method);
    h.fn = [obj, method](Args... args) { (obj->*method)(args...); };
    push(std::move(h));
  }
  template <class C>
  void remove(C* obj, void (C::*method)(Args...)) {
    erase(makeKey(obj, method));
  }
  // Any callable, identified by `key` (typically the subscriber's address) and `slot`, so that
  // one subscriber can hold several such handlers.
  void add(const void* key, std::function<void(Args...)> fn, int slot = 0) {
    Handler h;
    h.obj = key;
    h.type = std::type_index(typeid(void));
    std::memcpy(h.method, &slot, sizeof slot);
    h.fn = std::move(fn);
    push(std::move(h));
  }
  void remove(const void* key, int slot = 0) {
    Handler h;
    h.obj = key;
    h.type = std::type_index(typeid(void));
    std::memcpy(h.method, &slot, sizeof slot);
    erase(h);
  }
  // Removes every handler whose object is `key`.
  void removeAll(const void* key) {
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [key](const Handler& h) { return h.obj == key; });
    list_ = std::move(next);
  }
  void clear() { list_ = std::make_shared<List>(); }

  void raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    for (const Handler& h : *snapshot) h.fn(args...);
  }
  void operator()(Args... args) const { raise(args...); }

  size_t count() const { return list_->size(); }
  bool empty() const { return list_->empty(); }

 private:
  struct Handler {
    const void* obj = nullptr;
    std::type_index type = std::type_index(typeid(void));
    unsigned char method[2 * sizeof(void*)] = {};
    std::function<void(Args...)> fn;
    bool sameAs(const Handler& o) const {
      return obj == o.obj && type == o.type && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  using List = std::vector<Handler>;

  template <class C>
  static Handler makeKey(C* obj, void (C::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Handler::method));
    Handler h;
    h.obj = obj;
    h.type = std::type_index(typeid(method));
    std::memcpy(h.method, &method, sizeof method);
    return h;
  }
  void push(Handler h) {
    auto next = std::make_shared<List>(*list_);
    next->push_back(std::move(h));
    list_ = std::move(next);
  }
  void erase(const Handler& key) {
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i].sameAs(key)) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const List> list_ = std::make_shared<List>();
};

}  // namespace volley::engine
