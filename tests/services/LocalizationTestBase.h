// LocalizationTestBase: an engine, in-memory device settings and the fixture text tables.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/LocalSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Localization.h"

namespace volley::services_test {

class LocalizationTestBase : public ::testing::Test {
 protected:
  // An assets folder under tests/fixtures/localization/ ("rows" holds the edge-case table; the
  // folder itself holds no table at all).
  static std::string fixtureAssets(const std::string& name = "rows") {
    std::string dir = std::string(VOLLEY_TEST_FIXTURES) + "/localization";
    return name.empty() ? dir : dir + "/" + name;
  }

  void SetUp() override {
    storage::PlayerPrefs::OpenInMemory();
    shippedAssets_ = engine::Resources::assetsDir();
    engine::Resources::setAssetsDir(fixtureAssets());
    engine::Application::setSystemLanguage(engine::SystemLanguage::English);
    settings = std::make_unique<LocalSettings>();
    Core::LocalSettings = settings.get();
  }

  void TearDown() override {
    Core::Localization = nullptr;
    Core::LocalSettings = nullptr;
    engine::Resources::setAssetsDir(shippedAssets_);
    storage::PlayerPrefs::Close();
  }

  // A service on its own object; `publish` puts it in the registry slot as start-up does.
  Localization& makeService(bool publish = true) {
    Localization& loc = engine.createObject("Localization").addComponent<Localization>();
    if (publish) Core::Localization = &loc;
    return loc;
  }

  // A published service that has read the fixture table, in `language`.
  Localization& loadedService(PseudoLanguage language) {
    Localization& loc = makeService();
    loc.Load("Localizations/localization", nullptr);
    loc.SetLanguage(language);
    return loc;
  }

  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.runFrame(1.0f / 60);
  }

  const std::string& shippedAssets() const { return shippedAssets_; }

  engine::Engine engine;
  std::unique_ptr<LocalSettings> settings;

 private:
  std::string shippedAssets_;
};

}  // namespace volley::services_test
