// AllocationCounter: counts the heap allocations of the benchmark process (operator new).
#pragma once

#include <cstdint>

namespace volley::bench {

// Allocations made through operator new since the process started; read it before and after
// the code under test.
int64_t AllocationCount();

}  // namespace volley::bench
