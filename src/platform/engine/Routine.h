// Routine: a C++20 coroutine resumed by the frame loop (wait seconds, frames, or a condition).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace volley::engine {

// Where a started routine tree is waiting; shared by a routine and the routines it awaits.
struct RoutineState {
  enum class Wait { None, Seconds, RealSeconds, Frames, Until };
  std::coroutine_handle<> leaf;  // the innermost routine, resumed when the wait is over
  Wait wait = Wait::None;
  double until = 0;  // game or real seconds
  int64_t resumeFrame = 0;
  std::function<bool()> condition;
  bool done = false;
};

// The return type of every routine: `Routine fade() { co_await WaitSeconds{0.5f}; ... }`.
// A routine does nothing until it is started (Component::startRoutine, Engine::startRoutine) or
// awaited by another routine, which then waits for it to end.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    bool failed = false;  // an exception left the body: the whole tree ends, the caller is not resumed
    std::size_t frameBytes = LastFrameBytes();  // what operator new was asked for, just before
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a recycling pool (RoutineFrames), so that the delayed calls and small
    // routines a match starts all the time stop allocating once the pool has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  // The size of this routine's frame (0 without one): what ReserveFrames takes.
  std::size_t frameBytes() const { return h_ ? h_.promise().frameBytes : 0; }

  // Keeps `count` more frames of `frameBytes` bytes in the recycling pool, for an owner that may
  // run that many such routines at once: made now (when the owner is built), so that starting
  // them later allocates nothing. ReleaseFrames gives them back when the owner goes.
  static void ReserveFrames(std::size_t frameBytes, int count);
  static void ReleaseFrames(std::size_t frameBytes, int count);
  static std::size_t LastFrameBytes();
  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it at once, up to its first wait, and resumes the caller once it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Resumes on the first frame whose game time is at least `seconds` later; always at least one frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// The same in wall-clock seconds (runs while game time is paused).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes `frames` frames later; WaitFrames{1} is the next frame. 0 or less continues at once.
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Continues at once when the condition already holds, else checks it once per frame.
// g++ 12 may destroy the temporaries of a co_await expression twice. The condition therefore
// lives on the heap behind a pointer that the first destruction (or the wait itself) clears, but
// a lambda that captures by value something with a destructor (a string, a shared_ptr) is itself
// such a temporary: name the awaiter first (`WaitUntil loaded{[load] {…}}; co_await loaded;`).
// Lambdas capturing only references, pointers and plain values are safe inline.
class WaitUntil {
 public:
  template <class F>
  WaitUntil(F&& condition) : condition_(new std::function<bool()>(std::forward<F>(condition))) {}
  WaitUntil(WaitUntil&& o) noexcept : condition_(std::exchange(o.condition_, nullptr)) {}
  WaitUntil(const WaitUntil&) = delete;
  WaitUntil& operator=(const WaitUntil&) = delete;
  WaitUntil& operator=(WaitUntil&&) = delete;
  ~WaitUntil() { delete std::exchange(condition_, nullptr); }

  bool await_ready() const { return !condition_ || !*condition_ || (*condition_)(); }
  // Hands the condition over to the routine's state.
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

}  // namespace volley::engine
