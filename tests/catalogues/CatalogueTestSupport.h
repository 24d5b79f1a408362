// CatalogueTestSupport: fixture folders, an empty registry and a quiet log for catalogue tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Catalogues.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley::testing {

inline std::string CatalogueFixtures() { return std::string(VOLLEY_TEST_FIXTURES) + "/catalogues"; }
inline std::string ValidCatalogueAssets() { return CatalogueFixtures() + "/valid"; }
inline std::string ShippedAssets() { return std::string(VOLLEY_TEST_FIXTURES) + "/../../assets"; }

// Every test starts with empty registry slots and the valid fixture as the assets folder; the
// process-wide state is put back afterwards.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Warning);
    engine::Log::setPrinting(false);
    Core::ResetRegistryForTests();
    previousAssets_ = engine::Resources::assetsDir();
    engine::Resources::setAssetsDir(ValidCatalogueAssets());
  }
  void TearDown() override {
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    engine_.reset();
    engine::Templates::Clear();
    engine::Resources::setAssetsDir(previousAssets_);
    engine::Log::setPrinting(true);
    copyFolder_.reset();
  }

  // An engine for the tests that create pools; every name in `templates` becomes an empty
  // template whose builds are recorded in `built`, in order.
  engine::Engine& startEngine(std::initializer_list<const char*> templates = {}) {
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7, .assetsDir = ValidCatalogueAssets()});
    for (const char* name : templates) {
      std::string n = name;
      engine::Templates::Register(n, [this, n](engine::GameObject&) { built.push_back(n); });
    }
    return *engine_;
  }

  // The names of `built`, each once, in the order of their first build.
  std::vector<std::string> firstBuilds() const {
    std::vector<std::string> order;
    for (const std::string& n : built)
      if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
    return order;
  }

  std::vector<std::string> built;

  // A writable copy of the valid fixture (for tests that break one file).
  std::string copyOfValidAssets() {
    copyFolder_.emplace("volley-catalogues");
    EXPECT_TRUE(copyFolder_->valid());
    std::filesystem::copy(ValidCatalogueAssets(), copyFolder_->path(), std::filesystem::copy_options::recursive);
    return copyFolder_->path();
  }

  static void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::string previousAssets_;
  std::optional<storage::TemporaryFolder> copyFolder_;
};

}  // namespace volley::testing
