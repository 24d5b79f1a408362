// Counts the game executable's heap allocations (operator new), so that `volley watch
// --benchmark` can show whether a steady frame allocates. Linked into the executable only (not
// into the sanitizer builds, whose allocator must stay theirs); the benchmark reads the count
// through a weak symbol and reports nothing when it is absent.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> g_allocations{0};
std::atomic<int> g_traceLeft{0};
// The calling thread's own share: a frame is the main thread's, a file save the worker's.
thread_local int64_t t_allocations = 0;
thread_local bool g_tracing = false;  // backtrace itself may allocate

// The call stack of an allocation on stderr, while armed (names need -rdynamic).
void trace() {
  if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || g_tracing) return;
  g_tracing = true;
  g_traceLeft.fetch_sub(1, std::memory_order_relaxed);
  void* frames[24];
  const int n = backtrace(frames, 24);
  const char line[] = "--- allocation\n";
  (void)!write(2, line, sizeof line - 1);
  backtrace_symbols_fd(frames, n, 2);
  g_tracing = false;
}

void count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
}

void* allocate(std::size_t size) {
  count();
  trace();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::size_t alignment) {
  count();
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

extern "C" int64_t volley_heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }
extern "C" int64_t volley_heap_allocations_this_thread() { return t_allocations; }
extern "C" void volley_heap_trace(int count) { g_traceLeft.store(count, std::memory_order_relaxed); }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocateAligned(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
