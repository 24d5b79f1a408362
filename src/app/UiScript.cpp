// UiScript: parsing the steps.
#include "app/UiScript.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "ui/UIState.h"

namespace volley::app {

namespace {

// Turns script text into steps, one per line, or into a single error that names the line at fault.
// ParseUiScript cuts and trims each line, takes its first word as the command and hands the
// remainder to parseArguments. There each branch eats words from the front through nextWord, so
// whatever is left at the end shows that too much was written. Errors travel as plain strings, and
// an empty one means success. Steps are only described here, not carried out.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first word of `rest`, which loses it and the blanks after it.
std::string_view nextWord(std::string_view& rest) {
  // Relies on no blank at the front: with one there the word would come out empty. Trimming the
  // remainder after each word keeps that true for the next call.
  size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

// The whole text must be the number, so "1.5s" and an empty word both give nullopt. from_chars
// also reads "inf" and "nan", which is why isfinite is asked. Both 0 and LongestWait itself are
// accepted.
std::optional<double> parseSeconds(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || !std::isfinite(value) || value < 0.0 || value > LongestWait) return std::nullopt;
  return value;
}

std::string stateNames() {
  std::string names;
  // Casting the index needs the UIState values to run from 0 without gaps up to UIStateCount.
  for (int i = 0; i < UIStateCount; ++i) {
    if (i) names += ", ";
    names += UIStateName(static_cast<UIState>(i));
  }
  return names;
}

// Fills `step` from the words after the command; "" when they fit, else what is wrong.
std::string parseArguments(std::string_view command, std::string_view rest, UiStep& step) {
  // Looks at `rest` by reference, so it must be called after a branch has taken its last word. For
  // "back now" the word "now" is left over and the step is refused.
  auto noMore = [&]() -> std::string {
    return rest.empty() ? std::string()
                        : "'" + std::string(command) + "' takes no more than that, not '" + std::string(rest) + "'";
  };
  // A path is a single word: one with a blank in it would be split, and its second half taken for
  // the next argument or refused as surplus.
  auto pathArgument = [&]() -> std::string {
    step.path = std::string(nextWord(rest));
    if (step.path.empty()) return "'" + std::string(command) + "' needs the object path of a widget";
    return {};
  };
  auto stateArgument = [&]() -> std::string {
    const std::string_view name = nextWord(rest);
    if (name.empty()) return "'" + std::string(command) + "' needs a state (" + stateNames() + ")";
    UIState s{};
    if (!ParseUIState(name, s)) return "unknown state '" + std::string(name) + "' (" + stateNames() + ")";
    step.state = static_cast<int32_t>(s);
    return {};
  };

  if (command == "tap") {
    step.kind = UiStepKind::Tap;
    if (std::string e = pathArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "back") {
    step.kind = UiStepKind::Back;
    return noMore();
  }
  if (command == "dump-ui") {
    step.kind = UiStepKind::DumpUi;
    return noMore();
  }
  if (command == "wait") {
    step.kind = UiStepKind::Wait;
    const std::string_view value = nextWord(rest);
    const std::optional<double> seconds = parseSeconds(value);
    if (!seconds)
      return "'wait' needs a number of seconds from 0 to " + std::to_string(static_cast<int>(LongestWait)) + ", not '" +
             std::string(value) + "'";
    step.seconds = *seconds;
    return noMore();
  }
  if (command == "wait-state") {
    step.kind = UiStepKind::WaitState;
    if (std::string e = stateArgument(); !e.empty()) return e;
    // The timeout is optional: the default stands unless another word follows the state, and a
    // word that is there must be a good number.
    step.seconds = DefaultStateTimeout;
    if (!rest.empty()) {
      const std::string_view value = nextWord(rest);
      const std::optional<double> seconds = parseSeconds(value);
      if (!seconds)
        return "the timeout of 'wait-state' needs a number of seconds from 0 to " +
               std::to_string(static_cast<int>(LongestWait)) + ", not '" + std::string(value) + "'";
      step.seconds = *seconds;
    }
    return noMore();
  }
  if (command == "wait-visible") {
    step.kind = UiStepKind::WaitVisible;
    if (std::string e = pathArgument(); !e.empty()) return e;
    step.seconds = DefaultStateTimeout;
    if (!rest.empty()) {
      const std::string_view value = nextWord(rest);
      const std::optional<double> seconds = parseSeconds(value);
      if (!seconds)
        return "the timeout of 'wait-visible' needs a number of seconds from 0 to " +
               std::to_string(static_cast<int>(LongestWait)) + ", not '" + std::string(value) + "'";
      step.seconds = *seconds;
    }
    return noMore();
  }
  if (command == "expect-state") {
    step.kind = UiStepKind::ExpectState;
    if (std::string e = stateArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "expect-text") {
    step.kind = UiStepKind::ExpectText;
    if (std::string e = pathArgument(); !e.empty()) return e;
    // The text is all that remains of the line, inner blanks included, so this branch ends without
    // noMore.
    if (rest.empty()) return "'expect-text' needs the text after the path (\"\" for an empty one)";
    // The line was trimmed, so quotes are the way to keep blanks at the ends of the text. One
    // outer pair is dropped and quotes inside stay. The size test leaves a lone quote as it is,
    // while "" has size 2 and becomes the empty text.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    step.text = std::string(rest);
    return {};
  }
  if (command == "expect-visible" || command == "expect-hidden") {
    step.kind = command == "expect-visible" ? UiStepKind::ExpectVisible : UiStepKind::ExpectHidden;
    if (std::string e = pathArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "expect-localized") {
    step.kind = UiStepKind::ExpectLocalized;
    if (std::string e = pathArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "expect-player-skin") {
    step.kind = UiStepKind::ExpectPlayerSkin;
    const std::string_view value = nextWord(rest);
    int32_t id = 0;
    // A number too big for int32_t comes back as an error from from_chars, so it is refused and
    // not wrapped.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (value.empty() || ec != std::errc{} || end != value.data() + value.size() || id < 1)
      return "'expect-player-skin' needs a skin id of 1 or more, not '" + std::string(value) + "'";
    step.number = id;
    return noMore();
  }
  if (command == "autopilot") {
    step.kind = UiStepKind::Autopilot;
    const std::string_view value = nextWord(rest);
    if (value != "on" && value != "off") return "'autopilot' needs on or off, not '" + std::string(value) + "'";
    step.on = value == "on";
    return noMore();
  }
  if (command == "grant") {
    step.kind = UiStepKind::Grant;
    const std::string_view kind = nextWord(rest);
    // Names match by exact case, so "soft" is refused. The numbers go into step.money as they
    // stand, and 2 has no name here.
    constexpr std::pair<std::string_view, int32_t> kinds[] = {{"Soft", 0}, {"Hard", 1}, {"Key1", 3}, {"Key2", 4}};
    bool known = false;
    for (const auto& [name, value] : kinds)
      if (kind == name) {
        step.money = value;
        known = true;
      }
    if (!known) return "'grant' needs Soft, Hard, Key1 or Key2, not '" + std::string(kind) + "'";
    const std::string_view number = nextWord(rest);
    int64_t n = 0;
    const char* end = number.data() + number.size();
    auto [p, ec] = std::from_chars(number.data(), end, n);
    if (number.empty() || ec != std::errc() || p != end || n < 1 || n > 1000000)
      return "'grant' needs a whole amount from 1 to 1000000, not '" + std::string(number) + "'";
    step.amount = n;
    return noMore();
  }
  if (command == "clock") {
    step.kind = UiStepKind::Clock;
    const std::string_view value = nextWord(rest);
    int64_t seconds = 0;
    const char* end = value.data() + value.size();
    // The sign is required, and from_chars takes no plus, so reading starts after it: "-90" is
    // read as 90 and negated below. Without a sign an empty range is read, which fails, so "90" is
    // refused.
    const bool signedValue = value.size() > 1 && (value.front() == '+' || value.front() == '-');
    const auto [p, ec] =
        signedValue ? std::from_chars(value.data() + 1, end, seconds) : std::from_chars(end, end, seconds);
    if (!signedValue || ec != std::errc() || p != end || seconds > LongestClockMove)
      return "'clock' needs +SECONDS or -SECONDS (at most " + std::to_string(LongestClockMove) + "), not '" +
             std::string(value) + "'";
    step.clockSeconds = value.front() == '-' ? -seconds : seconds;
    return noMore();
  }
  if (command == "screenshot") {
    step.kind = UiStepKind::Screenshot;
    step.path = std::string(nextWord(rest));
    if (step.path.empty()) return "'screenshot' needs a file name";
    return noMore();
  }
  // The list in this message is written by hand, so a new command needs its name added here as
  // well as its branch above.
  return "unknown step '" + std::string(command) +
         "' (tap, back, wait, wait-state, wait-visible, expect-state, expect-text, expect-visible, expect-hidden, "
         "dump-ui, autopilot, grant, expect-localized, expect-player-skin, clock, screenshot)";
}

}  // namespace

UiScriptParse ParseUiScript(std::string_view script) {
  UiScriptParse result;
  int lineNumber = 0;
  size_t pos = 0;
  // With `<=` the piece after the last newline is visited too, even when empty. For "back\n" (5
  // characters) the second pass starts at 5, finds an empty line and moves to 6, which ends the
  // loop.
  while (pos <= script.size()) {
    size_t newline = script.find('\n', pos);
    if (newline == std::string_view::npos) newline = script.size();
    const std::string_view line = trim(script.substr(pos, newline - pos));
    pos = newline + 1;
    // Counted before blank and comment lines are skipped, so the numbers match the script as
    // written.
    ++lineNumber;
    // A # opens a comment only at the start of a line; after a command it counts as an argument.
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& error) {
      result.error = "line " + std::to_string(lineNumber) + ": " + error;
      // A failed parse hands back no steps, so the good lines before the bad one cannot be run by
      // themselves.
      result.steps.clear();
      return result;
    };
    if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
    UiStep step;
    step.line = lineNumber;
    // Copied whole before nextWord starts eating `rest`, so the step keeps its full text after the
    // script's buffer is gone.
    step.source = std::string(line);
    std::string_view rest = line;
    const std::string_view command = nextWord(rest);
    if (std::string error = parseArguments(command, rest, step); !error.empty()) return fail(error);
    result.steps.push_back(std::move(step));
  }
  return result;
}

}  // namespace volley::app
