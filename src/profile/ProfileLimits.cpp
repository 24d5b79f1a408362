// ProfileLimits: saturating arithmetic, name rules, and the walk that checks or clamps a profile.
#include "profile/ProfileLimits.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

#include "profile/PlayerData.h"

namespace volley {

namespace limits {

// Keeps values inside the profile's bounds, from single sums up to whole records. Names and texts
// are measured by a UTF-8 walk that counts a malformed byte as one character, so any byte string
// has a length and cuts fall between characters. Bounder notes and corrects one field at a time,
// and the bound functions lead it through the records. Checking and clamping use that same walk,
// the check on a copy, so the two cannot disagree about a bound.
int64_t SaturatingAdd(int64_t value, int64_t amount, int64_t lo, int64_t hi) {
  int64_t sum = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of `amount` gives
  // the direction. The maximum plus 1 becomes the maximum again, and the clamp then brings it to
  // `hi`.
  if (__builtin_add_overflow(value, amount, &sum))
    sum = amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return std::clamp(sum, lo, hi);
}

namespace {

// Length of the UTF-8 sequence a lead byte starts; 1 for a byte that cannot lead one.
size_t sequenceLength(unsigned char lead) {
  // Continuation bytes (80 to BF), C0 and C1 (which could only start overlong forms) and F5
  // upwards (beyond U+10FFFF) all end up with length 1.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The end of the character at `at`: its whole sequence when complete, else just the lead byte.
size_t characterEnd(std::string_view text, size_t at) {
  const size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
  // A sequence cut off by the end of the text counts as a single byte, which keeps the loop below
  // inside the text. The result is at least at + 1, so each walk over a text comes to an end.
  if (length == 1 || at + length > text.size()) return at + 1;
  // Continuation bytes have the form 10xxxxxx. For E2 82 41 the lead asks for three bytes but 41
  // does not fit, so E2 stands alone, then 82, then 41: three characters.
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return at + 1;
  return at + length;
}

// C0 controls, DEL, and the C1 controls (U+0080 … U+009F, encoded C2 80 … C2 9F).
bool isControl(std::string_view character) {
  // `character` must not be empty; callers pass one character as characterEnd delimits it. A lone
  // byte from 80 to 9F is malformed and not taken for a C1 control: C2 9F is one, C2 A0 is not.
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first < 0x20 || first == 0x7F;
  return character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at = characterEnd(text, at)) ++count;
  return count;
}

bool IsValidPlayerName(std::string_view name, std::string* why) {
  // Returns false itself, so each rule can report and leave in one statement.
  auto refuse = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  const size_t count = CharacterCount(name);
  if (count < MinNameLength) return refuse("the name is empty");
  if (count > MaxNameLength)
    return refuse("the name has " + std::to_string(count) + " characters, more than " + std::to_string(MaxNameLength));
  for (size_t at = 0; at < name.size();) {
    const size_t end = characterEnd(name, at);
    if (isControl(name.substr(at, end - at))) return refuse("the name holds a control character");
    at = end;
  }
  return true;
}

// Control characters are dropped and do not use up the length limit. If too few characters remain,
// the fallback is returned as given, without being checked.
std::string BoundedPlayerName(std::string_view name, std::string_view fallback) {
  std::string kept;
  size_t count = 0;
  for (size_t at = 0; at < name.size() && count < MaxNameLength;) {
    const size_t end = characterEnd(name, at);
    const std::string_view character = name.substr(at, end - at);
    if (!isControl(character)) {
      kept += character;
      ++count;
    }
    at = end;
  }
  if (count < MinNameLength) return std::string(fallback);
  return kept;
}

}  // namespace limits

namespace {

using namespace limits;

// Walks every bounded field once; each field outside its bound is noted and brought inside.
class Bounder {
 public:
  explicit Bounder(BoundsFindings& findings) : findings_(findings) {}

  template <typename T>
  void number(const std::string& field, T& value, int64_t lo, int64_t hi) {
    static_assert(std::is_integral_v<T>);
    // Widening first lets one comparison serve all integer types. The casts back to T rely on the
    // bound that was crossed being representable in T.
    const auto wide = static_cast<int64_t>(value);
    if (wide < lo) {
      note(field + ": " + std::to_string(wide) + " is below the minimum " + std::to_string(lo));
      value = static_cast<T>(lo);
    } else if (wide > hi) {
      note(field + ": " + std::to_string(wide) + " is above the maximum " + std::to_string(hi));
      value = static_cast<T>(hi);
    }
  }

  template <typename T>
  void list(const std::string& field, std::optional<std::vector<T>>& values, size_t max) {
    if (values) list(field, *values, max);
  }

  template <typename T>
  void list(const std::string& field, std::vector<T>& values, size_t max) {
    if (values.size() <= max) return;
    note(field + ": " + std::to_string(values.size()) + " entries, more than the maximum " + std::to_string(max));
    // Cuts from the end: the first `max` entries stay, in their order.
    values.resize(max);
  }

  void text(const std::string& field, std::optional<std::string>& value, size_t maxCharacters) {
    if (!value) return;
    const size_t count = CharacterCount(*value);
    if (count <= maxCharacters) return;
    note(field + ": " + std::to_string(count) + " characters, more than the maximum " + std::to_string(maxCharacters));
    // Steps over the characters to keep and cuts at the byte reached. With a maximum of 3, a text
    // of characters taking 1, 2, 3 and 1 bytes is cut at byte 6, so no character is split.
    size_t at = 0;
    for (size_t kept = 0; kept < maxCharacters; ++kept) at = characterEnd(*value, at);
    value->resize(at);
  }

  void name(std::string& value, std::string_view fallback) {
    std::string why;
    if (IsValidPlayerName(value, &why)) return;
    note("PlayerName: " + why);
    value = BoundedPlayerName(value, fallback);
  }

  // A damaged inventory of a million items must not make a million messages: past this many
  // findings the rest are only counted, in one last entry.
  static constexpr size_t MaxFindings = 32;

  // Forty findings give 32 entries and a last one for the other 8. As that entry is added on
  // destruction, the list is complete only once the Bounder is gone.
  ~Bounder() {
    if (unlisted_ > 0) findings_.push_back("and " + std::to_string(unlisted_) + " more fields outside their bounds");
  }
  Bounder(const Bounder&) = delete;
  Bounder& operator=(const Bounder&) = delete;

 private:
  // Limits only the messages; the caller corrects the field whether or not its finding is listed.
  void note(std::string finding) {
    if (findings_.size() < MaxFindings)
      findings_.push_back(std::move(finding));
    else
      ++unlisted_;
  }

  BoundsFindings& findings_;
  size_t unlisted_ = 0;
};

// `at` is the path put before each field name, since this record occurs both as "Timers" and as
// "BalanceSave.t".
void boundTimers(Bounder& b, const std::string& at, PlayerTimers& t) {
  b.number(at + ".t1", t.t1, 0, MaxTicks);
  b.number(at + ".h1", t.h1, 0, MaxSmallCount);
  b.number(at + ".t2", t.t2, 0, MaxTicks);
  b.number(at + ".h2", t.h2, 0, MaxSmallCount);
  b.number(at + ".t3", t.t3, 0, MaxTicks);
  b.number(at + ".h3", t.h3, 0, MaxSmallCount);
  b.number(at + ".l", t.l, 0, MaxCounter);
  b.number(at + ".d", t.d, 0, PlayerTimers::MaxDailyRewards);
}

void boundQuests(Bounder& b, const std::string& at, QuestsProgress& q) {
  b.list(at + ".c", q.c, MaxTakenCases);
  // The outer list is cut before the loop, so the inner lists are checked only for the entries
  // that stay.
  b.list(at + ".a", q.a, MaxQuests);
  if (q.a)
    for (size_t k = 0; k < q.a->size(); ++k) b.list(at + ".a[" + std::to_string(k) + "]", (*q.a)[k], MaxQuestValues);
  b.number(at + ".t", q.t, 0, MaxTicks);
}

// Only fields with a line here are bounded. A field added to the record passes unchecked until it
// gets one.
void boundBalance(Bounder& b, PlayerBalanceNew& n) {
  const std::string at = "BalanceSave";
  b.number(at + ".v", n.v, 0, MaxCounter);
  b.list(at + ".ss", n.ss, MaxSkins);
  if (n.t) boundTimers(b, at + ".t", *n.t);
  if (n.s) {
    b.number(at + ".s.g", n.s->g, 0, MaxCounter);
    b.number(at + ".s.a", n.s->a, 0, MaxCounter);
    b.number(at + ".s.b", n.s->b, 0, MaxCounter);
  }
  if (n.q) boundQuests(b, at + ".q", *n.q);
  b.number(at + ".sm", n.sm, MinCurrency, MaxCurrency);
  b.number(at + ".hm", n.hm, MinCurrency, MaxCurrency);
  b.number(at + ".lv", n.lv, 0, MaxLevel);
  b.number(at + ".e", n.e, 0, MaxExp);
  b.number(at + ".h", n.h, 0, MaxTicks);
  b.number(at + ".p", n.p, 0, MaxTicks);
  b.number(at + ".o", n.o, 0, MaxCounter);
  b.number(at + ".y", n.y, 0, MaxProgressIndex);
  b.number(at + ".x", n.x, 0, MaxProgressIndex);
  b.text(at + ".vv", n.vv, MaxVersionLength);
  b.number(at + ".k1", n.k1, MinCurrency, MaxCurrency);
  b.number(at + ".k2", n.k2, MinCurrency, MaxCurrency);
  b.number(at + ".l", n.l, 0, MaxProgressIndex);
  b.list(at + ".a", n.a, MaxArenas);
  b.list(at + ".pu", n.pu, MaxPurchases);
}

void boundOldBalance(Bounder& b, PlayerBalance& o) {
  const std::string at = "Balance";
  b.number(at + ".sm", o.sm, MinCurrency, MaxCurrency);
  b.number(at + ".hm", o.hm, MinCurrency, MaxCurrency);
  b.number(at + ".lv", o.lv, 0, MaxLevel);
  b.number(at + ".exp", o.exp, 0, MaxExp);
  b.number(at + ".ms", o.ms, 0, MaxTicks);
  b.number(at + ".mlc", o.mlc, 0, MaxTicks);
  b.number(at + ".mct", o.mct, 0, MaxCounter);
  b.number(at + ".lfrt", o.lfrt, 0, MaxProgressIndex);
  b.number(at + ".lvrt", o.lvrt, 0, MaxProgressIndex);
  b.number(at + ".k1", o.k1, MinCurrency, MaxCurrency);
  b.number(at + ".k2", o.k2, MinCurrency, MaxCurrency);
  b.number(at + ".currentLeague", o.currentLeague, 0, MaxProgressIndex);
  b.list(at + ".completeAranas", o.completeAranas, MaxArenas);
}

void boundEquipment(Bounder& b, PlayerEquipment& e) {
  // Both lists are cut before the ids are scanned, so an item that is dropped cannot raise the
  // bound on the counter.
  b.list("Equipment.itemsData", e.itemsData, MaxItems);
  b.list("Equipment.items", e.items, MaxItems);
  // Instance ids are any int (the clean-up renumbers them 1 … n when they are not); the counter
  // of the last one handed out only needs to stay near them, so that handing out the next never
  // comes near the end of the int range.
  int64_t highest = 0;
  if (e.itemsData)
    for (const PlayerEquipment::ItemData& item : *e.itemsData) highest = std::max<int64_t>(highest, item[0]);
  if (e.items)
    for (const PlayerEquipmentItem& item : *e.items) highest = std::max<int64_t>(highest, item.i);
  // With a highest id of 40 the counter may reach 40 + MaxItems. The sum is taken in 64 bits
  // because an id at the end of the int range plus MaxItems would not fit an int. Since `highest`
  // starts at 0, an empty inventory or one with negative ids still allows MaxItems.
  b.number("Equipment.nextiid", e.nextiid, 0, highest + static_cast<int64_t>(MaxItems));
  // In the four-integer form position 0 is the instance id and position 3 the points, which the
  // findings call "p" as in the other list.
  if (e.itemsData)
    for (PlayerEquipment::ItemData& item : *e.itemsData) b.number("Equipment.itemsData[].p", item[3], 0, MaxItemPoints);
  if (e.items)
    for (PlayerEquipmentItem& item : *e.items) b.number("Equipment.items[].p", item.p, 0, MaxItemPoints);
}

// Nested records that are absent are skipped, not created, so bounding does not change which parts
// a profile has.
void boundProfile(Bounder& b, PlayerDataRecord& p, std::string_view fallbackName) {
  b.name(p.PlayerName, fallbackName);
  b.list("Skins", p.Skins, MaxSkins);
  if (p.Equipment) boundEquipment(b, *p.Equipment);
  if (p.QuestsProgress) boundQuests(b, "QuestsProgress", *p.QuestsProgress);
  if (p.Balance) boundOldBalance(b, *p.Balance);
  if (p.BalanceSave) boundBalance(b, *p.BalanceSave);
  if (p.Timers) boundTimers(b, "Timers", *p.Timers);
  if (p.Stats) {
    b.number("Stats.GamesPlayed", p.Stats->GamesPlayed, 0, MaxCounter);
    b.number("Stats.Chest1Opened", p.Stats->Chest1Opened, 0, MaxCounter);
    b.number("Stats.Chest2Opened", p.Stats->Chest2Opened, 0, MaxCounter);
  }
  b.number("Version", p.Version, 0, MaxCounter);
}

}  // namespace

BoundsFindings CheckProfileBounds(const PlayerDataRecord& profile) {
  // The walk writes to what it checks, so it gets a copy. The fallback name can end up only in
  // that copy and never reaches the caller.
  PlayerDataRecord copy = profile;
  return ClampProfileToBounds(copy, "Player");
}

BoundsFindings ClampProfileToBounds(PlayerDataRecord& profile, std::string_view fallbackName) {
  BoundsFindings findings;
  {
    // The inner block destroys the Bounder before the return, so that its closing count is in
    // `findings` when the list is handed over.
    Bounder bounder(findings);
    boundProfile(bounder, profile, fallbackName);
  }
  return findings;
}

std::string JoinFindings(const BoundsFindings& findings) {
  std::string text;
  for (const std::string& finding : findings) {
    if (!text.empty()) text += "; ";
    text += finding;
  }
  return text;
}

}  // namespace volley
