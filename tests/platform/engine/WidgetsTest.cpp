// Widgets: a button runs its handlers only when interactable.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace volley::engine {
namespace {

TEST(Button, ClickRunsHandlersInOrderOnlyWhenInteractable) {
  Engine engine;
  Button& button = engine.createObject("Play").addComponent<Button>();
  std::string log;
  button.addListener([&] { log += "a"; });
  button.addListener([&] {
    log += "b";
    button.removeAllListeners();  // safe from inside a click; takes effect on the next one
  });
  button.interactable = false;
  button.click();
  EXPECT_EQ(log, "");
  button.interactable = true;
  button.click();
  EXPECT_EQ(log, "ab");
  button.click();
  EXPECT_EQ(log, "ab");
}

}  // namespace
}  // namespace volley::engine
