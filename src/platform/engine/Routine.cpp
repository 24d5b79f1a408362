// Routine: coroutine plumbing; the frame loop (Engine) decides when a waiting routine resumes.
#include "platform/engine/Routine.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace volley::engine {

namespace {

// Every wait resumes no earlier than the next frame.
void beginWait(Routine::Handle h, RoutineState::Wait kind) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = kind;
  const Engine* e = Engine::tryCurrent();
  s->resumeFrame = (e ? e->frameCount() : 0) + 1;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation && !p.failed) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  // The outermost routine ended, or an exception ends the whole tree.
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

namespace {

// Freed routine frames kept by size class (64-byte steps up to 2 KiB) for the next routine of
// that size; bigger frames go to the heap. Main thread only, like every routine.
class RoutineFrames {
 public:
  static constexpr std::size_t Step = 64;
  static constexpr std::size_t Classes = 32;

  void* take(std::size_t size) {
    lastSize_ = size;
    const std::size_t c = classOf(size);
    if (c >= Classes) return ::operator new(size);
    if (FreeFrame* f = free_[c]) {
      free_[c] = f->next;
      return f;
    }
    return ::operator new((c + 1) * Step);
  }
  void give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c >= Classes) {
      ::operator delete(frame);
      return;
    }
    if (toDrop_[c] > 0) {  // a released reservation: this frame goes back to the heap
      --toDrop_[c];
      ::operator delete(frame);
      return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = free_[c];
    free_[c] = f;
  }
  void reserve(std::size_t size, int count) {
    const std::size_t c = classOf(size);
    if (size == 0 || c >= Classes) return;
    for (int i = 0; i < count; ++i) {
      if (toDrop_[c] > 0) {  // a frame due to go stays for this reservation instead
        --toDrop_[c];
        continue;
      }
      auto* f = static_cast<FreeFrame*>(::operator new((c + 1) * Step));
      f->next = free_[c];
      free_[c] = f;
    }
  }
  void release(std::size_t size, int count) {
    const std::size_t c = classOf(size);
    if (size == 0 || c >= Classes) return;
    for (int i = 0; i < count; ++i) {
      if (FreeFrame* f = free_[c]) {
        free_[c] = f->next;
        ::operator delete(f);
      } else {
        ++toDrop_[c];  // in use now: dropped when given back
      }
    }
  }
  std::size_t lastSize() const { return lastSize_; }
  ~RoutineFrames() {
    for (FreeFrame*& head : free_)
      while (head) ::operator delete(std::exchange(head, head->next));
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Step; }
  FreeFrame* free_[Classes] = {};
  int toDrop_[Classes] = {};
  std::size_t lastSize_ = 0;
};

RoutineFrames& frames() {
  static RoutineFrames pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return frames().take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { frames().give(frame, size); }

std::size_t Routine::LastFrameBytes() { return frames().lastSize(); }
void Routine::ReserveFrames(std::size_t frameBytes, int count) { frames().reserve(frameBytes, count); }
void Routine::ReleaseFrames(std::size_t frameBytes, int count) { frames().release(frameBytes, count); }

void Routine::promise_type::unhandled_exception() {
  failed = true;
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::error("Routine ended by an exception: " + what);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

// The handle is cleared as it goes, so a second destruction of the same temporary (g++ 12 can do
// that to co_await operands) finds nothing to destroy.
Routine::~Routine() {
  if (h_) std::exchange(h_, {}).destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = h_.promise();
  child.state = caller.promise().state;
  child.continuation = caller;
  if (child.state) child.state->leaf = h_;
  return h_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::Seconds);
  if (RoutineState* s = h.promise().state) s->until = Time::timeAsDouble() + static_cast<double>(seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::RealSeconds);
  if (RoutineState* s = h.promise().state) s->until = Time::realtimeSinceStartup() + static_cast<double>(seconds);
}

void WaitFrames::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::Frames);
  if (RoutineState* s = h.promise().state) {
    const Engine* e = Engine::tryCurrent();
    s->resumeFrame = (e ? e->frameCount() : 0) + frames;
  }
}

void WaitUntil::await_suspend(Routine::Handle h) {
  beginWait(h, RoutineState::Wait::Until);
  std::unique_ptr<std::function<bool()>> owned(std::exchange(condition_, nullptr));
  if (RoutineState* s = h.promise().state) s->condition = std::move(*owned);
}

}  // namespace volley::engine
