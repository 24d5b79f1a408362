// ProfileJson: writing and reading the profile's records. The only profile file that sees the
// JSON library.
//
// Index
//   fields        one member list per record, in stored order, shared by writing and reading
//   writing       records to compact JSON
//   reading       strict reads that stop at the first problem and name the member
//   entry points  ToJson / FromJson overloads
#include "profile/ProfileJson.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/JsonText.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

using engine::Json;

// ---------------------------------------------------------------- fields

template <class R>
struct Fields;

// Holds one list of keys and fields per record and drives both directions from it: Writer and
// Reader are visitors that each list calls once per member. The type of a field then selects the
// overload, so optionals, lists and nested records recurse without code of their own in the lists.
// A key is part of the stored format: once renamed, the old member counts as unknown when read and
// the field keeps its default. ToJson and FromJson wrap the two visitors, and reading works on a
// copy that is handed over only when everything fits.
template <>
struct Fields<PlayerTimers> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("t1", x.t1);
    v("h1", x.h1);
    v("t2", x.t2);
    v("h2", x.h2);
    v("t3", x.t3);
    v("h3", x.h3);
    v("l", x.l);
    v("d", x.d);
  }
};

template <>
struct Fields<PlayerStatsLight> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("g", x.g);
    v("a", x.a);
    v("b", x.b);
  }
};

template <>
struct Fields<PlayerStats> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("GamesPlayed", x.GamesPlayed);
    v("Chest1Opened", x.Chest1Opened);
    v("Chest2Opened", x.Chest2Opened);
  }
};

template <>
struct Fields<QuestsProgress> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("c", x.c);
    v("a", x.a);
    v("t", x.t);
  }
};

template <>
struct Fields<PlayerBalanceNew> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("cs", x.cs);
    v("v", x.v);
    v("ss", x.ss);
    v("t", x.t);
    v("s", x.s);
    v("q", x.q);
    v("sm", x.sm);
    v("hm", x.hm);
    v("na", x.na);
    v("c", x.c);
    v("lv", x.lv);
    v("e", x.e);
    v("i", x.i);
    v("h", x.h);
    v("p", x.p);
    v("o", x.o);
    v("y", x.y);
    v("x", x.x);
    v("z", x.z);
    v("vv", x.vv);
    v("m", x.m);
    v("k1", x.k1);
    v("k2", x.k2);
    v("l", x.l);
    v("a", x.a);
    v("ow", x.ow);
    v("of", x.of);
    v("en", x.en);
    v("et", x.et);
    v("pu", x.pu);
  }
};

template <>
struct Fields<PlayerBalance> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("sm", x.sm);
    v("hm", x.hm);
    v("na", x.na);
    v("na2", x.na2);
    v("lv", x.lv);
    v("exp", x.exp);
    v("inst", x.inst);
    v("ms", x.ms);
    v("mlc", x.mlc);
    v("mct", x.mct);
    v("lfrt", x.lfrt);
    v("lvrt", x.lvrt);
    v("vip", x.vip);
    v("k1", x.k1);
    v("k2", x.k2);
    v("currentLeague", x.currentLeague);
    v("completeAranas", x.completeAranas);
  }
};

template <>
struct Fields<PlayerEquipmentItem> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("t", x.t);
    v("c", x.c);
    v("i", x.i);
    v("p", x.p);
  }
};

template <>
struct Fields<PlayerEquipment> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("wep", x.wep);
    v("arm", x.arm);
    v("r1", x.r1);
    v("r2", x.r2);
    v("nextiid", x.nextiid);
    v("items", x.items);
    v("itemsData", x.itemsData);
  }
};

// The root record. Its nested records need no special handling here: such a field picks the
// optional overload, which in turn picks the record overload and visits that record's own list.
template <>
struct Fields<PlayerDataRecord> {
  template <class V, class X>
  static void visit(V& v, X& x) {
    v("PlayerName", x.PlayerName);
    v("CurrentSkin", x.CurrentSkin);
    v("Skins", x.Skins);
    v("Equipment", x.Equipment);
    v("QuestsProgress", x.QuestsProgress);
    v("Balance", x.Balance);
    v("BalanceSave", x.BalanceSave);
    v("Timers", x.Timers);
    v("Stats", x.Stats);
    v("Version", x.Version);
  }
};

// True for a type that has a Fields specialization, since sizeof is ill-formed on the primary
// template, which is declared but never defined. It steers the record overloads of write and read,
// so a new record type needs only a member list to be nested. That list must stand before the
// first use of the type.
template <class T>
concept Record = requires {
  sizeof(Fields<T>);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// ---------------------------------------------------------------- writing

// Appends straight to the text: numbers in full, texts through the library's escaping (with
// replacement characters for bytes that are not UTF-8), members in the order Fields lists them.
class Writer {
 public:
  std::string out;

  void write(int32_t v) { number(v); }
  void write(int64_t v) { number(v); }
  void write(const std::string& s) { out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

  template <class E>
  requires std::is_enum_v<E>
  void write(E v) { number(static_cast<std::underlying_type_t<E>>(v)); }

  // An empty optional still writes its member, as null, so the set of keys in the output does not
  // depend on the data.
  template <class T>
  void write(const std::optional<T>& v) {
    if (v)
      write(*v);
    else
      out += "null";
  }

  template <class T>
  void write(const std::vector<T>& list) {
    out += '[';
    for (size_t k = 0; k < list.size(); ++k) {
      if (k) out += ',';
      write(list[k]);
    }
    out += ']';
  }

  // Has the same JSON form as a vector; the fixed length is enforced only when reading.
  template <class T, size_t N>
  void write(const std::array<T, N>& list) {
    out += '[';
    for (size_t k = 0; k < N; ++k) {
      if (k) out += ',';
      write(list[k]);
    }
    out += ']';
  }

  // One flag serves all nesting levels. It is set at the opening brace so the first member gets no
  // comma, and is false after the closing brace so the enclosing object goes on with one.
  template <Record R>
  void write(const R& record) {
    out += '{';
    first_ = true;
    Fields<R>::visit(*this, record);
    out += '}';
    first_ = false;
  }

  // One member: "key":value.
  template <class T>
  void operator()(const char* key, const T& value) {
    // With t1 = 5 and h1 = 0 the first call appends "t1":5 and the second ,"h1":0 with its leading
    // comma.
    if (!first_) out += ',';
    first_ = false;
    out += '"';
    // Appended without escaping, which holds as long as the keys in Fields are plain letters and
    // digits.
    out += key;
    out += "\":";
    write(value);
    first_ = false;
  }

 private:
  template <class I>
  void number(I v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars always has
    // room and its error code needs no test.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
  }

  bool first_ = false;  // the next member is the first of its object
};

template <Record R>
std::string dumpRecord(const R& record) {
  Writer writer;
  writer.out.reserve(256);
  writer.write(record);
  // A member of a local object is not moved implicitly on return; without std::move the whole text
  // would be copied.
  return std::move(writer.out);
}

// ---------------------------------------------------------------- reading

class Reader {
  // Ties one JSON object to the reader, because Fields calls its visitor with just a key and a
  // field. Each nested record gets its own, so when an inner record is done the outer list goes on
  // with the outer object.
  struct MemberReader {
    Reader& reader;
    const Json& object;
    template <class T>
    void operator()(const char* key, T& value) {
      reader.member(object, key, value);
    }
  };

 public:
  // Success is the absence of an error text, so a failure counts only if its message is not empty.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  template <class T>
  void member(const Json& obj, const char* key, T& out) {
    // A member list is always visited to its end, so after a failure the remaining calls have to
    // fall through here.
    if (!ok()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // The step keeps the key's pointer and not a copy, which works because the keys are string
    // literals. Push and pop enclose the read, so a failure at any depth finds the full path in
    // place.
    path_.push_back({key, 0});
    read(*it, out);
    path_.pop_back();
  }

  // readInteger keeps to the given range or returns 0 after a failure, so the cast loses nothing.
  // That 0 does reach `out`, one reason why readRecord reads into a copy.
  void read(const Json& j, int32_t& out) { out = static_cast<int32_t>(readInteger(j, INT32_MIN, INT32_MAX)); }
  void read(const Json& j, int64_t& out) { out = readInteger(j, INT64_MIN, INT64_MAX); }

  // A null text keeps what it had: the profile's texts are never written as null.
  void read(const Json& j, std::string& out) {
    if (j.is_string())
      out = j.get_ref<const std::string&>();
    else if (!j.is_null())
      wrongKind("a string", j);
  }

  // The number is read as the underlying type, which must be int32_t or int64_t, since those are
  // the integer overloads a reference can bind to. Only the range of that type is checked, not
  // whether the number names an enumerator.
  template <class E>
  requires std::is_enum_v<E>
  void read(const Json& j, E& out) {
    std::underlying_type_t<E> value{};
    read(j, value);
    if (ok()) out = static_cast<E>(value);
  }

  // Null is handled here, before the inner type sees it. Any other value is read into a new T and
  // replaces the old one whole, so a nested record is not merged with what was there.
  template <class T>
  void read(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T value{};
    read(j, value);
    if (ok()) out = std::move(value);
  }

  // Null is refused here; a list that may be absent is an optional, whose overload takes the null
  // first. The list is built aside and moved in only when all its elements were read.
  template <class T>
  void read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return wrongKind("an array", j);
    std::vector<T> list(j.size());
    for (size_t k = 0; k < j.size() && ok(); ++k) element(j[k], k, list[k]);
    if (ok()) out = std::move(list);
  }

  // The length must match exactly. Elements go straight into `out`, so a failure part way leaves
  // it half filled, which the copy in readRecord keeps from the caller.
  template <class T, size_t N>
  void read(const Json& j, std::array<T, N>& out) {
    if (!j.is_array() || j.size() != N) return wrongKind(N == 4 ? "an array of 4 integers" : "a fixed-size array", j);
    for (size_t k = 0; k < N && ok(); ++k) element(j[k], k, out[k]);
  }

  template <Record R>
  void read(const Json& j, R& out) {
    if (!j.is_object()) return wrongKind("an object", j);
    MemberReader visitor{*this, j};
    Fields<R>::visit(visitor, out);
  }

  void fail(std::string what) {
    // The first failure is the one reported; later ones must not overwrite it.
    if (!ok()) return;
    // The path is only spelled out for the message: "Equipment.itemsData[3]".
    std::string where;
    // The steps "Equipment", "itemsData" and index 3 give "Equipment", then ".itemsData", then
    // "[3]". The dot goes only before a key that has something in front of it.
    for (const Step& step : path_) {
      if (step.key) {
        if (!where.empty()) where += '.';
        where += step.key;
      } else {
        where += '[' + std::to_string(step.index) + ']';
      }
    }
    error_ = (where.empty() ? std::string() : where + ": ") + std::move(what);
  }

 private:
  template <class T>
  void element(const Json& j, size_t k, T& out) {
    path_.push_back({nullptr, k});
    read(j, out);
    path_.pop_back();
  }

  void wrongKind(const char* expected, const Json& j) {
    fail(std::string("expected ") + expected + ", found " + engine::DescribeJsonValue(j));
  }

  int64_t readInteger(const Json& j, int64_t lo, int64_t hi) {
    std::string why;
    if (const std::optional<int64_t> v = engine::JsonInteger(j, lo, hi, why)) return *v;
    fail(why);
    // Callers store this 0 or test ok() first; the recorded error is what marks the read as
    // failed.
    return 0;
  }

  struct Step {
    const char* key;  // a member, or null for a list position
    size_t index;
  };
  std::vector<Step> path_;
  std::string error_;
};

// The text passes three tests in turn: it parses without a repeated key, its root is an object,
// and each member that is present fits its field.
template <Record R>
bool readRecord(std::string_view text, R& out, std::string* error) {
  Json j;
  std::string problem;
  // A key twice in a stored record means a damaged or forged file: which value was meant cannot
  // be known, so the record is refused rather than read with one of them dropped.
  if (!engine::ParseJson(text, j, problem, engine::DuplicateKeys::Refuse, nullptr)) {
    // `problem` already says what is wrong.
  } else if (!j.is_object()) {
    problem = "expected a JSON object";
  } else {
    // Starting from a copy of `out` is what lets missing members keep their values, and assigning
    // it back only on success is what leaves `out` untouched by a failed read.
    R value = out;
    Reader reader;
    reader.read(j, value);
    if (reader.ok()) {
      out = std::move(value);
      return true;
    }
    problem = reader.error();
  }
  // Set only on failure. A success leaves an older message in `error` as it was, so callers must
  // go by the return value.
  if (error) *error = std::move(problem);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- entry points

std::string ToJson(const PlayerDataRecord& profile) { return dumpRecord(profile); }
// The overloads are written out because the template behind them is visible only in this file.
// Another record to be stored by itself needs a ToJson and a FromJson line here and in the header.
std::string ToJson(const PlayerBalanceNew& balance) { return dumpRecord(balance); }
std::string ToJson(const PlayerEquipment& equipment) { return dumpRecord(equipment); }
std::string ToJson(const PlayerBalance& balance) { return dumpRecord(balance); }
std::string ToJson(const PlayerTimers& timers) { return dumpRecord(timers); }
std::string ToJson(const PlayerStats& stats) { return dumpRecord(stats); }
std::string ToJson(const PlayerStatsLight& stats) { return dumpRecord(stats); }
std::string ToJson(const QuestsProgress& quests) { return dumpRecord(quests); }

bool FromJson(std::string_view text, PlayerDataRecord& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerBalanceNew& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerEquipment& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerBalance& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerTimers& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerStats& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, PlayerStatsLight& out, std::string* error) { return readRecord(text, out, error); }
bool FromJson(std::string_view text, QuestsProgress& out, std::string* error) { return readRecord(text, out, error); }

}  // namespace volley
