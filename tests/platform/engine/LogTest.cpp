// Log: the printed form, print filtering, and nested captures.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace volley::engine {
namespace {

// Checks what Log prints to stderr and what LogCapture objects record, which are two separate
// outputs of the same calls. Print level and printing on or off are static settings, so a test
// that changes them must put them back before it ends.
TEST(Log, PrintsEachLevelWithItsPrefixToStderr) {
  ::testing::internal::CaptureStderr();
  Log::info("ready");
  Log::warning("slow");
  Log::error("broken");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] ready\n[warning] slow\n[error] broken\n");
}

TEST(Log, PrintLevelAndPrintingFilterOnlyWhatIsPrinted) {
  // Records all three lines, though only one is printed: the filters act on printing, not on
  // captures.
  LogCapture capture;
  Log::setPrintLevel(LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  Log::info("hidden");
  Log::warning("shown");
  Log::setPrinting(false);
  Log::error("quiet");
  Log::setPrinting(true);
  Log::setPrintLevel(LogLevel::Info);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] shown\n");
  EXPECT_EQ(capture.entries().size(), 3u);
}

TEST(Log, CapturesNestAndEachSeesTheLinesWrittenWhileItLives) {
  Log::setPrinting(false);
  LogCapture outer;
  Log::info("before");
  {
    LogCapture inner;
    Log::warning("both see this");
    EXPECT_TRUE(inner.contains(LogLevel::Warning, "both"));
    // The line was written before this capture existed.
    EXPECT_FALSE(inner.containsText("before"));
    EXPECT_FALSE(inner.contains(LogLevel::Error, "both"));
  }
  Log::error("after");
  Log::setPrinting(true);
  // "before", "both see this" and "after": an inner capture takes nothing away from the outer one.
  EXPECT_EQ(outer.entries().size(), 3u);
  EXPECT_EQ(outer.count(LogLevel::Error), 1);
  EXPECT_TRUE(outer.containsText("after"));
  outer.clear();
  EXPECT_TRUE(outer.entries().empty());
}

TEST(Log, CapturesMayEndInAnyOrder) {
  Log::setPrinting(false);
  // Held by pointer so that the older capture can end while the newer one lives on, the reverse of
  // scope order.
  auto first = std::make_unique<LogCapture>();
  LogCapture second;
  first.reset();
  Log::info("still captured");
  Log::setPrinting(true);
  EXPECT_TRUE(second.containsText("still captured"));
}

}  // namespace
}  // namespace volley::engine
