// BackendChoice: which backend the game talks to, the embedded one or volley-server at a URL.
#pragma once

#include <string>

namespace volley::app {

// The device preference that keeps a server URL between launches (a settings screen may show and
// change it); --backend wins over it for one run.
inline constexpr const char* BackendUrlPreference = "BACKEND_URL";

// Remembers --backend URL for InstallChosenBackend (empty: none given).
void SetBackendUrlFromCommandLine(std::string url);

// With a URL from the command line or the preference, makes the HTTP backend the process's
// backend and returns the URL; else leaves the backend alone (the embedded default) and returns
// "". A malformed URL is logged and the embedded backend stays. Needs the preference store open.
std::string InstallChosenBackend();

}  // namespace volley::app
