// The benchmark binary counts its heap allocations with the game executable's counting
// operator new (src/app/counting/HeapCount.cpp, linked into both).
#include "AllocationCounter.h"

extern "C" int64_t volley_heap_allocations();
extern "C" int64_t volley_heap_allocations_this_thread();
extern "C" void volley_heap_trace(int count);

int64_t volley::bench::AllocationCount() { return volley_heap_allocations(); }

int64_t volley::bench::ThreadAllocationCount() { return volley_heap_allocations_this_thread(); }

void volley::bench::TraceNextAllocations(int count) { volley_heap_trace(count); }
