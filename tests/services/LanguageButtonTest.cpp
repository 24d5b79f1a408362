// LanguageButton: the language picker's buttons and what pressing one does to every label.
#include "services/LanguageButton.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Widgets.h"
#include "services/LocalizationTestBase.h"
#include "services/TranslateByKey.h"

namespace volley::services_test {
namespace {

using PL = PseudoLanguage;

// Follows a press on a language button through the localization service to every button and label.
// A LanguageButton sits beside an engine Button, attaches to the service once one is registered,
// and from then on keeps its button disabled while its language is the current one. Frames must
// run after creating components, so that they can attach.
class LanguageButtonTest : public LocalizationTestBase {
 protected:
  engine::Button& makeButton(PL language) {
    engine::GameObject& obj = engine.createObject("Button" + std::to_string(static_cast<int>(language)));
    engine::Button& button = obj.addComponent<engine::Button>();
    obj.addComponent<LanguageButton>().lang = language;
    return button;
  }
};

TEST_F(LanguageButtonTest, PressingGermanDisablesItsButtonEnablesTheOthersAndRelabelsEverything) {
  Localization& loc = makeService(false);
  std::vector<std::pair<PL, engine::Button*>> buttons;
  for (PL language : loc.languages) buttons.emplace_back(language, &makeButton(language));
  engine::GameObject& labelObj = engine.createObject("Label");
  engine::Text& label = labelObj.addComponent<engine::Text>();
  labelObj.addComponent<TranslateByKey>().key = "full";

  loc.Load("Localizations/localization", nullptr);
  // The language is set while Core::Localization is still unset, so buttons and label must later
  // pick up the current state by themselves, without a change event.
  loc.SetLanguage(PL::English);
  runFrames(2);  // no service in the registry yet: nothing reacts
  for (auto& [language, button] : buttons) EXPECT_TRUE(button->interactable);
  EXPECT_EQ(label.text, "");

  Core::Localization = &loc;
  runFrames(1);
  for (auto& [language, button] : buttons)
    EXPECT_EQ(button->interactable, language != PL::English) << static_cast<int>(language);
  EXPECT_EQ(label.text, "en");

  // No frame runs after the click: the service, the stored number (8 for German), the buttons and
  // the label all change within the call.
  for (auto& [language, button] : buttons)
    if (language == PL::German) button->click();
  EXPECT_EQ(loc.currentLang, PL::German);
  EXPECT_EQ(storage::PlayerPrefs::GetInt("LANGUAGE", -1), 8);
  for (auto& [language, button] : buttons)
    EXPECT_EQ(button->interactable, language != PL::German) << static_cast<int>(language);
  EXPECT_EQ(label.text, "de");
}

TEST_F(LanguageButtonTest, TheCurrentLanguagesButtonDoesNothingWhenPressed) {
  Localization& loc = loadedService(PL::Thai);
  engine::Button& thai = makeButton(PL::Thai);
  runFrames(1);
  int changes = 0;
  // Added after the language was loaded, so the count covers only what the click causes.
  loc.OnLanguageChanged.add(this, [&changes] { ++changes; });
  thai.click();
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(thai.interactable);
}

TEST_F(LanguageButtonTest, AButtonWhosePickerIsGoneNeitherReactsNorIsCalled) {
  Localization& loc = loadedService(PL::English);
  engine::Button& french = makeButton(PL::French);
  runFrames(1);
  // The one subscriber is the picker component, which makes the later count of 0 proof that its
  // removal also unsubscribed it.
  ASSERT_EQ(loc.OnLanguageChanged.count(), 1u);

  // Only the component is destroyed, not its object; the frame that follows lets the destruction
  // take effect.
  engine::Engine::Destroy(*french.gameObject().getComponent<LanguageButton>());
  runFrames(1);
  EXPECT_EQ(loc.OnLanguageChanged.count(), 0u);
  french.click();  // the button outlives its picker component: the click is dropped
  EXPECT_EQ(loc.currentLang, PL::English);
  loc.SetLanguage(PL::Korean);
  EXPECT_TRUE(french.interactable);
}

}  // namespace
}  // namespace volley::services_test
