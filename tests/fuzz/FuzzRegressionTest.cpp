// FuzzRegressionTest: every fuzz entry over its seed corpus and over seeded mutations of it, so the
// code the fuzz targets reach runs in CI too, without libFuzzer. Inputs a fuzzer once broke are
// kept in the corpus and so run here for good.
#include "FuzzEntries.h"
#include "SaveFuzzEntries.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace volley::fuzz_test {
namespace {

using namespace std::string_literals;

using Entry = int (*)(const uint8_t*, size_t);

// One row of kTargets and the parameter of one test. The name does three jobs: corpus folder, test
// name suffix and source of the mutation seed, so renaming a target also changes which mutations
// it gets.
struct Target {
  const char* name;  // the corpus folder, fuzz/corpus/<name>
  Entry entry;
  int mutations;                    // all targets together stay within a few seconds under ASan
  std::vector<std::string> tokens;  // pieces of the input's syntax that mutations splice in
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as the raw bytes of the struct.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

// Shared by the failure handler, which writes to it, and the tests, which clear it before each
// input, so what it holds belongs to the input that ran last.
std::vector<std::string>& BrokenProperties() {
  static std::vector<std::string> broken;
  return broken;
}

// Records and returns instead of aborting, so one input may add several entries. The text is
// copied, so `what` need not outlive the call.
void RecordBroken(const char* what) { BrokenProperties().emplace_back(what); }

std::vector<std::string> ReadCorpus(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code a missing folder gives an empty range instead of an exception; the test
  // then reports the empty corpus by its path.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory order is unspecified, and the Mutator picks inputs by index: unsorted, the same seed
  // could give other mutations.
  std::sort(files.begin(), files.end());
  std::vector<std::string> inputs;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// The input as C-escaped text, cut short, for the failure message.
std::string Printable(const std::string& input) {
  std::ostringstream out;
  out << std::hex;
  for (size_t i = 0; i < input.size() && i < 300; ++i) {
    // Through unsigned char, or a byte such as 0x80 could turn negative and print as ffffff80. A
    // newline comes out as \x0a, the zero added by hand because std::hex does not pad.
    const auto c = static_cast<unsigned char>(input[i]);
    if (c == '\\' || c == '"')
      out << '\\' << input[i];
    else if (c >= 0x20 && c < 0x7F)
      out << input[i];
    else
      out << "\\x" << (c < 0x10 ? "0" : "") << static_cast<int>(c);
  }
  // std::hex is still in force here: without std::dec a length of 400 would read as 190.
  if (input.size() > 300) out << "… (" << std::dec << input.size() << " bytes)";
  return out.str();
}

// libFuzzer's simplest moves, driven by a fixed seed so that a failure repeats.
class Mutator {
 public:
  // Keeps references to both lists, so they must outlive the Mutator; a temporary passed here
  // would dangle.
  Mutator(uint32_t seed, const std::vector<std::string>& corpus, const std::vector<std::string>& tokens)
      : rng_(seed), corpus_(corpus), tokens_(tokens) {}

  // Works on a copy of a seed input and never feeds results back, so a mutation is one to four
  // moves away from the corpus. The corpus must not be empty: below(0) is 0, and corpus_[0] would
  // not exist.
  std::string next() {
    std::string s = corpus_[below(corpus_.size())];
    const size_t moves = 1 + below(4);
    for (size_t m = 0; m < moves; ++m) mutate(s);
    return s;
  }

 private:
  // A number from 0 to n - 1. Zero is handled apart because n - 1 would wrap to the largest
  // size_t.
  size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  char anyByte() { return static_cast<char>(below(256)); }

  void mutate(std::string& s) {
    static constexpr char kInteresting[] = {'\0', '\x7F', '\x80', '\xFF', '\t', '\n', '\r',
                                            '"',  '\\',   '=',    '-',    '0',  '{',  '['};
    // Since `at` is at most s.size(), the insert, erase, substr and resize calls below stay in
    // range, even on an empty string, where it is 0.
    const size_t at = below(s.size() + 1);  // a position, the end included
    // Draws 0 to 8, and 8 falls to the default; a new case needs a larger bound here or it takes
    // the default's place.
    switch (below(9)) {
      case 0:
        // Flips a single bit: with bit 5, 'A' (0x41) becomes 'a' (0x61).
        if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:
        if (!s.empty()) s[below(s.size())] = anyByte();
        break;
      case 2:
        if (!s.empty()) s[below(s.size())] = kInteresting[below(sizeof kInteresting)];
        // sizeof equals the number of entries only because they are single chars in a brace list,
        // with no terminator added.
        break;
      case 3:
        s.insert(at, 1 + below(3), anyByte());
        break;
      case 4:
        // erase stops at the end of the string, so a count that is too large is cut and a position
        // at the end removes nothing.
        s.erase(std::min(at, s.size()), 1 + below(16));
        break;
      case 5: {
        const size_t from = below(s.size() + 1);
        // Repeats a piece of the input elsewhere: "abcd" with from 1, length 2 and at 4 becomes
        // "abcdbc". substr makes a copy first, so the insert does not read the string it is
        // changing.
        s.insert(at, s.substr(from, 1 + below(32)));
        break;
      }
      case 6:
        if (!tokens_.empty()) s.insert(at, tokens_[below(tokens_.size())]);
        break;
      case 7: {
        const std::string& other = corpus_[below(corpus_.size())];
        // Joins the head of this input to the tail of a corpus input, possibly the same one.
        // Either part may be empty.
        s = s.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      }
      default:
        // `at` never exceeds the size, so this only shortens the input and never pads it with
        // zeros.
        s.resize(at);
        break;
    }
  }

  std::mt19937 rng_;
  const std::vector<std::string>& corpus_;
  const std::vector<std::string>& tokens_;
};

// Besides plain syntax, values just past a limit: 2147483648 is one above the largest int32,
// -9223372036854775809 one below the smallest int64, and -1e39 fits a double but not a float. The
// broken strings hold a lone surrogate and ill-formed UTF-8. Must stay above kTargets, which
// copies it during static initialization.
const std::vector<std::string> kJsonTokens = {"{",
                                              "}",
                                              "[",
                                              "]",
                                              ",",
                                              ":",
                                              "\"",
                                              "null",
                                              "true",
                                              "false",
                                              "-1",
                                              "0",
                                              "-0",
                                              "1.5",
                                              "1e999",
                                              "-1e39",
                                              "2147483648",
                                              "-9223372036854775809",
                                              "18446744073709551616",
                                              "\"\\u0000\"",
                                              "\"\\ud800\"",
                                              "\"\xC3\x28\"",
                                              "[[[[[[[[",
                                              "{\"\":{\"\":{\"\":"};

// Takes the list by value, so the shared JSON tokens stay unchanged. The additions are C strings
// and end at their first zero byte; tokens containing one need another way in.
std::vector<std::string> With(std::vector<std::string> tokens, std::initializer_list<const char*> more) {
  tokens.insert(tokens.end(), more.begin(), more.end());
  return tokens;
}

// Tokens with a zero byte carry the s suffix, which keeps their full length:
// "\x01\x01k\x7F\xC0\x00\x00"s has 7 bytes, while the plain literal would be cut to 5.
const Target kTargets[] = {
    {"base64", fuzz::FuzzBase64, 4000, {"=", "==", "A", "/", "+", "QQ", "====", "\n", " "}},
    // Every Decrypt of a good text derives a key (1000 rounds of PBKDF2): fewer mutations.
    {"string_cipher", fuzz::FuzzStringCipher, 600, {"=", "==", "A", "/", "+", "AAAA", "\0"s, "\x01", "\x02"}},
    {"scene", fuzz::FuzzScene, 2000,
     With(kJsonTokens, {"\"objects\"", "\"children\"", "\"components\"", "\"type\"", "\"Settings\"", "\"template\"",
                        "\"Crate\"", "\"layer\"", "\"position\"", "\"scale\"", "\"active\"", "\"list\"", "\"c\""})},
    {"localization",
     fuzz::FuzzLocalization,
     2000,
     {"\t", "\n", "\r\n", "<newline>", "%tag", "%tag2", " ", "\xE3\x80\x80", "\xC2\xA0", "\xE2\x80", "\t\t\t"}},
    {"command_line",
     fuzz::FuzzCommandLine,
     4000,
     {"\0"s, "--frames", "--seed", "--data-dir", "--assets", "--headless", "--help", "-h", "-1", "9223372036854775808",
      "4294967296", "+1", " 1", "profile", "check-assets", "show", "export", "-"}},
    {"ui_script",
     fuzz::FuzzUiScript,
     3000,
     {"\n",
      "#",
      " ",
      "\t",
      "\"",
      "tap ",
      "back",
      "wait ",
      "wait-state ",
      "expect-state ",
      "expect-text ",
      "expect-visible ",
      "expect-hidden ",
      "wait-visible ",
      "dump-ui",
      "autopilot on",
      "Lobby",
      "GameRewards",
      "1e999",
      "-1",
      "nan",
      "3600",
      "3600.1"}},
    {"player_prefs",
     fuzz::FuzzPlayerPrefs,
     1500,
     {"\0"s, "\xFF", "\x04", "\x0C", "\x01\x01k\x7F\xC0\x00\x00"s, "\x01\x01k\x7F\x80\x00\x00"s,
      "\x00\x01k\x80\x00\x00\x00"s}},
    {"catalogue", fuzz::FuzzCatalogue, 600,
     With(kJsonTokens, {"\"Weapons\"", "\"Perks\"", "\"expForLevel\"", "\"Skins\"", "\"price\"", "\"type\"",
                        "\"quality\"", "\"reward\""})},
    {"profile", fuzz::FuzzProfile, 1500,
     With(kJsonTokens, {"\"PlayerName\"", "\"Equipment\"", "\"BalanceSave\"", "\"items\"", "\"itemsData\"", "\"Skins\"",
                        "\"Timers\"", "\"Version\"", "[0,0,0,0]"})},
    {"profile_start_up", fuzz::FuzzProfileStartUp, 1000,
     With(kJsonTokens, {"\"BalanceSave\"", "\"Balance\"", "\"ss\"", "\"sm\"", "\"m\":0", "\"itemsData\"", "\"wep\"",
                        "\"l\"", "\"a\"", "9223372036854775807", "[1,24,0,0]", "[2,1,2,0]"})},
    {"balance",
     fuzz::FuzzBalanceOperations,
     1500,
     {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s, "\x00\x00\x00\x00\x00\x00\x00\x80"s, "\x01\x00\x00\x00\x00\x00\x00\x00"s,
      "\x00"s, "\x06"s, "\x12"s, "\x30"s}},
    // Each take-over runs the start-up clean-up and stores the changed-field list.
    {"cloud_take_over", fuzz::FuzzCloudTakeOver, 800,
     [] {
       std::vector<std::string> tokens = kJsonTokens;
       // Built in a lambda rather than by With, because several of these tokens contain zero
       // bytes.
       for (std::string t : {"\x01\x00\x10{\"v\":99,\"sm\":"s, "\x04\x00\x10{\"sm\":"s, "\x02\x00\x05"s,
                             "\x00\x00\x02"s, "\"m\":0"s, "\"lv\":"s, "9223372036854775807"s, "\0\n../"s})
         tokens.push_back(t);
       return tokens;
     }()},
};

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {
 protected:
  void SetUp() override {
    fuzz::PrepareFuzzing();
    fuzz::SetFailureHandler(RecordBroken);
  }
  // The handler outlasts the test that set it, so it is taken out again before another test runs
  // in the same process.
  void TearDown() override { fuzz::SetFailureHandler(nullptr); }
};

TEST_P(FuzzRegressionTest, KeepsItsPropertiesOverItsCorpusAndMutationsOfIt) {
  const Target& target = GetParam();
  const std::filesystem::path dir = std::filesystem::path(VOLLEY_FUZZ_CORPUS) / target.name;
  const std::vector<std::string> corpus = ReadCorpus(dir);
  // Fatal on purpose: the Mutator below cannot draw from an empty corpus, and a missing folder
  // must not pass as a test with nothing to run.
  ASSERT_FALSE(corpus.empty()) << "no seed inputs in " << dir;

  int failures = 0;
  // Counts an input once however many properties it broke, and shows the first. ADD_FAILURE does
  // not end the test, so the following inputs still run.
  auto run = [&](const std::string& input, const char* kind) {
    BrokenProperties().clear();
    target.entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    if (BrokenProperties().empty()) return;
    ++failures;
    ADD_FAILURE() << BrokenProperties().front() << "\n  on the " << kind << " input \"" << Printable(input) << "\"";
  };
  // Every seed input runs whatever fails, but its failures count towards the limit of five below,
  // so a badly broken corpus leaves no mutations to run.
  for (const std::string& input : corpus) run(input, "seed");

  uint32_t seed = 2166136261u;  // FNV-1a of the name: the same mutations on every machine
  // XOR first, then multiply, wrapping at 32 bits. The cast keeps a negative char from being
  // sign-extended into the upper bits.
  for (const char* c = target.name; *c; ++c) seed = (seed ^ static_cast<uint8_t>(*c)) * 16777619u;
  Mutator mutator(seed, corpus, target.tokens);
  // A handful of failures says enough; the rest would repeat them.
  for (int i = 0; i < target.mutations && failures < 5; ++i) run(mutator.next(), "mutated");
}

// Nesting deeper than the stack could follow, once a crash of every JSON reader: the library
// copies a nested value when its object grows a second member, and prints it recursively when a
// component dumps its settings. Too large for the corpus, which the mutations walk thousands of times.
TEST(FuzzRegressionDeepInput, JsonNestedDeeperThanTheStackCouldFollowIsRefused) {
  fuzz::PrepareFuzzing();
  fuzz::SetFailureHandler(RecordBroken);
  const std::string open(200000, '[');
  // As many closing brackets as opening ones, so the text is well-formed JSON and depth is the
  // only reason to refuse it.
  const std::string nested = open + std::string(open.size(), ']');
  const std::string grown = R"({"x": )" + nested + R"(, "y": 1})";
  struct Case {
    const char* what;
    Entry entry;
    std::string input;
  };
  // The "\x00"s prefix needs its suffix: as a plain literal it would be an empty C string and add
  // no byte in front of the JSON.
  const Case cases[] = {
      {"scene, grown object", fuzz::FuzzScene, grown},
      {"scene, component settings", fuzz::FuzzScene,
       R"({"objects": [{"components": [{"type": "Settings", "v": )" + nested + "}]}]}"},
      {"catalogue", fuzz::FuzzCatalogue, "\x01"s + grown},
      {"profile", fuzz::FuzzProfile, "\x00"s + grown},
  };
  for (const Case& c : cases) {
    BrokenProperties().clear();
    c.entry(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size());
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list. EXPECT rather than ASSERT lets the other cases run and the handler be reset after the
    // loop.
    EXPECT_TRUE(BrokenProperties().empty()) << c.what << ": " << BrokenProperties().front();
  }
  fuzz::SetFailureHandler(nullptr);
}

// The target's name ends the test's name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Parsers, FuzzRegressionTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace volley::fuzz_test
