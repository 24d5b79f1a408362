// BackendService: the process's backend, the embedded one unless another was set.
#include "platform/services/BackendService.h"

#include <utility>

#include "platform/services/BackendEmbedded.h"
#include "platform/storage/DataFolder.h"

namespace volley::services {

namespace {

struct Current {
  std::unique_ptr<IBackendService> backend;
  bool embeddedDefault = false;
  std::string path;  // of the embedded default's database
};

Current& current() {
  static Current c;
  return c;
}

}  // namespace

IBackendService& BackendService::Get() {
  Current& c = current();
  if (c.backend && !c.embeddedDefault) return *c.backend;
  const std::string path = storage::DataFolder::Combine(DatabaseFileName);
  if (!c.backend || c.path != path) {
    // A new data folder is another device's storage: its accounts live in its own database.
    c.backend.reset();
    EmbeddedBackend::Options options;
    options.databasePath = path;
    c.backend = std::make_unique<EmbeddedBackend>(std::move(options));
    c.embeddedDefault = true;
    c.path = path;
  }
  return *c.backend;
}

void BackendService::Set(std::unique_ptr<IBackendService> backend) {
  Current& c = current();
  c.backend = std::move(backend);
  c.embeddedDefault = false;
  c.path.clear();
}

void BackendService::Reset() { Set(nullptr); }

}  // namespace volley::services
