// TranslateByKey: labels wait for the service, follow language changes and let go when destroyed.
#include "services/TranslateByKey.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "services/LocalizationTestBase.h"

namespace volley::services_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Runs labels against a real localization service and the fixture table. makeLabel builds an
// object with a text and a key; a frame then lets the label start and translate itself. After
// that, language changes reach it through the service's OnLanguageChanged event, without waiting
// for a frame.
class TranslateByKeyTest : public LocalizationTestBase {
 protected:
  engine::Text& makeLabel(const std::string& key, const std::string& name = "Label") {
    engine::GameObject& obj = engine.createObject(name);
    engine::Text& text = obj.addComponent<engine::Text>();
    // A marker that shows whether the label has written its text yet.
    text.text = "unset";
    obj.addComponent<TranslateByKey>().key = key;
    return text;
  }
};

TEST_F(TranslateByKeyTest, ALabelWaitsForTheServiceAndThenFollowsEveryLanguageChange) {
  engine::Text& label = makeLabel("two");
  runFrames(3);
  EXPECT_EQ(label.text, "unset");

  Localization& loc = loadedService(PseudoLanguage::English);
  runFrames(1);
  EXPECT_EQ(label.text, "two");

  loc.SetLanguage(PseudoLanguage::Russian);  // at once, without a frame
  EXPECT_EQ(label.text, "два");
  loc.SetLanguage(PseudoLanguage::Japanese);  // no text there: the key shows
  EXPECT_EQ(label.text, "two");
}

TEST_F(TranslateByKeyTest, ALabelMadeAfterTheServiceIsTranslatedOnItsFirstFrame) {
  loadedService(PseudoLanguage::Russian);
  engine::Text& label = makeLabel("lines");
  runFrames(1);
  EXPECT_EQ(label.text, "одна\nдве");
}

TEST_F(TranslateByKeyTest, AnObjectWithoutTextIsLoggedAtStartAndAtEachChange) {
  Localization& loc = loadedService(PseudoLanguage::English);
  engine.createObject("Caption").addComponent<TranslateByKey>().key = "two";
  LogCapture log;
  runFrames(1);
  EXPECT_TRUE(log.contains(LogLevel::Error, "No text component on object Caption"));
  // Cleared so that the second check can be met only by a message from the language change.
  log.clear();
  loc.SetLanguage(PseudoLanguage::Russian);
  EXPECT_TRUE(log.contains(LogLevel::Error, "No text component on object Caption"));
}

TEST_F(TranslateByKeyTest, ADestroyedLabelUnsubscribes) {
  Localization& loc = loadedService(PseudoLanguage::English);
  makeLabel("two", "Doomed");
  engine::Text& kept = makeLabel("two", "Kept");
  runFrames(1);
  // Both labels subscribe during the frame above, so the count is taken after it.
  const size_t subscribed = loc.OnLanguageChanged.count();
  ASSERT_EQ(subscribed, 2u);

  engine::Engine::Destroy(*engine.find("Doomed"));
  runFrames(1);
  EXPECT_EQ(loc.OnLanguageChanged.count(), 1u);
  // A handler left behind by the destroyed label would be called here; the remaining label must
  // still be translated.
  loc.SetLanguage(PseudoLanguage::Russian);
  EXPECT_EQ(kept.text, "два");
}

}  // namespace
}  // namespace volley::services_test
