// The UI driver's script reader: every step form, comments and blanks, and each refusal with its
// line number and reason. Running scripts on the game is what tests/scripts covers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/UiScript.h"
#include "ui/UIState.h"

namespace volley::app {
namespace {

TEST(UiScript, ReadsEveryStepFormWithItsArguments) {
  // The text has 19 lines and gives 17 steps, as the comment and the blank line yield none. It
  // also mixes in what hand-written files contain: spaces round a step, one line ending in a
  // carriage return and newline, and a last line without a newline.
  const UiScriptParse r = ParseUiScript(
      "# a comment\n"
      "\n"
      "  tap lobby/btnPlay  \n"
      "back\n"
      "wait 1.5\n"
      "wait-state Game\n"
      "wait-state GameRewards 600\r\n"
      "expect-state Lobby\n"
      "expect-text confirm/panel/message \"Leave the match? Its progress will be lost.\"\n"
      "expect-text battle/levelText Level 1\n"
      "expect-text a/b \"\"\n"
      "expect-visible battle/levelText\n"
      "expect-hidden lobby\n"
      "wait-visible lifeForAds/panel/btnAds 120\n"
      "dump-ui\n"
      "autopilot on\n"
      "autopilot off\n"
      "clock +3600\n"
      "clock -172800");
  ASSERT_EQ(r.error, "");
  // An assertion rather than an expectation, because everything below indexes the steps up to 16.
  ASSERT_EQ(r.steps.size(), 17u);
  EXPECT_EQ(r.steps[0].kind, UiStepKind::Tap);
  EXPECT_EQ(r.steps[0].path, "lobby/btnPlay");
  EXPECT_EQ(r.steps[0].line, 3);
  // The source kept with a step is the line without its surrounding spaces.
  EXPECT_EQ(r.steps[0].source, "tap lobby/btnPlay");
  EXPECT_EQ(r.steps[1].kind, UiStepKind::Back);
  EXPECT_DOUBLE_EQ(r.steps[2].seconds, 1.5);
  // The step holds its state as a plain int32_t, hence the cast of the enum value on this side.
  EXPECT_EQ(r.steps[3].state, static_cast<int32_t>(UIState::Game));
  // This `wait-state` names no timeout, so the reader fills in the default; the next one gives its
  // own.
  EXPECT_DOUBLE_EQ(r.steps[3].seconds, DefaultStateTimeout);
  EXPECT_EQ(r.steps[4].state, static_cast<int32_t>(UIState::GameRewards));
  // This line ends in a carriage return, which must not become part of the number.
  EXPECT_DOUBLE_EQ(r.steps[4].seconds, 600.0);
  EXPECT_EQ(r.steps[5].kind, UiStepKind::ExpectState);
  // The quotes are taken off, while the spaces and the question mark between them stay.
  EXPECT_EQ(r.steps[6].text, "Leave the match? Its progress will be lost.");
  EXPECT_EQ(r.steps[7].text, "Level 1") << "the rest of the line, unquoted";
  EXPECT_EQ(r.steps[8].text, "") << "\"\" expects an empty text";
  EXPECT_EQ(r.steps[9].kind, UiStepKind::ExpectVisible);
  EXPECT_EQ(r.steps[10].kind, UiStepKind::ExpectHidden);
  EXPECT_EQ(r.steps[11].kind, UiStepKind::WaitVisible);
  EXPECT_EQ(r.steps[11].path, "lifeForAds/panel/btnAds");
  EXPECT_DOUBLE_EQ(r.steps[11].seconds, 120.0);
  EXPECT_EQ(r.steps[12].kind, UiStepKind::DumpUi);
  EXPECT_TRUE(r.steps[13].on);
  EXPECT_FALSE(r.steps[14].on);
  EXPECT_EQ(r.steps[14].line, 17);
  EXPECT_EQ(r.steps[15].kind, UiStepKind::Clock);
  EXPECT_EQ(r.steps[15].clockSeconds, 3600);
  // Two days are 2 * 86400 = 172800 seconds, and the sign is kept in the value.
  EXPECT_EQ(r.steps[16].clockSeconds, -172800) << "the clock set back by two days";
}

TEST(UiScript, ABadLineIsRefusedWithItsNumberAndWhatIsWrong) {
  struct Case {
    // A string_view, since one script holds a NUL byte and is given with its length of 7. Built
    // from the bare literal it would end at the NUL and read as `tap a`, a well-formed step.
    std::string_view script;
    const char* error;
  };
  // Values just outside a range stand beside plain nonsense: 3601 for a wait of at most 3600, 0
  // for a grant that starts at 1. `nan` has a row of its own because it compares false with both
  // ends of a range, so a test for "below 0 or above 3600" alone would let it through. The rows
  // `expect-state lobby` and `Tap` hold the names to their exact case.
  const Case cases[] = {
      {"tap", "line 1: 'tap' needs the object path of a widget"},
      {"back\ntap a b", "line 2: 'tap' takes no more than that, not 'b'"},
      {"wait", "line 1: 'wait' needs a number of seconds from 0 to 3600, not ''"},
      {"wait soon", "line 1: 'wait' needs a number of seconds from 0 to 3600, not 'soon'"},
      {"wait -1", "line 1: 'wait' needs a number of seconds from 0 to 3600, not '-1'"},
      {"wait 3601", "line 1: 'wait' needs a number of seconds from 0 to 3600, not '3601'"},
      {"wait nan", "line 1: 'wait' needs a number of seconds from 0 to 3600, not 'nan'"},
      {"\n\nwait-state Shop", "line 3: unknown state 'Shop' ("},
      {"wait-state", "line 1: 'wait-state' needs a state ("},
      {"wait-state Lobby x", "line 1: the timeout of 'wait-state' needs a number of seconds"},
      {"expect-state lobby", "line 1: unknown state 'lobby'"},
      {"expect-text a/b", "line 1: 'expect-text' needs the text after the path"},
      {"expect-visible", "line 1: 'expect-visible' needs the object path of a widget"},
      {"wait-visible a/b soon", "line 1: the timeout of 'wait-visible' needs a number of seconds"},
      {"autopilot", "line 1: 'autopilot' needs on or off, not ''"},
      {"autopilot yes", "line 1: 'autopilot' needs on or off, not 'yes'"},
      {"clock 3600", "line 1: 'clock' needs +SECONDS or -SECONDS (at most 31622400), not '3600'"},
      {"clock +", "line 1: 'clock' needs +SECONDS or -SECONDS"},
      {"clock +1.5", "line 1: 'clock' needs +SECONDS or -SECONDS"},
      {"clock -99999999999", "line 1: 'clock' needs +SECONDS or -SECONDS"},
      {"dump-ui now", "line 1: 'dump-ui' takes no more than that, not 'now'"},
      {"grant Energy 1", "line 1: 'grant' needs Soft, Hard, Key1 or Key2, not 'Energy'"},
      {"grant Key1 0", "line 1: 'grant' needs a whole amount from 1 to 1000000, not '0'"},
      {"grant Key1 1.5", "line 1: 'grant' needs a whole amount from 1 to 1000000, not '1.5'"},
      {"grant Soft 5 more", "line 1: 'grant' takes no more than that, not 'more'"},
      {"# ok\nscreenshot", "line 2: 'screenshot' needs a file name"},
      {"screenshot a.png b.png", "line 1: 'screenshot' takes no more than that, not 'b.png'"},
      {"snapshot a.png", "line 1: unknown step 'snapshot' (tap, back,"},
      {"Tap lobby/btnPlay", "line 1: unknown step 'Tap'"},
      {std::string_view("tap a\0b", 7), "line 1: the line holds a NUL byte"},
  };
  for (const Case& c : cases) {
    // Names the script in any failure below, as the loop runs all rows through the same two
    // checks. The copy keeps the view's full length, the NUL included.
    SCOPED_TRACE(std::string(c.script));
    const UiScriptParse r = ParseUiScript(c.script);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Some rows rely on that: they stop at an opening bracket or before the end of the sentence,
    // and the list of known states or steps can grow without touching them.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    // Holds even when good lines come before the bad one: in "back\ntap a b" the valid `back` is
    // not handed out either.
    EXPECT_TRUE(r.steps.empty()) << "a refused script runs nothing";
  }
}

TEST(UiScript, TheLanguageAndSkinChecksTakeAPathAndASkinId) {
  const UiScriptParse r = ParseUiScript("expect-localized settings\nexpect-player-skin 12");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_EQ(r.steps[0].kind, UiStepKind::ExpectLocalized);
  EXPECT_EQ(r.steps[0].path, "settings");
  EXPECT_EQ(r.steps[1].kind, UiStepKind::ExpectPlayerSkin);
  EXPECT_EQ(r.steps[1].number, 12);
  // An id has to be a whole number above 0 with nothing after it, so 0, `two` and `3x` are all
  // refused. The last two scripts give `expect-localized` no path and one word too many.
  for (const char* bad : {"expect-player-skin", "expect-player-skin 0", "expect-player-skin two",
                          "expect-player-skin 3x", "expect-localized", "expect-localized a b"})
    EXPECT_FALSE(ParseUiScript(bad).error.empty()) << bad;
}

// No steps is a valid result and not an error. The last script also has a line of spaces only and
// ends in a comment without a newline.
TEST(UiScript, AnEmptyOrCommentOnlyScriptHasNoSteps) {
  for (const char* script : {"", "\n", "# nothing\n\n   \n# at all"}) {
    const UiScriptParse r = ParseUiScript(script);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.steps.empty());
  }
}

TEST(UiScript, TheCommandLineTakesTheScriptAndTheOfferWallCommand) {
  const ParseResult script = ParseCommandLine({"--headless", "--script", "s.txt", "--data-dir", "d"});
  ASSERT_EQ(script.error, "");
  EXPECT_EQ(script.options.scriptFile, "s.txt");
  // A missing value and an empty one are separate cases: in the first no word follows the option,
  // in the second the word is there but names no file.
  EXPECT_NE(ParseCommandLine({"--script"}).error, "");
  EXPECT_NE(ParseCommandLine({"--script", ""}).error, "");
  EXPECT_NE(ParseCommandLine({"--script", "s.txt", "simulate"}).error, "") << "a script runs the game itself";
  const ParseResult credit = ParseCommandLine({"offerwall", "credit", "5", "--data-dir", "d"});
  ASSERT_EQ(credit.error, "");
  EXPECT_EQ(credit.options.command, "offerwall");
  // `--data-dir` and its value are taken out although they follow the command's own words, and the
  // amount is passed on as text for the command to read.
  EXPECT_EQ(credit.options.commandArgs, (std::vector<std::string>{"credit", "5"}));
}

}  // namespace
}  // namespace volley::app
