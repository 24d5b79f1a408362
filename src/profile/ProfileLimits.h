// ProfileLimits: the bounds of every stored number, list and text of the profile, in one place.
#pragma once

// Every limit sits far above what a real player reaches (years of daily play), so a profile
// that meets one was damaged, edited or sent by a hostile cloud copy. Currencies and counters
// saturate at their maximum instead of wrapping; lists and texts are refused by `profile import`
// and cut back when loaded or taken over from the cloud, each with a message naming the field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace volley {

struct PlayerDataRecord;

namespace limits {

// --- numbers
// Soft, hard and both key kinds, in the current and the first-generation balance record. A
// quadrillion: a player earning a million an hour needs over a hundred thousand years. The
// floor mirrors it: AddMoney with a negative amount may take a balance below zero, never far.
inline constexpr int64_t MaxCurrency = 1'000'000'000'000'000;
inline constexpr int64_t MinCurrency = -MaxCurrency;
// Profile level (lv, counted from 0) and the experience towards the next one (e).
inline constexpr int32_t MaxLevel = 100'000;
inline constexpr int32_t MaxExp = 1'000'000'000;
// Counters that only grow: the change counter v (and the older Version), matches played,
// chests opened, the miner's total.
inline constexpr int64_t MaxCounter = 1'000'000'000'000'000;
// Moments in ticks: 0 … the last tick of year 9999, the platform date-time type's range.
inline constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
// Small counts kept with the timers (free-button uses, daily bonuses taken).
inline constexpr int32_t MaxSmallCount = 10'000'000;
// League index and trophy-road progress.
inline constexpr int32_t MaxProgressIndex = 1'000'000;
// Upgrade points of one inventory item. (Instance ids are not bounded: the clean-up renumbers
// them; the counter nextiid stays at most MaxItems above the highest id in the inventory.)
inline constexpr int32_t MaxItemPoints = 1'000'000'000;

// --- lists
inline constexpr size_t MaxSkins = 10'000;        // owned skins (ss, older Skins)
inline constexpr size_t MaxArenas = 10'000;       // completed arenas (a, older completeAranas)
inline constexpr size_t MaxItems = 100'000;       // inventory entries (itemsData, older items)
inline constexpr size_t MaxQuests = 1'000;        // daily-quest entries (q.a)
inline constexpr size_t MaxQuestValues = 10'000;  // numbers in one quest entry
inline constexpr size_t MaxTakenCases = 1'000;    // progress chests taken (q.c)
inline constexpr size_t MaxPurchases = 100'000;   // store purchases granted (pu)

// --- texts (in characters, i.e. UTF-8 code points)
// The backend's rule for display names; no control characters (NUL, line breaks, …).
inline constexpr size_t MinNameLength = 1;
inline constexpr size_t MaxNameLength = 25;
inline constexpr size_t MaxVersionLength = 64;  // vv, the application version of the last start

// --- the file
// The profile file is read only up to this size. The largest profile the lists above allow is
// about 4 MB of JSON, 5.5 MB as the file's Base64; anything beyond this was not written by us.
inline constexpr size_t MaxProfileFileBytes = 64u * 1024u * 1024u;

// --- saturating arithmetic: the exact result, held inside [lo, hi]; never overflows, whatever
// the inputs (a stored value outside the bounds comes back inside them).
int64_t SaturatingAdd(int64_t value, int64_t amount, int64_t lo, int64_t hi);
inline int64_t AddCurrency(int64_t value, int64_t amount) {
  return SaturatingAdd(value, amount, MinCurrency, MaxCurrency);
}
inline int64_t AddCounter(int64_t value, int64_t amount) { return SaturatingAdd(value, amount, 0, MaxCounter); }

// Number of UTF-8 code points (a malformed byte counts as one).
size_t CharacterCount(std::string_view text);
// A name of 1 … 25 characters without control characters; else false with `why` set.
bool IsValidPlayerName(std::string_view name, std::string* why = nullptr);
// The name with control characters removed and cut to 25 characters (never inside a character);
// `fallback` when nothing is left.
std::string BoundedPlayerName(std::string_view name, std::string_view fallback);

}  // namespace limits

// One finding per field outside its bound, e.g. "BalanceSave.sm: 9223372036854775807 is above
// the maximum 1000000000000000". Empty when the whole record set is inside its bounds.
using BoundsFindings = std::vector<std::string>;

// Checks the profile and every record in it; changes nothing.
BoundsFindings CheckProfileBounds(const PlayerDataRecord& profile);
// Brings every field inside its bound: numbers clamped, lists cut to their first entries, texts
// cleaned and cut (an empty or unusable name becomes `fallbackName`). Returns what it changed.
BoundsFindings ClampProfileToBounds(PlayerDataRecord& profile, std::string_view fallbackName);
// The findings joined as one message ("; " between them).
std::string JoinFindings(const BoundsFindings& findings);

}  // namespace volley
