// The profile file: save and load through worker threads, the cipher, and damaged files.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/StringCipher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileCipher.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileTestSupport.h"
#include "profile/SaveSafetySupport.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class ProfileFile : public ProfileWithEngine {
 protected:
  void loadFullFixture() {
    PlayerDataRecord full;
    ASSERT_TRUE(FromJson(ReadText(ProfileFixtures() + "/full_profile.json"), full));
    player->CopyPlayerFrom(full);
  }
  PlayerDataRecord record() const { return *player; }
};

TEST_F(ProfileFile, EveryStoredFieldComesBackAfterSaveRestartAndLoad) {
  loadFullFixture();
  const PlayerDataRecord saved = record();
  save();
  const std::string content = ReadText(ProfileFilePath());
  EXPECT_TRUE(std::regex_match(content, std::regex("[A-Za-z0-9+/]+={0,2}"))) << "plain Base64 text";

  restartAndRead();
  EXPECT_EQ(record(), saved);
  EXPECT_EQ(ToJson(record()), ToJson(saved));
}

TEST_F(ProfileFile, TwoFilesOfTheSameProfileDifferAndBothReadBack) {
  loadFullFixture();
  const std::string first = EncodeProfileFile(*player), second = EncodeProfileFile(*player);
  EXPECT_NE(first, second) << "a fresh salt and vector each time";
  for (const std::string& content : {first, second}) {
    PlayerDataRecord read;
    ASSERT_TRUE(DecodeProfileFile(content, read));
    EXPECT_EQ(read, record());
  }
}

TEST_F(ProfileFile, WithoutAFileTheDefaultsStaySilently) {
  const std::string name = player->PlayerName;
  LogCapture log;
  restartAndRead();
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_FALSE(storage::FileExists(ProfileFilePath())) << "no file until the first save";
  EXPECT_FALSE(storage::FileExists(DamagedProfileFilePath() + ".1"));
  EXPECT_EQ(player->NewBalance().Level(), 0);
}

TEST_F(ProfileFile, AFileOfAnotherPassPhraseIsRejectedKeptAsideAndNotOverwrittenByTheLoad) {
  loadFullFixture();
  const std::string foreign = crypto::StringCipher::Encrypt(ToJson(record()), "another pass phrase");
  WriteText(ProfileFilePath(), foreign);
  LogCapture log;
  restartAndRead();
  const PlayerDataRecord defaults = record();

  // The message names the file, so a player or support can find it.
  EXPECT_TRUE(
      log.contains(LogLevel::Error, "The profile file cannot be read: " + ProfileFilePath() + ": cannot decipher"));
  EXPECT_EQ(player->NewBalance().sm, 0) << "the defaults stay";
  EXPECT_EQ(record(), defaults);
  ASSERT_TRUE(waitUntil([] { return storage::FileExists(DamagedProfileFilePath() + ".1"); }));
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".1"), foreign);
  EXPECT_EQ(ReadText(ProfileFilePath()), foreign) << "replaced only by a real save";

  save();
  PlayerDataRecord read;
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(read, defaults);
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".1"), foreign) << "the unreadable bytes are still kept";
}

// The file's content, damaged in every way that can be told apart from a sound file. The salt
// and vector are fixed so that each damaged text, and hence the outcome, is the same every run.
class DamagedFile : public ProfileFile {
 protected:
  void SetUp() override {
    ProfileFile::SetUp();
    loadFullFixture();
    json = ToJson(record());
    std::array<uint8_t, 32> salt{}, iv{};
    for (size_t k = 0; k < 32; ++k) {
      salt[k] = static_cast<uint8_t>(k * 7 + 1);
      iv[k] = static_cast<uint8_t>(k * 13 + 5);
    }
    content = crypto::StringCipher::EncryptWith(json, ProfileCipherPassPhrase(), salt, iv);
    bytes = *crypto::Base64Decode(content);
    fixedSalt = salt;
    fixedIv = iv;
  }
  static std::string encode(const std::vector<uint8_t>& b) { return crypto::Base64Encode(b); }
  std::string encipher(const std::string& text) const {
    return crypto::StringCipher::EncryptWith(text, ProfileCipherPassPhrase(), fixedSalt, fixedIv);
  }
  // Rejected with a message, and the profile it was read into is untouched.
  void expectRejected(const std::string& damaged, const std::string& what) {
    PlayerDataRecord target;
    target.PlayerName = "Untouched";
    const PlayerDataRecord before = target;
    std::string error;
    EXPECT_FALSE(DecodeProfileFile(damaged, target, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(target, before) << what;
  }

  std::string json, content;
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 32> fixedSalt{}, fixedIv{};
};

TEST_F(DamagedFile, TruncatedAnywhereIsRejected) {
  for (size_t length : {size_t{0}, size_t{3}, size_t{43}, size_t{88}, size_t{100}, content.size() / 2,
                        content.size() - 44, content.size() - 4, content.size() - 1})
    expectRejected(content.substr(0, length), "truncated to " + std::to_string(length));
  for (size_t keep : {size_t{10}, size_t{64}, size_t{96}, bytes.size() - 32, bytes.size() - 5})
    expectRejected(encode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep))),
                   "bytes kept " + std::to_string(keep));
}

TEST_F(DamagedFile, FlippedBitsInTheSaltOrTheCiphertextAreRejected) {
  // Every salt byte, and every third ciphertext byte (each bit position in turn).
  for (size_t k = 0; k < bytes.size(); k += k < 32 ? 1 : 3) {
    if (k >= 32 && k < 64) continue;  // the vector: below
    std::vector<uint8_t> flipped = bytes;
    flipped[k] ^= static_cast<uint8_t>(1u << (k % 8));
    expectRejected(encode(flipped), "bit flip at byte " + std::to_string(k));
  }
}

// The format carries no integrity check: a bit flipped in the vector flips the same bit of the
// first 32 bytes of the text. It is caught when it breaks the JSON or a member's name or kind,
// and it never crashes; a flip that leaves a sound profile (a letter of the name) reads.
TEST_F(DamagedFile, FlippedBitsInTheVectorNeverCrashAndThoseThatBreakTheJsonAreRejected) {
  for (size_t k = 32; k < 64; ++k) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> flipped = bytes;
      flipped[k] ^= static_cast<uint8_t>(1u << bit);
      PlayerDataRecord target;
      const bool read = DecodeProfileFile(encode(flipped), target);
      // Text bytes 0 and 1 are the object's "{" and the first name's quote.
      if (k - 32 < 2) {
        EXPECT_FALSE(read) << "text byte " << k - 32 << " bit " << bit;
      }
    }
  }
}

TEST_F(DamagedFile, BadBase64BadPaddingBadJsonAndWrongKindsAreRejected) {
  std::string badLetter = content;
  badLetter[40] = '*';
  expectRejected(badLetter, "a letter outside Base64");
  expectRejected(content + "=", "extra padding");
  expectRejected(content.substr(0, content.size() - 2) + "==", "padding in the middle of data");
  expectRejected(" " + content, "whitespace");
  std::vector<uint8_t> shortBlock = bytes;
  shortBlock.resize(shortBlock.size() - 5);
  expectRejected(encode(shortBlock), "ciphertext not a whole number of blocks");
  std::vector<uint8_t> lastBlock = bytes;
  for (size_t k = lastBlock.size() - 32; k < lastBlock.size(); ++k) lastBlock[k] ^= 0x5a;
  expectRejected(encode(lastBlock), "bad padding");
  expectRejected(encipher("{\"PlayerName\":\"P\""), "bad JSON");
  expectRejected(encipher(""), "empty text");
  expectRejected(encipher("{\"BalanceSave\":{\"sm\":\"lots\"}}"), "a text where a number belongs");
  expectRejected(encipher("{\"Equipment\":{\"itemsData\":[[1,24,0]]}}"), "a short inventory entry");
  expectRejected(encipher("\xff\xfe{}"), "not UTF-8");
}

TEST_F(DamagedFile, ADamagedFileAtStartUpKeepsTheDefaultsAndItsBytesAside) {
  std::vector<uint8_t> flipped = bytes;
  flipped[200] ^= 0x10;
  const std::string damaged = encode(flipped);
  WriteText(ProfileFilePath(), damaged);
  LogCapture log;
  restartAndRead();
  EXPECT_TRUE(log.contains(LogLevel::Error, "The profile file cannot be read"));
  EXPECT_NE(player->PlayerName, "Jürgen \"JJ\" 猫");
  EXPECT_EQ(player->NewBalance().v, 0);
  ASSERT_TRUE(waitUntil([] { return storage::FileExists(DamagedProfileFilePath() + ".1"); }));
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".1"), damaged);
  EXPECT_EQ(ReadText(ProfileFilePath()), damaged);
}

// A save asked for while the previous write still ran used to be dropped, and with the save
// throttle's flags cleared the last change might never reach the file.
TEST_F(ProfileFile, ASaveAskedForWhileAWriteRunsIsWrittenOnceThatWriteEnds) {
  for (int round = 0; round < 10; ++round) {
    player->NewBalance().sm = round * 10;
    player->SaveLocal();
    player->NewBalance().sm = round * 10 + 1;
    player->SaveLocal();  // most rounds: the first write still runs
    player->NewBalance().sm = round * 10 + 2;
    player->SaveLocal();
    ASSERT_TRUE(waitUntil([this] { return !player->IsSaving(); }));
    PlayerDataRecord read;
    ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
    EXPECT_EQ(read.BalanceSave->sm, round * 10 + 2) << "round " << round;
  }
}

TEST_F(ProfileFile, WithoutAnEngineTheWaitingSaveIsServedByPolling) {
  engine_.reset();
  player->NewBalance().sm = 1;
  player->SaveLocal();
  player->NewBalance().sm = 2;
  player->SaveLocal();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (player->IsSaving() && std::chrono::steady_clock::now() < end) {
    player->PollSave();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(player->IsSaving());
  PlayerDataRecord read;
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(read.BalanceSave->sm, 2);
  engine_ = std::make_unique<engine::Engine>();
}

TEST_F(ProfileFile, AFailedWriteIsLoggedAndTheFileKeepsItsContent) {
  std::filesystem::create_directory(ProfileFilePath());  // nothing can be renamed over a folder
  LogCapture log;
  save();
  EXPECT_TRUE(log.contains(LogLevel::Error, "The profile file could not be written"));
  EXPECT_TRUE(std::filesystem::is_directory(ProfileFilePath()));
  std::filesystem::remove(ProfileFilePath());
  player->NewBalance().sm = 5;
  save();
  PlayerDataRecord read;
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(read.BalanceSave->sm, 5) << "the next save works again";
}

}  // namespace
}  // namespace volley::testing
