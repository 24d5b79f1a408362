// BackendChoice: --backend, else the preference "BACKEND_URL", else the embedded backend.
#include "app/BackendChoice.h"

#include <memory>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/BackendHttp.h"
#include "platform/services/BackendService.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UISettings.h"

namespace volley::app {

// The settings screen edits the same preference start-up reads.
static_assert(std::string_view(BackendUrlPreference) == UISettings::BackendUrlPreference);

namespace {

std::string& commandLineUrl() {
  static std::string url;
  return url;
}

// The URL the HTTP backend in use was made for: a second InstallGame keeps it.
std::string& installedUrl() {
  static std::string url;
  return url;
}

}  // namespace

void SetBackendUrlFromCommandLine(std::string url) { commandLineUrl() = std::move(url); }

std::string InstallChosenBackend() {
  std::string url = commandLineUrl();
  if (url.empty() && storage::PlayerPrefs::IsOpen()) url = storage::PlayerPrefs::GetString(BackendUrlPreference, "");
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return {};
  if (!services::HttpBackend::ValidBaseUrl(url)) {
    engine::Log::error("Backend: '" + url +
                       "' is not an http:// or https:// server address; playing on the embedded backend");
    return {};
  }
  if (installedUrl() != url) {
    services::HttpBackend::Options options;
    options.baseUrl = url;
    services::BackendService::Set(std::make_unique<services::HttpBackend>(std::move(options)));
    installedUrl() = url;
    engine::Log::info("Backend: " + url);
  }
  return url;
}

}  // namespace volley::app
