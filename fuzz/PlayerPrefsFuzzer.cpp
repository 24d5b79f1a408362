// PlayerPrefsFuzzer: libFuzzer target for keys and values through the preference store.
#include <cstddef>
#include <cstdint>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  volley::fuzz::PrepareFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return volley::fuzz::FuzzPlayerPrefs(data, size);
}
