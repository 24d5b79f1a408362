// PlayerPrefs: the device preference store (ints, floats and strings by key), kept in SQLite.
#pragma once

#include <string>
#include <string_view>

namespace volley::storage {

// One process-wide connection, opened once and kept open; every set is committed at once. Main
// thread only. A key holds one value of one type: a getter of another type than the one stored
// returns its fallback, and a set of another type replaces the value. Keys are plain text bound
// as parameters, so quotes or SQL in a key are just characters.
//
// Used before Open() (or after Close()), the store opens DataFolder::Combine("preferences.sqlite")
// itself. A store that cannot be opened logs an error and carries on in memory: settings then last
// until the process ends, and the file on disk is left untouched. A write that fails later (disk
// full, file locked by another process) is logged and lost; reads then give the fallback.
// A NaN float is stored as no value: the key exists and GetFloat gives the fallback.
class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "preferences.sqlite";

  // Opens (or creates) the database at dbPath in WAL mode, closing any open one. False + an
  // error logged when it cannot, and the store falls back to memory.
  static bool Open(const std::string& dbPath);
  static void OpenInMemory();  // a fresh, empty store that lives until Close(); for tests
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace volley::storage
