// `volley profile show|export|import`: the deciphered JSON out, a checked JSON in, nothing lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileCommand.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

// Holds what one run of the profile command gave back: its exit code and the text it wrote to each
// stream. The tests put a profile file or an input JSON in place, run the command inside the test
// process, then compare the outcome and the files left on disk. Code 0 means done, 1 that the
// operation failed and 2 that the arguments were wrong. A refused import must leave the stored
// bytes as they were and create no backup.
struct Outcome {
  int code;
  std::string out, err;
};

class ProfileCommand : public ProfileTest {
 protected:
  Outcome run(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The command runs between the start and the end of both captures. Each run must end them,
    // because GoogleTest allows one capturer per stream at a time and the tests call run
    // repeatedly.
    const int code = RunProfileCommand(args);
    Outcome o{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return o;
  }
  // A stored profile whose JSON is returned.
  std::string storeProfile(const std::string& name) {
    // Written with the encoder directly, not through import, so show and export are checked
    // against a file the command did not make.
    PlayerDataRecord profile;
    profile.PlayerName = name;
    profile.BalanceSave->sm = 77;
    WriteText(ProfileFilePath(), EncodeProfileFile(profile));
    return ToJson(profile);
  }
  std::string fullFixture() const { return ReadText(ProfileFixtures() + "/full_profile.json"); }
};

TEST_F(ProfileCommand, ShowPrintsTheDecipheredJsonAndExportWritesIt) {
  const std::string json = storeProfile("Shown");
  Outcome shown = run({"show"});
  EXPECT_EQ(shown.code, 0) << shown.err;
  // Show ends its output with a newline; export, below, writes the JSON without one.
  EXPECT_EQ(shown.out, json + "\n");

  const std::string target = dataPath("exported.json");
  // The leading "profile" is optional: run accepts the arguments with it, as here, and without it,
  // as in the show call above.
  Outcome exported = run({"profile", "export", target});
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(ReadText(target), json);
}

TEST_F(ProfileCommand, ShowAndExportReportAMissingOrUnreadableFile) {
  Outcome missing = run({"show"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("there is no profile file"), std::string::npos) << missing.err;

  WriteText(ProfileFilePath(), "not a profile");
  Outcome damaged = run({"export", dataPath("out.json")});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("cannot decipher"), std::string::npos) << damaged.err;
  // Deciphering has to succeed before the target is opened, or a failed export would leave an
  // empty file behind.
  EXPECT_FALSE(storage::FileExists(dataPath("out.json")));
}

// The full fixture holds every field, at the extremes of its type; brought inside the bounds it
// is the fullest profile import accepts.
std::string boundedFixture(const std::string& full) {
  PlayerDataRecord record;
  EXPECT_TRUE(FromJson(full, record));
  ClampProfileToBounds(record, "Bounded");
  return ToJson(record);
}

TEST_F(ProfileCommand, ImportWritesTheProfileEncipheredAndKeepsTheReplacedFile) {
  storeProfile("Before");
  // Kept as raw file bytes, since the backup must be the replaced file itself. Encoding the same
  // profile again would give other bytes, because each encoding takes a fresh salt and vector.
  const std::string before = ReadText(ProfileFilePath());
  const std::string input = boundedFixture(fullFixture());
  WriteText(dataPath("in.json"), input);

  Outcome imported = run({"import", dataPath("in.json")});
  EXPECT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(ReadText(ProfileBackupFilePath()), before);
  PlayerDataRecord read;
  // For the same reason the new file is compared by its deciphered JSON, not by its bytes.
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(ToJson(read), input);
}

// A balance at the 64-bit maximum or a 10 MB name used to be imported as they stood and then
// overflowed or reached the backend; now import names what is outside and changes nothing.
TEST_F(ProfileCommand, ImportRefusesValuesOutsideTheBoundsAndSaysWhich) {
  storeProfile("Kept");
  const std::string before = ReadText(ProfileFilePath());
  struct Case {
    std::string json, named;
  };
  // Each text is a readable profile with a value out of range, so it gets past the parser and
  // reaches the bounds check. Where only a field such as BalanceSave.lv is named, the wording
  // after it is left open.
  const std::vector<Case> cases = {
      {fullFixture(), "BalanceSave.sm: 9223372036854775807 is above the maximum 1000000000000000"},
      {"{\"PlayerName\":\"" + std::string(10'000'000, 'n') + "\"}", "PlayerName: the name has 10000000 characters"},
      {"{\"PlayerName\":\"\"}", "PlayerName: the name is empty"},
      {"{\"BalanceSave\":{\"lv\":2147483647,\"v\":-1}}", "BalanceSave.lv"},
      {"{\"Balance\":{\"k1\":-9223372036854775808}}", "Balance.k1"},
  };
  for (const Case& c : cases) {
    WriteText(dataPath("in.json"), c.json);
    Outcome o = run({"import", dataPath("in.json")});
    EXPECT_EQ(o.code, 1) << c.named;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err.substr(0, 300);
    EXPECT_NE(o.err.find("nothing was changed"), std::string::npos);
    // The cases share one stored profile, so a change made by one would also fail those after it.
    // The absent backup shows that the bounds are checked before the replaced file is copied.
    EXPECT_EQ(ReadText(ProfileFilePath()), before) << c.named;
    EXPECT_FALSE(storage::FileExists(ProfileBackupFilePath())) << c.named;
  }
}

TEST_F(ProfileCommand, ImportWritesTheGamesOwnFormOfALooselyWrittenProfile) {
  WriteText(dataPath("in.json"),
            "{\n  \"PlayerName\": \"Loose\",\n  \"Extra\": [1, 2],\n  \"BalanceSave\": {\"sm\": 5}\n}\n");
  ASSERT_EQ(run({"import", dataPath("in.json")}).code, 0);
  EXPECT_FALSE(storage::FileExists(ProfileBackupFilePath())) << "there was nothing to keep";
  // Built from defaults plus the two known fields: members left out of the input take their
  // default, while "Extra" and the line breaks do not survive.
  PlayerDataRecord expected;
  expected.PlayerName = "Loose";
  expected.BalanceSave->sm = 5;
  EXPECT_EQ(run({"show"}).out, ToJson(expected) + "\n");
}

TEST_F(ProfileCommand, ImportOfSomethingThatIsNotAProfileChangesNothing) {
  storeProfile("Kept");
  const std::string before = ReadText(ProfileFilePath());
  // Three ways to fail the reading: a text where a number belongs, an array in place of the
  // object, and JSON that breaks off after the colon.
  for (const std::string& text :
       {std::string("{\"BalanceSave\":{\"sm\":\"many\"}}"), std::string("[1]"), std::string("{\"PlayerName\":")}) {
    WriteText(dataPath("in.json"), text);
    Outcome o = run({"import", dataPath("in.json")});
    EXPECT_EQ(o.code, 1) << text;
    EXPECT_NE(o.err.find("not a profile"), std::string::npos) << o.err;
    EXPECT_EQ(ReadText(ProfileFilePath()), before) << text;
    EXPECT_FALSE(storage::FileExists(ProfileBackupFilePath())) << text;
  }
  // An input file that does not exist counts as a failed operation, code 1, not as bad usage.
  EXPECT_EQ(run({"import", dataPath("absent.json")}).code, 1);
}

// The name follows the backend's rule (1 to 25 characters, no control character); a name that
// looks like a path is only a name.
TEST_F(ProfileCommand, ImportRefusesANameOutOfBoundsAndTakesAPathLikeNameAsAName) {
  storeProfile("Kept");
  const std::string before = ReadText(ProfileFilePath());
  struct Case {
    std::string name;
    const char* errorHas;
  };
  // The name with a NUL is given its length of 8, since the constructor without a length would
  // stop at the NUL and yield "Nul", a valid name.
  const std::vector<Case> refused = {
      {std::string(10'000'000, 'n'), "PlayerName: the name has 10000000 characters, more than 25"},
      {"", "PlayerName: the name is empty"},
      {std::string("Nul\0Name", 8), "PlayerName: the name holds a control character"},
      {"Two\nLines", "PlayerName: the name holds a control character"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name.substr(0, 20));
    PlayerDataRecord profile;
    profile.PlayerName = c.name;
    // Going through ToJson keeps the input well-formed, so the refusal comes from the rule on
    // names and not from the JSON reader.
    WriteText(dataPath("in.json"), ToJson(profile));
    const Outcome o = run({"import", dataPath("in.json")});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(c.errorHas), std::string::npos) << o.err.substr(0, 300);
    EXPECT_NE(o.err.find("nothing was changed"), std::string::npos);
    EXPECT_EQ(ReadText(ProfileFilePath()), before);
  }

  PlayerDataRecord pathLike;
  // At 16 characters and without control characters the name is within the rule. It must come back
  // unchanged, and the profile must still be written to its usual path.
  pathLike.PlayerName = "../../etc/passwd";
  WriteText(dataPath("in.json"), ToJson(pathLike));
  ASSERT_EQ(run({"import", dataPath("in.json")}).code, 0);
  PlayerDataRecord read;
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(read.PlayerName, "../../etc/passwd");
}

TEST_F(ProfileCommand, BadUsageIsExplained) {
  // No arguments, no action, an unknown action, too few and too many operands. The files "a" and
  // "b" are not created here, yet the code is 2 and not 1, so the shape of the arguments is judged
  // before a file is read.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"profile"}, {"dump"}, {"export"}, {"import", "a", "b"}, {"show", "x"}}) {
    Outcome o = run(args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("usage: volley profile"), std::string::npos) << o.err;
  }
}

}  // namespace
}  // namespace volley::testing
