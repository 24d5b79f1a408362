// PlayerPrefs: typed round trips, fallbacks, has/delete, persistence, WAL mode and odd keys.
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempFolder.h"

namespace volley::storage {
namespace {

// Tests the static preference store against an in-memory database and SQLite files in a temporary
// folder. The same samples are stored and checked in several tests, so memory, file and reopened
// file are held to the same results. A second raw connection looks at the file from outside, to
// see what is really committed. Other tests damage or block the file and check what is logged,
// kept and still usable. The store is shared by the process, so each test must close it.
class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override { DataFolder::SetPath(temp.path); }
  void TearDown() override {
    // The store closes while its folder still exists, since temp is destroyed only after TearDown.
    // Closing before Reset also keeps the store from outliving the path it was opened under.
    PlayerPrefs::Close();
    DataFolder::Reset();
  }
  std::string DbPath() const { return temp / "preferences.sqlite"; }

  TempFolder temp;
};

// A second, independent connection to the same file: sees only what was committed.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db); }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string out;
    // Gives the first column of the first row as text. No row and an SQL NULL both come back as an
    // empty string.
    if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // sqlite3_close refuses to close a connection that still has an open statement, so each one is
    // finalized here.
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db = nullptr;
};

// Goes together with ExpectSamples: a key added or changed here needs the same change there. The
// values sit at the edges of each type, where a conversion through text or a narrower type would
// lose something.
void StoreSamples() {
  PlayerPrefs::SetInt("FPS60", 1);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("SENS", 0.5f);
  // This is the smallest normal float, which a store with a fixed number of decimals would turn
  // into 0.
  PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
  PlayerPrefs::SetFloat("huge", std::numeric_limits<float>::max());
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("changedFields", "Balance,Equip");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("utf8", "Игрок 日本 🎯");
  // The view has an explicit length of 3, so the byte after the NUL must survive as well.
  PlayerPrefs::SetString("nul", std::string_view("a\0b", 3));
  PlayerPrefs::SetString("long", std::string(100000, 'x'));
}

// The fallbacks 7 and "?" differ from all the stored values, so a lost key cannot pass as a match.
void ExpectSamples() {
  EXPECT_EQ(PlayerPrefs::GetInt("FPS60", 7), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("min", 7), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max", 7), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("SENS", 7), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 7), 1.17549435e-38f);
  EXPECT_EQ(PlayerPrefs::GetFloat("huge", 7), std::numeric_limits<float>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("inf", 7), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("changedFields", "?"), "Balance,Equip");
  EXPECT_EQ(PlayerPrefs::GetString("empty", "?"), "");
  EXPECT_EQ(PlayerPrefs::GetString("utf8", "?"), "Игрок 日本 🎯");
  EXPECT_EQ(PlayerPrefs::GetString("nul", "?"), std::string("a\0b", 3));
  EXPECT_EQ(PlayerPrefs::GetString("long", "?"), std::string(100000, 'x'));
}

TEST_F(PlayerPrefsTest, EachTypeRoundTripsInMemoryAndOnFile) {
  PlayerPrefs::OpenInMemory();
  StoreSamples();
  ExpectSamples();
  // Opening the file replaces the in-memory store, so the samples are stored again before they are
  // checked.
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  StoreSamples();
  ExpectSamples();
}

TEST_F(PlayerPrefsTest, MissingKeyOrAnotherTypeGivesTheFallback) {
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 5.0f);
  PlayerPrefs::SetString("s", "5");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Fallbacks: -1, -1.5, "none".
  const Case cases[] = {
      {"i", 5, -1.5f, "none"},
      {"f", -1, 5.0f, "none"},
      {"s", -1, -1.5f, "5"},
      {"absent", -1, -1.5f, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), c.asString);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("absent"), "");

  // A set of another type replaces the value and its type.
  PlayerPrefs::SetString("i", "now text");
  // If the old integer were still stored next to the text, this would give 5.
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
  PlayerPrefs::OpenInMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("fs"));
  PlayerPrefs::SetInt("fs", 1);
  PlayerPrefs::SetString("pp", "");
  PlayerPrefs::SetFloat("SENS", 0.3f);
  EXPECT_TRUE(PlayerPrefs::HasKey("fs"));
  EXPECT_TRUE(PlayerPrefs::HasKey("pp"));   // an empty string is still a value
  EXPECT_FALSE(PlayerPrefs::HasKey("FS"));  // keys are case-sensitive

  PlayerPrefs::DeleteKey("fs");
  // Deleting a key that does not exist is allowed and changes nothing.
  PlayerPrefs::DeleteKey("never stored");
  EXPECT_FALSE(PlayerPrefs::HasKey("fs"));
  EXPECT_EQ(PlayerPrefs::GetInt("fs", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("SENS"));

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("pp"));
  EXPECT_FALSE(PlayerPrefs::HasKey("SENS"));
  // DeleteAll empties the store but leaves it open for further use.
  PlayerPrefs::SetInt("after", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, ValuesPersistAcrossCloseAndOpen) {
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  StoreSamples();
  PlayerPrefs::DeleteKey("empty");
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  PlayerPrefs::SetString("empty", "");  // deleted above; the rest must be as stored
  ExpectSamples();
}

TEST_F(PlayerPrefsTest, EverySetIsCommittedAtOnceInWalMode) {
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  PlayerPrefs::SetInt("Sound", 0);
  // Opened while PlayerPrefs still holds the file, so the value read here was committed by the set
  // itself and not by a later Close.
  RawDb other(DbPath());
  EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'Sound'"), "0");
  PlayerPrefs::SetInt("Sound", 1);
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'Sound'"), "1");
}

TEST_F(PlayerPrefsTest, KeysWithQuotesAndSqlAreStoredAsPlainKeys) {
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  // The empty string is a valid key too and counts as one of the five rows checked below.
  const std::string keys[] = {
      "'); DROP TABLE prefs; --", "a'b\"c", "x' OR '1'='1", "offer_time_7", "",
  };
  int value = 0;
  // The keys get the values 1 to 5 in order, so two keys that ended up in the same row would show
  // as a wrong number.
  for (const std::string& key : keys) PlayerPrefs::SetInt(key, ++value);
  value = 0;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), ++value);
  }
  // "a" and "x" are what would remain of two of the keys if they were cut at the first quote.
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  RawDb other(DbPath());
  EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "5");
  PlayerPrefs::DeleteKey("x' OR '1'='1");
  // Pasted into the statement as text, this key would match each row and leave 0. As a bound value
  // it removes exactly one of five.
  EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "4");
}

TEST_F(PlayerPrefsTest, UseWithoutOpenOpensTheFileInTheDataFolder) {
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  PlayerPrefs::SetInt("fs", 1);
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(FileExists(DataFolder::Combine("preferences.sqlite")));
  PlayerPrefs::Close();
  // The value survives Close, so the implicit open uses the file and not a store in memory.
  EXPECT_EQ(PlayerPrefs::GetInt("fs"), 1);  // reopened from the same file
}

TEST_F(PlayerPrefsTest, StoreThatCannotOpenFallsBackToMemoryAndLeavesTheFileAlone) {
  const std::string garbage = temp / "not-a-database";
  const std::string junk(4096, 'J');
  std::ofstream(garbage, std::ios::binary) << junk;
  // Three ways to fail: a file that is not a database, a path whose parent folder is missing, and
  // a folder.
  const std::string paths[] = {garbage, temp / "missing/folder/prefs.sqlite", temp.path};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "PlayerPrefs: cannot open"));
    // Open returns false, yet the store counts as open, because memory has taken the file's place
    // and sets and gets go on working.
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetString("LANGUAGE", "kept in memory");
    EXPECT_EQ(PlayerPrefs::GetString("LANGUAGE"), "kept in memory");
  }
  // The fallback must not overwrite or delete a file it could not read, since it may hold
  // someone's data.
  EXPECT_EQ(ReadAllBytes(garbage).value(), junk);
}

}  // namespace
}  // namespace volley::storage

namespace volley::storage {
namespace {

// A store cut short inside its key table still opens and would read as fewer keys without a
// word: the damage is a warning naming the file, and the original bytes are kept beside it.
TEST_F(PlayerPrefsTest, ATruncatedStoreIsReportedByNameAndItsBytesAreKept) {
  ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
  // Twelve short values fit in a single database page, which the size check below depends on.
  for (int i = 0; i < 12; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(20, 'x'));
  PlayerPrefs::Close();
  {
    RawDb raw(DbPath());  // folds the WAL into the file, as a clean shutdown does
    raw.Text("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = ReadAllBytes(DbPath()).value();
  ASSERT_EQ(bytes.size(), 8192u) << "a header page and one page of keys";
  // The first page ends at byte 4096, so 1904 bytes of the second remain. SQLite fills a page with
  // rows from its end, so the cut removes stored keys while the header stays readable.
  bytes.resize(6000);  // cut inside the page of keys
  ASSERT_TRUE(WriteAllBytesAtomic(DbPath(), bytes));

  engine::LogCapture log;
  // Unlike a file that is no database, a damaged one still opens and returns true; the warning is
  // what reports the loss.
  EXPECT_TRUE(PlayerPrefs::Open(DbPath()));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "PlayerPrefs: " + DbPath() + " is damaged"));
  EXPECT_EQ(ReadAllBytes(DbPath() + ".damaged").value(), bytes);

  // An intact store opens without a word.
  PlayerPrefs::Close();
  const std::string fresh = temp / "fresh.sqlite";
  // Starts after the damaged store was opened, so the warning from that open is not counted.
  engine::LogCapture quiet;
  ASSERT_TRUE(PlayerPrefs::Open(fresh));
  PlayerPrefs::SetInt("FPS60", 1);
  PlayerPrefs::Close();
  // The second open reads an existing file with content, so the check for damage is also shown to
  // stay quiet on a store that is not new.
  ASSERT_TRUE(PlayerPrefs::Open(fresh));
  EXPECT_EQ(quiet.count(engine::LogLevel::Warning), 0);
  EXPECT_FALSE(FileExists(fresh + ".damaged"));
}

}  // namespace
}  // namespace volley::storage
