// BalanceFuzzer: libFuzzer target for the balance and reward operations with fuzzed amounts.
#include <cstddef>
#include <cstdint>

#include "FuzzEntries.h"
#include "SaveFuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  volley::fuzz::PrepareFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return volley::fuzz::FuzzBalanceOperations(data, size);
}
