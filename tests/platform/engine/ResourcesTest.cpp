// Resources: reading assets with or without their extension.
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"

namespace volley::engine {
namespace {

TEST(Resources, LoadTextAddsTheExtensionWhenNeededAndGivesNothingForMissingFiles) {
  Resources::setAssetsDir(std::string(VOLLEY_TEST_FIXTURES) + "/engine");
  const auto text = Resources::LoadText("Scenes/Empty");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "{}\n");
  EXPECT_EQ(Resources::LoadText("Scenes/Empty.json"), text);
  EXPECT_EQ(Resources::FullPath("Scenes/Empty"), Resources::assetsDir() + "/Scenes/Empty.json");
  EXPECT_FALSE(Resources::LoadText("Scenes/Nothing").has_value());
  EXPECT_FALSE(Resources::LoadText("Scenes").has_value());  // a folder is not a file
  EXPECT_FALSE(Resources::LoadText("").has_value());
  EXPECT_EQ(Resources::FullPath("Scenes/Nothing"), "");
  Resources::setAssetsDir("");
  EXPECT_NE(Resources::assetsDir(), "");  // back to the build's assets
}

}  // namespace
}  // namespace volley::engine
