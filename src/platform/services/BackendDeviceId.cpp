// BackendDeviceId: a random hex id kept in the preference store.
#include "platform/services/BackendDeviceId.h"

#include <cstdint>
#include <vector>

#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley::services {

namespace {

// Returns the stored device id, or makes, stores and returns a new one when the stored text is not
// 32 lower-case hex digits. A failed random source returns before anything is stored, so the next
// call tries again.
constexpr size_t IdBytes = 16;

bool wellFormed(const std::string& id) {
  if (id.size() != IdBytes * 2) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string BackendDeviceId::Get() {
  std::string id = storage::PlayerPrefs::GetString(PreferenceKey);
  if (wellFormed(id)) return id;
  const std::vector<uint8_t> bytes = crypto::RandomBytes(IdBytes);
  if (bytes.size() != IdBytes) {
    engine::Log::error("Backend: cannot make a device id: the random source failed");
    return {};
  }
  static const char digits[] = "0123456789abcdef";
  id.clear();
  for (uint8_t b : bytes) {
    // High half first: 0xa7 becomes "a7", so 16 bytes give the 32 digits wellFormed asks for.
    id.push_back(digits[b >> 4]);
    id.push_back(digits[b & 15]);
  }
  storage::PlayerPrefs::SetString(PreferenceKey, id);
  return id;
}

}  // namespace volley::services
