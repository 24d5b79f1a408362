// ProfileJson: the JSON form of the profile and of each record stored in it.
#pragma once

#include <string>
#include <string_view>

namespace volley {

struct PlayerDataRecord;
struct PlayerBalanceNew;
struct PlayerBalance;
struct PlayerEquipment;
struct PlayerStats;
struct PlayerStatsLight;
struct PlayerTimers;
struct QuestsProgress;

// Writing: one compact object per record (no spaces, no line breaks), members named as the
// record's fields and in field order, every stored field present, numbers in full (enumerations
// as their numbers), a missing record, list or text as null. Text that is not UTF-8 is written
// with replacement characters rather than failing.
std::string ToJson(const PlayerDataRecord& profile);
std::string ToJson(const PlayerBalanceNew& balance);
std::string ToJson(const PlayerEquipment& equipment);
std::string ToJson(const PlayerBalance& balance);
std::string ToJson(const PlayerTimers& timers);
std::string ToJson(const PlayerStats& stats);
std::string ToJson(const PlayerStatsLight& stats);
std::string ToJson(const QuestsProgress& quests);

// Reading: members are matched by name; a member that is missing keeps the value `out` had
// (a nested record that is present starts from a new record's defaults); unknown members are
// ignored; null gives none for a record, list or text. Anything else that does not fit (bad
// JSON, a text where a number belongs, a number out of range, an inventory entry that is not
// four integers, …) fails the whole read: false, `error` names the member, `out` is untouched.
// Never throws.
bool FromJson(std::string_view text, PlayerDataRecord& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerBalanceNew& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerEquipment& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerBalance& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerTimers& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerStats& out, std::string* error = nullptr);
bool FromJson(std::string_view text, PlayerStatsLight& out, std::string* error = nullptr);
bool FromJson(std::string_view text, QuestsProgress& out, std::string* error = nullptr);

}  // namespace volley
