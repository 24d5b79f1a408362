// The remembered window size: what the file may hold and what a damaged one gives.
#include <gtest/gtest.h>

#include "platform/desktop/GameWindow.h"

namespace volley::desktop {
namespace {

TEST(GameWindowTest, RememberedSizeReadsBackAndDamageGivesTheDefault) {
  const WindowSize full{2560, 1440, true};
  const WindowSize back = ParseWindowSize(FormatWindowSize(full));
  EXPECT_EQ(back.width, 2560);
  EXPECT_EQ(back.height, 1440);
  EXPECT_TRUE(back.fullscreen);

  for (const char* damaged : {"", "1280", "1280 720", "wide 720 0", "1280 720 2", "1 1 0", "99999 720 0", "-1280 720 0",
                              "1280 720 0x", "\x01\x02"}) {
    const WindowSize s = ParseWindowSize(damaged);
    EXPECT_EQ(s.width, 1280) << damaged;
    EXPECT_EQ(s.height, 720) << damaged;
    EXPECT_FALSE(s.fullscreen) << damaged;
  }
  EXPECT_EQ(ParseWindowSize(" 800\t600\n0\n").width, 800) << "spacing is free";
}

}  // namespace
}  // namespace volley::desktop
