// BackendDeviceId: the device's own identity for the backend login, made once and kept.
#pragma once

#include <string>

namespace volley::services {

// A random id (16 strong random bytes as 32 lower-case hex digits) made on first use and kept in
// the preference key "backend_device_id". The profile reset does not delete that key, so the
// device keeps its account across resets. Main thread only.
class BackendDeviceId {
 public:
  static constexpr const char* PreferenceKey = "backend_device_id";

  // The stored id; a missing or malformed one is replaced by a new one. Empty only when the random
  // source fails (logged); a login with it then fails.
  static std::string Get();
};

}  // namespace volley::services
