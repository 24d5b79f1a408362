// The profile never lost: unreadable and damaged files, hostile numbers, huge lists and files,
// and the leftovers of killed writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileStartUp.h"
#include "profile/ProfileTestSupport.h"
#include "profile/SaveSafetySupport.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using storage::FaultAction;
using storage::FileFault;
using storage::FileStep;

// --- an existing file that cannot be read

TEST_F(SaveSafety, AnUnreadableFileIsNeverWrittenOverAndReadsBackOnceItCanBeRead) {
  const std::string stored = storeProfile(777);
  // Only the reading fails; the bytes on disk stay whole, which is what makes writing over them a
  // loss.
  storage::SetFileFaultHook(faultAt(FileStep::Read, "/debug_symbols", {FaultAction::Fail, EIO}));
  LogCapture log;
  restartAndLoad();
  EXPECT_EQ(player->NewBalance().sm, 0) << "the game goes on with the defaults";
  EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::Unreadable);
  EXPECT_TRUE(player->ReadIssue().saveBlocked);
  EXPECT_TRUE(log.contains(LogLevel::Error, "The profile file cannot be read"));

  // Gives the player a change worth saving, so the refusal below is not just a save with nothing
  // new in it.
  player->AddMoney(MoneyType::Soft, 5, "test", "test");
  // Saved twice because the warning may come only once; the count below takes in every warning
  // since the capture began.
  save();
  save();
  EXPECT_EQ(ReadText(ProfileFilePath()), stored) << "the save must not replace what it could not read";
  EXPECT_EQ(log.count(LogLevel::Warning), 1) << "the refusal is said once";
  EXPECT_TRUE(log.contains(LogLevel::Warning, "The profile is not saved"));

  // The hook outlives a restart of the player, so it has to be emptied before the load that should
  // succeed.
  storage::SetFileFaultHook({});
  restartAndLoad();
  EXPECT_EQ(player->NewBalance().sm, 777);
  EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::None);
}

// The same through real permissions, where they apply (root reads a file of mode 000).
TEST_F(SaveSafety, AFileWithoutReadPermissionIsNotWrittenOver) {
  const std::string stored = storeProfile(12);
  ASSERT_EQ(::chmod(ProfileFilePath().c_str(), 0), 0);
  if (::access(ProfileFilePath().c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not stop this user (root)";
  restartAndLoad();
  save();
  ::chmod(ProfileFilePath().c_str(), 0644);
  // The mode is put back first, as this read would be refused too.
  EXPECT_EQ(ReadText(ProfileFilePath()), stored);
}

// --- damaged files and their numbered copies

TEST_F(SaveSafety, EachDamagedFileGetsACopyOfItsOwnNamedOnlyOnceWritten) {
  LogCapture log;
  // Text that does not decode as a profile file. The two damages differ in wording so that each
  // copy can be told from the other.
  WriteText(ProfileFilePath(), "AAAAfirst damage");
  restartAndLoad();
  EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::Damaged);
  EXPECT_EQ(player->ReadIssue().copyPath, DamagedProfileFilePath() + ".1");
  EXPECT_TRUE(log.contains(LogLevel::Error, "it is kept as " + DamagedProfileFilePath() + ".1"));
  // Blocking depends on whether the old bytes exist elsewhere: Damaged has a copy and lets saves
  // through, while Unreadable and NotKept have none and block them.
  EXPECT_FALSE(player->ReadIssue().saveBlocked) << "with the bytes kept, the next save may replace the file";

  WriteText(ProfileFilePath(), "AAAAsecond damage");
  restartAndLoad();
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".1"), "AAAAfirst damage")
      << "a second damage never replaces the first copy";
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".2"), "AAAAsecond damage");

  // This save replaces the damaged file with a profile that decodes, and two copies are few enough
  // that its pruning removes neither.
  save();
  PlayerDataRecord read;
  EXPECT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  EXPECT_EQ(DamagedProfileCopies().size(), 2u) << "kept after the save";
}

TEST_F(SaveSafety, ACopyThatCannotBeWrittenIsNeverNamedAndTheFileIsKept) {
  struct Case {
    const char* what;
    storage::FileFaultHook hook;
  };
  // Three different steps of writing the copy fail: creating the temporary file, writing the bytes
  // and flushing them. Each must end in the same state, NotKept.
  const std::vector<Case> cases = {
      {"a full disk", faultAt(FileStep::Write, ".damaged.1", {FaultAction::Fail, ENOSPC})},
      {"a failing flush", faultAt(FileStep::Flush, ".damaged.1", {FaultAction::Fail, EIO})},
      {"no room for the temporary file", faultAt(FileStep::CreateTemp, ".damaged.1", {FaultAction::Fail, EDQUOT})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(ProfileFilePath(), "AAAAdamaged");
    storage::SetFileFaultHook(c.hook);
    // Made anew in each round, so the check that "kept as" is absent looks at this round's
    // messages only.
    LogCapture log;
    restartAndLoad();
    EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::NotKept);
    EXPECT_TRUE(player->ReadIssue().saveBlocked);
    EXPECT_FALSE(log.containsText("kept as")) << "a copy that was not made is never reported";
    EXPECT_TRUE(log.contains(LogLevel::Error, "no copy of it could be kept"));
    // The fault is aimed at the copy, not at the profile file, so it is the block on saving that
    // keeps the damaged bytes in place here.
    save();
    EXPECT_EQ(ReadText(ProfileFilePath()), "AAAAdamaged") << "the only copy of the bytes is the file itself";
    EXPECT_TRUE(DamagedProfileCopies().empty());
    storage::SetFileFaultHook({});
  }
}

TEST_F(SaveSafety, AFolderInTheCopysPlaceIsPassedByAndLeftAlone) {
  ASSERT_TRUE(std::filesystem::create_directory(DamagedProfileFilePath() + ".1"));
  WriteText(ProfileFilePath(), "AAAAdamaged");
  restartAndLoad();
  // The number .1 counts as taken even though a folder holds it, so the copy goes to the next one.
  EXPECT_EQ(player->ReadIssue().copyPath, DamagedProfileFilePath() + ".2");
  EXPECT_EQ(ReadText(DamagedProfileFilePath() + ".2"), "AAAAdamaged");
  EXPECT_TRUE(std::filesystem::is_directory(DamagedProfileFilePath() + ".1"));
}

TEST_F(SaveSafety, ASuccessfulSaveKeepsOnlyTheNewestDamagedCopies) {
  for (int n = 1; n <= 7; ++n)
    WriteText(DamagedProfileFilePath() + "." + std::to_string(n), "old " + std::to_string(n));
  WriteText(DamagedProfileFilePath(), "from an older build");
  WriteText(ProfileFilePath(), "AAAAdamaged");
  restartAndLoad();
  // Seven numbered copies from before and the new .8 make eight; the file without a number is not
  // counted.
  EXPECT_EQ(DamagedProfileCopies().size(), 8u) << "nothing goes before the player's profile is saved again";
  save();
  const std::vector<std::string> left = DamagedProfileCopies();
  ASSERT_EQ(left.size(), PlayerData::MaxDamagedCopies);
  // The highest numbers are the newest: of .1 to .8 the save removes .1 to .3 and leaves .4 to .8,
  // five in all.
  EXPECT_EQ(left.front(), DamagedProfileFilePath() + ".4");
  EXPECT_EQ(ReadText(left.back()), "AAAAdamaged") << "the newest is the copy of this start";
  EXPECT_TRUE(storage::FileExists(DamagedProfileFilePath())) << "an unnumbered copy is not ours to prune";
}

// --- hostile numbers, long lists, huge files

// A stored balance at the 64-bit ends used to overflow in the migration (a sanitizer abort, or
// negative coins in a release build) and in every later AddMoney.
TEST_F(SaveSafety, NumbersAtTheEndsOfTheirTypesSaturateFromLoadToSave) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  constexpr int64_t min = std::numeric_limits<int64_t>::min();
  PlayerDataRecord hostile;
  hostile.PlayerName = "Rich";
  hostile.BalanceSave->sm = max;
  hostile.BalanceSave->hm = min;
  hostile.BalanceSave->k1 = max;
  hostile.BalanceSave->v = max;
  hostile.BalanceSave->lv = std::numeric_limits<int32_t>::max();
  hostile.BalanceSave->Stats().a = max;
  // Balance carries the same extremes as BalanceSave, so the migration meets two amounts at the
  // end of the range for each currency, not just one.
  hostile.Balance.emplace();
  hostile.Balance->sm = max;
  hostile.Balance->hm = min;
  hostile.Balance->k1 = max;
  WriteText(ProfileFilePath(), EncodeProfileFile(hostile));

  restartAndLoad();
  // A reference into the live player: the checks below see what each later call did without
  // fetching the balance again.
  PlayerBalanceNew& b = player->NewBalance();
  EXPECT_EQ(b.sm, limits::MaxCurrency);
  EXPECT_EQ(b.hm, limits::MinCurrency);
  EXPECT_EQ(b.k1, limits::MaxCurrency);
  EXPECT_EQ(b.m, 1) << "migrated";

  player->AddMoney(MoneyType::Soft, max, "test", "test");
  player->AddMoney(MoneyType::Hard, min, "test", "test");
  // The smallest int64 has no positive counterpart, so a spend that simply negated the amount
  // would overflow. The balance has to stay at its maximum instead.
  EXPECT_TRUE(player->SpendMoney(MoneyType::Key1, min, "test", "test")) << "a negative spend gives";
  player->AddExp(std::numeric_limits<int32_t>::max());
  // The counter a was loaded from the int64 maximum, so one more opened chest must leave it at
  // MaxCounter.
  b.Stats().AddOpenedChest(MoneyType::Key1);
  EXPECT_EQ(b.sm, limits::MaxCurrency);
  EXPECT_EQ(b.hm, limits::MinCurrency);
  EXPECT_EQ(b.k1, limits::MaxCurrency);
  EXPECT_LE(b.lv, limits::MaxLevel);
  EXPECT_LE(b.v, limits::MaxCounter);
  EXPECT_EQ(b.Stats().a, limits::MaxCounter);
  // Spending exactly what is there is allowed and leaves 0, which also shows that the capped
  // balance is an ordinary amount that can be used.
  EXPECT_TRUE(player->SpendMoney(MoneyType::Soft, limits::MaxCurrency, "test", "test"));
  EXPECT_EQ(b.sm, 0);

  save();
  PlayerDataRecord read;
  ASSERT_TRUE(DecodeProfileFile(ReadText(ProfileFilePath()), read));
  // Bounds must hold in the saved file too, not only in memory, or the next load would have to
  // clamp again.
  EXPECT_TRUE(CheckProfileBounds(read).empty()) << JoinFindings(CheckProfileBounds(read));
}

// The old de-duplication compared every entry with every kept one: a million entries of 200 000
// ids took far longer than the test's time limit. Kept: the first of each id, in order, and no
// more than the bound once the repeats are gone.
TEST_F(SaveSafety, AMillionOwnedSkinsAreDeDuplicatedInOrderAndBounded) {
  constexpr int64_t distinct = 200'000;
  // 7919 shares no factor with 200000, so k from 0 to 199999 gives each id from 1 to 200000 once,
  // in scattered order: id(0) is 1, id(1) is 7920. The product passes the int32 range, hence the
  // int64 parameter.
  auto id = [](int64_t k) { return static_cast<int32_t>((k * 7919) % distinct + 1); };
  std::vector<int32_t> skins;
  skins.reserve(1'000'000);
  skins.push_back(id(5));  // a repeat of a later id keeps this first place
  // Together with the entry above this makes exactly a million, so each id turns up about five
  // times.
  for (int64_t k = 0; k < 1'000'000 - 1; ++k) skins.push_back(id(k));
  // Builds the answer without any de-duplication: id(5) first, then id(0), id(1) and so on without
  // k = 5, until MaxSkins entries are there.
  std::vector<int32_t> expected = {id(5)};
  for (int64_t k = 0; expected.size() < limits::MaxSkins; ++k)
    if (k != 5) expected.push_back(id(k));
  balance().ss = std::move(skins);

  LogCapture log;
  RunProfileCleanUp(*player);
  EXPECT_EQ(*balance().ss, expected);
  // The warning counts 200000, not a million: repeats go first and only then is the list cut.
  // Cutting first could drop ids to make room for repeats.
  EXPECT_TRUE(log.contains(LogLevel::Warning, "BalanceSave.ss: 200000 entries, more than the maximum 10000"));
}

// A file larger than any profile is not read at all (nothing of its size is reserved), and it
// is not written over either: it may be the player's, grown by a fault of the disk.
TEST_F(SaveSafety, AFileLargerThanAnyProfileIsNotReadAndNotWrittenOver) {
  WriteText(ProfileFilePath(), "");
  // Grown to one byte past the limit, the smallest size that must be refused.
  ASSERT_EQ(::truncate(ProfileFilePath().c_str(), static_cast<off_t>(limits::MaxProfileFileBytes) + 1), 0);  // sparse
  LogCapture log;
  restartAndLoad();
  EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::Unreadable);
  EXPECT_TRUE(log.contains(LogLevel::Error, "more than the limit of"));
  save();
  // Asks for the size alone, so the test does not load the big file either.
  EXPECT_EQ(std::filesystem::file_size(ProfileFilePath()), limits::MaxProfileFileBytes + 1);
}

// Start-up goes on from the read on one frame however slow the worker is: frames that outrun the
// clock (a seeded headless run) must not let the worker's pace pick the frame, and the match.
TEST_F(SaveSafety, TheReadEndsOnTheSameFrameWhateverTheWorkersPace) {
  storeProfile(31);
  std::vector<int64_t> frames;
  for (const int delayMs : {0, 40, 200}) {
    // Runs at every file step but sleeps only when the profile itself is read; the empty FileFault
    // lets the step go ahead as usual.
    storage::SetFileFaultHook([delayMs](FileStep step, const std::string& path) {
      if (step == FileStep::Read && endsWith(path, "/debug_symbols"))
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      return FileFault{};
    });
    player = &CreateRegistryProfile();
    player->SetDefaults();
    bool done = false;
    // The engine keeps counting from round to round, so each round measures from its own start.
    const int64_t start = engine_->frameCount();
    engine_->startRoutine(loadThenMark(player, &done));
    while (!done && engine_->frameCount() - start < 1000) engine_->runFrame(1.0f / 60);  // flat out
    ASSERT_TRUE(done) << delayMs;
    // The value shows that the load waited for the slow worker and took its result, and did not
    // reach the same frame by giving up.
    EXPECT_EQ(player->NewBalance().sm, 31) << delayMs;
    frames.push_back(engine_->frameCount() - start);
  }
  // Only equality is asked for: the number of frames a load takes may change, but not with the
  // delay.
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_EQ(frames[2], frames[0]);
}

TEST(FileReadJobMemory, RunningOutOfMemoryInTheWorkerIsAFailureNotAnAbort) {
  // Throws at whichever step comes first, on the worker's side. An exception that leaves a
  // thread's function ends the whole process, so the job has to catch it and turn it into an
  // outcome.
  storage::SetFileFaultHook([](FileStep, const std::string&) -> FileFault { throw std::bad_alloc(); });
  storage::FileReadJob job;
  ASSERT_TRUE(job.Start("/nonexistent/debug_symbols"));
  while (job.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Cleared only after the job has stopped running, so the worker cannot miss the fault.
  storage::SetFileFaultHook({});
  EXPECT_EQ(job.outcome(), storage::ReadOutcome::Failed);
  EXPECT_NE(job.error().find("out of memory"), std::string::npos) << job.error();
}

// --- leftovers of killed writes

TEST_F(SaveSafety, TheTemporaryFilesOfKilledWritesGoAtTheNextStartAndNothingElse) {
  // The names that may go: debug_symbols, alone or followed by .bak, .damaged or .damaged with a
  // number, then .tmp- and six letters or digits.
  const std::vector<std::string> ours = {"debug_symbols.tmp-a1B2c3", "debug_symbols.bak.tmp-XyZ789",
                                         "debug_symbols.damaged.3.tmp-AAAAAA", "debug_symbols.damaged.tmp-q9q9q9"};
  // Near misses, each wrong in one way: another file's name, three characters or seven after
  // .tmp-, a character that is no letter or digit, something in front, a copy without a proper
  // number, and a finished copy.
  const std::vector<std::string> others = {"other.tmp-abc123",          "debug_symbols.tmp-abc",
                                           "debug_symbols.tmp-abc12!",  "debug_symbols.tmp-abc1234",
                                           "xdebug_symbols.tmp-abc123", "debug_symbols.damaged.x.tmp-abc123",
                                           "debug_symbols.damaged.1"};
  for (const std::string& name : ours) WriteText(dataPath(name), "left by a kill");
  for (const std::string& name : others) WriteText(dataPath(name), "not ours");
  // "folder" has six letters, so this name fits the pattern in full; it must stay because it is a
  // directory.
  ASSERT_TRUE(std::filesystem::create_directory(dataPath("debug_symbols.tmp-folder")));
  const std::string stored = storeProfile(40);

  LogCapture log;
  restartAndLoad();
  for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(dataPath(name))) << name;
  for (const std::string& name : others) EXPECT_TRUE(storage::FileExists(dataPath(name))) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dataPath("debug_symbols.tmp-folder")));
  // The four are the entries of the first list; a folder or near miss counted as removed would
  // change the number.
  EXPECT_TRUE(log.contains(LogLevel::Info, "Removed 4 temporary profile files"));
  EXPECT_EQ(player->NewBalance().sm, 40);
}

}  // namespace
}  // namespace volley::testing
