// CommandLine: the options of the volley command, parsed without throwing.
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace volley::app {
namespace {

// Accepts the text only when the whole of it is one number in T's range. Signs follow
// std::from_chars: a leading plus or space fails for every type, and a minus fails for unsigned
// ones.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: "12x" converts to 12 without an error code but stops at the x, so the
  // end pointer gives it away, while a number too big for T reads to the end and is caught by the
  // code.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Returns one string literal joined from the pieces below, so the pointer stays valid for the
// whole process and is not to be freed. The parser does not read this text; a new option or
// command has to be added in both places.
const char* UsageText() {
  return "Usage: volley [options]                      start the game\n"
         "       volley check-assets [options]         check the packaged catalogues and say what is wrong\n"
         "       volley bake-navmesh [--check] [options]\n"
         "                                             build the match scenes' navigation meshes into the\n"
         "                                             assets (--check: only say whether they are current)\n"
         "       volley profile show [options]         print the profile as JSON\n"
         "       volley profile export FILE [options]  write the profile as JSON to FILE\n"
         "       volley profile import FILE [options]  replace the profile by the JSON profile in FILE\n"
         "                                             (the old file is kept as debug_symbols.bak)\n"
         "       volley simulate --mode io|battleroyale|arena|bossfight|mixed [--seconds N]\n"
         "                       [--matches K] [--bots N] [--arena ID] [--watch-ads] [--json] [options]\n"
         "                                             play matches headless with the player on autopilot\n"
         "                                             through the results screens and report them with\n"
         "                                             the profile after each: match after match for N s\n"
         "                                             in all (120 by default), or K runs of at most N s\n"
         "                                             each; an Arena run goes through the world's arenas;\n"
         "                                             --watch-ads takes the video-multiplied rewards;\n"
         "                                             a temporary data folder unless --data-dir)\n"
         "       volley balance-report [--matches N] [--seed S] [options]\n"
         "                                             play a new player's first N matches (200 by\n"
         "                                             default) and print the balance figures against\n"
         "                                             their targets, each ok or off\n"
         "       volley watch --mode io|battleroyale|arena|bossfight [--bots N] [--bottles N] [options]\n"
         "                                             open the window on matches the autopilot plays\n"
         "                                             (a temporary data folder unless --data-dir)\n"
         "       volley offerwall credit N [options]   credit N of the offer wall's currency (paid into\n"
         "                                             the profile file, or at the game's next request)\n"
         "       volley [--headless] --script FILE [options]\n"
         "                                             run the game and the UI steps of FILE (tap PATH,\n"
         "                                             back, wait S, wait-state STATE [TIMEOUT],\n"
         "                                             wait-visible PATH [TIMEOUT],\n"
         "                                             expect-state STATE, expect-text PATH TEXT,\n"
         "                                             expect-visible PATH, expect-hidden PATH, dump-ui,\n"
         "                                             autopilot on|off, grant Soft|Hard|Key1|Key2 N,\n"
         "                                             clock +S|-S, expect-localized PATH,\n"
         "                                             expect-player-skin ID, screenshot FILE); exit 1\n"
         "                                             at the first failing step; in the window unless\n"
         "                                             --headless"
         "\n"
         "Options:\n"
         "  --headless        run without window or sound\n"
         "  --screenshot FILE (window) write frame N of --frames N (default 1) as a PNG, then exit\n"
         "  --benchmark       (window) run --frames N frames flat out and print the frame times\n"
         "  --frames N        run N frames of 1/60 s of game time, as fast as possible, then stop\n"
         "                    (default: until start-up has reached the lobby or the first match)\n"
         "  --data-dir DIR    persistent-data folder (default: $XDG_DATA_HOME/volley-arena,\n"
         "                    else ~/.local/share/volley-arena)\n"
         "  --assets DIR      packaged assets folder (default: the one the build was made from)\n"
         "  --script FILE     run the UI steps of FILE on the game (see above)\n"
         "  --seed S          seed of the game's random generator (default: from the clock)\n"
         "  --backend URL     play online against volley-server at URL (http://host:port or https://…);\n"
         "                    kept as the device setting BACKEND_URL otherwise; default: the embedded backend\n"
         "  --help            show this text\n";
}

// Walks the words once, left to right, and puts each into a field, into the command or into the
// command's arguments. Bad input is reported through `error`, and options read before the mistake
// stay filled in, so callers must look at `error` before using them. Rules about combinations wait
// until after the loop, since options may stand in any order around the command word.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  // Takes the word after option i as its value and moves i onto it, so the loop's own ++i then
  // steps past both. At the end of the list it sets the error and returns null, which makes the
  // caller skip its assignment. The pointer refers into args, hence the copies made below.
  auto needValue = [&](size_t& i, std::string_view name) -> const std::string* {
    if (i + 1 >= args.size()) {
      r.error = std::string(name) + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  // The first error ends the loop, so the message is about the leftmost mistake and no later word
  // can overwrite it.
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    // Help only sets a flag and parsing goes on, so a mistake further along is still reported in
    // `error` next to it.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--screenshot") {
      if (const std::string* v = needValue(i, a)) {
        if (v->empty()) r.error = "--screenshot needs a file name";
        o.screenshot = *v;
      }
    } else if (a == "--benchmark") {
      o.benchmark = true;
    } else if (a == "--frames") {
      if (const std::string* v = needValue(i, a)) {
        int64_t n = 0;
        // The type is signed, so "-1" parses and needs the separate range test. 0 is accepted and
        // stored, which keeps it distinct from the empty optional that stands for no --frames at
        // all.
        if (!parseNumber(*v, n) || n < 0)
          r.error = "--frames needs a whole number of frames (0 or more), not '" + *v + "'";
        else
          o.frames = n;
      }
    } else if (a == "--data-dir") {
      if (const std::string* v = needValue(i, a)) {
        if (v->empty()) r.error = "--data-dir needs a folder";
        o.dataDir = *v;
      }
    } else if (a == "--assets") {
      if (const std::string* v = needValue(i, a)) {
        if (v->empty()) r.error = "--assets needs a folder";
        o.assetsDir = *v;
      }
    } else if (a == "--script") {
      if (const std::string* v = needValue(i, a)) {
        if (v->empty()) r.error = "--script needs a file";
        o.scriptFile = *v;
      }
    } else if (a == "--backend") {
      if (const std::string* v = needValue(i, a)) {
        // rfind with position 0 can match only at the start, which makes it a prefix test. Just
        // the scheme is looked at, in lower case; the rest of the address is stored as typed.
        if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
          r.error = "--backend needs a server address starting with http:// or https://, not '" + *v + "'";
        o.backendUrl = *v;
      }
    } else if (a == "--seed") {
      if (const std::string* v = needValue(i, a)) {
        // The range in the message comes from the 32-bit unsigned field: 4294967296 overflows it
        // and "-1" has no unsigned reading, so both fail.
        if (!parseNumber(*v, o.seed)) r.error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
        // Set apart from the value because 0 is also the default: "--seed 0" and no --seed leave
        // the same number and differ only in this flag.
        o.seedGiven = true;
      }
    } else if ((o.command == "simulate" || o.command == "watch" || o.command == "balance-report") && a.size() > 1 &&
               a[0] == '-') {
      // The commands' own options (parsed by them) and their values.
      o.commandArgs.push_back(a);
      // Options outside the two named flags are taken to have a value, which is copied along
      // unread, even if it starts with a dash. "simulate --mode io --json" gives the arguments
      // "--mode", "io", "--json". A new flag without a value must be added to this test, or it
      // would swallow the next word. The general options are matched earlier in the chain, so
      // "simulate --seed 5" sets the seed and passes nothing on.
      if (a != "--json" && a != "--watch-ads" && i + 1 < args.size()) o.commandArgs.push_back(args[++i]);
    } else if (o.command == "bake-navmesh" && a == "--check") {
      o.commandArgs.push_back(a);
    } else if (a.size() > 1 && a[0] == '-') {
      // A command's own options end up here when they come before the command word, because
      // `command` is still empty then: "--matches 5 balance-report" fails at "--matches". A lone
      // "-" is too short to count as an option and is treated as a plain word.
      r.error = "unknown option '" + a + "'";
    } else if (o.command.empty()) {
      // Only the first plain word is checked against this list; the ones after it go to the
      // command unchecked.
      if (a != "check-assets" && a != "profile" && a != "simulate" && a != "watch" && a != "offerwall" &&
          a != "balance-report" && a != "bake-navmesh")
        r.error = "unknown command '" + a + "'";
      o.command = a;
    } else {
      o.commandArgs.push_back(a);
    }
  }
  // Each check from here on runs only while there is no error, so the first broken rule gives the
  // message.
  if (r.error.empty() && o.command == "check-assets" && !o.commandArgs.empty())
    r.error = "check-assets takes no arguments";
  // Watch is the one command allowed here because it opens a window. With both options given, the
  // message names --benchmark.
  if (r.error.empty() && (!o.screenshot.empty() || o.benchmark) &&
      (o.headless || (!o.command.empty() && o.command != "watch")))
    r.error = std::string(o.benchmark ? "--benchmark" : "--screenshot") + " needs the window (the game or watch)";
  if (r.error.empty() && o.headless && o.command == "watch") r.error = "watch needs the window; it has no --headless";
  if (r.error.empty() && !o.scriptFile.empty() && !o.command.empty())
    r.error = "--script runs the game itself and goes with no command";
  return r;
}

}  // namespace volley::app
