// AllocationCounter: counts the heap allocations of the benchmark process (operator new).
#pragma once

#include <cstdint>

namespace volley::bench {

// Allocations made through operator new since the process started; read it before and after
// the code under test.
int64_t AllocationCount();
// The calling thread's share of them: told apart from what worker threads (file saves) make.
int64_t ThreadAllocationCount();
// Prints the call stack of each of the next `count` allocations to stderr: where a frame that
// should not allocate does. Benchmarks arm it from VOLLEY_TRACE_ALLOCATIONS.
void TraceNextAllocations(int count);

}  // namespace volley::bench
