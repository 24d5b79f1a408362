// ServicesComponents: scene files can name the label and language-button components.
#include "services/ServicesComponents.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "services/LanguageButton.h"
#include "services/TranslateByKey.h"

namespace volley {
namespace {

// Checks that components can be built by type name from JSON settings, as a scene file asks for
// them. SetUp registers the factories, build looks one up and runs it on a new object, and each
// test casts the result to its concrete type to read the field that was set. TearDown empties the
// shared template registry, so registrations do not carry over into other tests.
class ServicesComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterServicesComponents(); }
  void TearDown() override { engine::Templates::Clear(); }

  engine::Component& build(const char* type, const nlohmann::ordered_json& settings) {
    const engine::ComponentFactory* factory = engine::Templates::FindComponent(type);
    EXPECT_NE(factory, nullptr) << type;
    const engine::Params params(&settings);
    return (*factory)(engine_.createObject(type), params);
  }

  engine::Engine engine_;
};

TEST_F(ServicesComponentsTest, ALabelTakesItsKeyFromTheScene) {
  auto* label = dynamic_cast<TranslateByKey*>(&build("TranslateByKey", {{"key", "settings"}}));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->key, "settings");
}

TEST_F(ServicesComponentsTest, AButtonTakesItsLanguageByNumberOrByName) {
  struct Case {
    nlohmann::ordered_json settings;
    PseudoLanguage lang;
  };
  // The number is taken as the enum's value, so 8 gives German. A missing setting and an unknown
  // name both end in English.
  const Case cases[] = {
      {{{"lang", 8}}, PseudoLanguage::German},
      {{{"lang", "Thai"}}, PseudoLanguage::Thai},
      {{{"lang", "ChineseTW"}}, PseudoLanguage::ChineseTW},
      {nlohmann::ordered_json::object(), PseudoLanguage::English},
      {{{"lang", "Klingon"}}, PseudoLanguage::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    auto* button = dynamic_cast<LanguageButton*>(&build("LanguageButton", c.settings));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->lang, c.lang);
  }
}

}  // namespace
}  // namespace volley
