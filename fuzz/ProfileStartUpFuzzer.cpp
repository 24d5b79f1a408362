// ProfileStartUpFuzzer: libFuzzer target for the whole profile start-up (clean-up, migrations) from a fuzzed file.
#include <cstddef>
#include <cstdint>

#include "FuzzEntries.h"
#include "SaveFuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  volley::fuzz::PrepareFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return volley::fuzz::FuzzProfileStartUp(data, size);
}
