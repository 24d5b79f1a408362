// FuzzEntries: the parsers of outside input driven from raw bytes, with the properties each must
// keep on any input.
//
// Index
//   shared            failure handler, byte reader
//   Base64            decode, and the one accepted text of every byte string
//   StringCipher      profile text decipher, round trip, raw CBC padding
//   Scene             scene files and the settings components read from them
//   Localization      text tables
//   CommandLine       the volley command's options
//   UiScript          the UI driver's scripts
//   PlayerPrefs       Set/Get/Has/Delete against a plain map
//   Catalogue         the catalogue readers
//   Profile           the profile record readers
#include "FuzzEntries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/UiScript.h"
#include "catalogues/BotNames.h"
#include "catalogues/CatalogueLoader.h"
#include "catalogues/DailyQuestsData.h"
#include "catalogues/EquipmentData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/LevelsData.h"
#include "catalogues/PerksData.h"
#include "catalogues/WeaponsData.h"
#include "core/PlayerTimers.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/StringCipher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerBalance.h"
#include "profile/PlayerBalanceNew.h"
#include "profile/PlayerData.h"
#include "profile/PlayerEquipment.h"
#include "profile/PlayerStats.h"
#include "profile/PlayerStatsLight.h"
#include "profile/ProfileJson.h"
#include "profile/QuestsProgress.h"
#include "services/Localization.h"
#include "ui/UIState.h"

namespace volley::fuzz {

// ---------------------------------------------------------------- shared

namespace {

void DefaultFailure(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

FailureHandler g_failure = DefaultFailure;

void Check(bool holds, const char* what) {
  if (!holds) g_failure(what);
}

std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Takes values off the front of the input; an exhausted input reads as zeros and empty texts, so
// every byte string is a valid program.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }
  // Up to `wanted` bytes, fewer at the end of the input.
  std::string take(size_t wanted) {
    const size_t n = std::min(wanted, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  // A length byte (taken modulo `maxLength`), then that many bytes.
  std::string text(size_t maxLength) { return take(byte() % maxLength); }
  std::string_view rest() {
    if (empty()) return {};
    std::string_view r = AsText(data_ + pos_, size_ - pos_);
    pos_ = size_;
    return r;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

void SetFailureHandler(FailureHandler handler) { g_failure = handler ? handler : DefaultFailure; }

void ReportBroken(const char* what) { g_failure(what); }

void PrepareFuzzing() { engine::Log::setPrinting(false); }

// ---------------------------------------------------------------- Base64

int FuzzBase64(const uint8_t* data, size_t size) {
  const std::string_view text = AsText(data, size);
  std::string error;
  const std::optional<std::vector<uint8_t>> decoded = crypto::Base64Decode(text, &error);
  if (decoded) {
    // Decoding is strict, so an accepted text is the one encoding of its bytes.
    Check(crypto::Base64Encode(*decoded) == text, "Base64: an accepted text does not encode back to itself");
  } else {
    Check(!error.empty(), "Base64: a rejected text has no error");
  }
  // Any bytes encode to a text that decodes back to them.
  const std::string encoded = crypto::Base64Encode(std::span<const uint8_t>(data, size));
  const std::optional<std::vector<uint8_t>> back = crypto::Base64Decode(encoded);
  Check(back && back->size() == size && (size == 0 || std::memcmp(back->data(), data, size) == 0),
        "Base64: encoded bytes do not decode back");
  return 0;
}

// ---------------------------------------------------------------- StringCipher

namespace {

constexpr std::string_view kPassPhrase = "fuzzing pass phrase";

constexpr std::array<uint8_t, 32> Filled(uint8_t first) {
  std::array<uint8_t, 32> a{};
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(first + i * 7);
  return a;
}

constexpr std::array<uint8_t, 32> kSalt = Filled(1);
constexpr std::array<uint8_t, 32> kIv = Filled(2);
constexpr std::array<uint8_t, 32> kKey = Filled(3);

}  // namespace

int FuzzStringCipher(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const uint8_t mode = in.byte() % 3;
  const std::string_view rest = in.rest();
  std::string error;
  if (mode == 0) {
    const std::optional<std::string> plain = crypto::StringCipher::Decrypt(rest, kPassPhrase, &error);
    if (plain)
      Check(crypto::IsValidUtf8(*plain), "StringCipher: Decrypt gave a text that is not UTF-8");
    else
      Check(!error.empty(), "StringCipher: Decrypt failed without an error");
  } else if (mode == 1) {
    const std::string cipherText = crypto::StringCipher::EncryptWith(rest, kPassPhrase, kSalt, kIv);
    Check(!cipherText.empty(), "StringCipher: EncryptWith gave nothing");
    const std::optional<std::string> plain = crypto::StringCipher::Decrypt(cipherText, kPassPhrase, &error);
    if (crypto::IsValidUtf8(rest)) {
      Check(plain && *plain == rest, "StringCipher: a UTF-8 text does not survive the round trip");
    } else {
      Check(!plain && error == "not UTF-8", "StringCipher: a text that is not UTF-8 was not refused as such");
    }
  } else {
    // Padding is checked exactly, so whatever deciphers enciphers back to the same bytes.
    const std::optional<std::vector<uint8_t>> plain = crypto::DecryptCbcPkcs7(kKey, kIv, Bytes(rest), &error);
    if (plain) {
      const std::vector<uint8_t> again = crypto::EncryptCbcPkcs7(kKey, kIv, *plain);
      Check(again.size() == rest.size() && std::memcmp(again.data(), rest.data(), rest.size()) == 0,
            "Rijndael256: accepted cipher bytes do not encipher back to themselves");
    } else {
      Check(!error.empty(), "Rijndael256: refused cipher bytes without an error");
    }
  }
  return 0;
}

// ---------------------------------------------------------------- Scene

namespace {

// Reads every kind of setting the way game components do and checks what Params promises.
struct SettingsReader : engine::Component {
  // Nested settings are followed through "c" and the first few objects of "list" only, so a
  // small file cannot make the reading explode.
  static void Read(const engine::Params& p, int depth) {
    static constexpr const char* kKeys[] = {"type", "value", "b", "i", "f", "s", "v", "list", "c"};
    for (const char* key : kKeys) {
      p.has(key);
      p.getBool(key);
      p.getInt(key, -1);
      const float f = p.getFloat(key, 0.5f);
      Check(std::isfinite(f), "Params: getFloat gave a number that is not finite");
      p.getString(key, "fallback");
      const glm::vec3 v = p.getVec3(key);
      Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z),
            "Params: getVec3 gave a number that is not finite");
      for (float x : p.getFloats(key)) Check(std::isfinite(x), "Params: getFloats gave a number that is not finite");
      p.getStrings(key);
      p.getVec3s(key);
    }
    if (depth < 4) {
      Read(p.child("c"), depth + 1);
      const std::vector<engine::Params> list = p.children("list");
      for (size_t i = 0; i < list.size() && i < 4; ++i) Read(list[i], depth + 1);
    }
    const std::string text = p.dump();
    Check(!text.empty() && text.front() == '{', "Params: dump is not an object");
  }
};

// Sits on the standing scene's first object and notes its end.
struct Sentinel : engine::Component {
  explicit Sentinel(bool* flag) : destroyed(flag) {}
  void onDestroy() override { *destroyed = true; }
  bool* destroyed;
};

void RegisterSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Layers::Define("Obstacles");
  engine::Layers::Define("Player");
  engine::Templates::RegisterComponent("Settings",
                                       [](engine::GameObject& o, const engine::Params& p) -> engine::Component& {
                                         SettingsReader::Read(p, 0);
                                         return o.addComponent<SettingsReader>();
                                       });
  engine::Templates::Register("Crate", [](engine::GameObject& o) {
    o.addComponent<SettingsReader>();
    engine::Engine::current().createObject("Lid", &o);
  });
}

// The scene standing when the fuzzed one is built, so that a refusal has something to keep.
constexpr std::string_view kStandingScene =
    R"({"objects": [{"name": "Floor", "children": [{"name": "Lamp"}]}, {"template": "Crate"}]})";

}  // namespace

int FuzzScene(const uint8_t* data, size_t size) {
  RegisterSceneTypes();
  bool standingGone = false;  // outlives the engine, whose end destroys the sentinel too
  engine::Engine engine;
  engine::SceneManager& scenes = engine.scenes();
  Check(scenes.LoadSceneFromText("Standing", kStandingScene), "Scene: the standing scene does not load");
  engine::GameObject* floor = engine.find("Floor");
  Check(floor != nullptr, "Scene: the standing scene has no Floor");
  if (floor) floor->addComponent<Sentinel>(&standingGone);
  engine.runFrame(1.0f / 60);
  const size_t objectsBefore = engine.objectCount();
  const int idBefore = scenes.activeSceneId();

  if (scenes.LoadSceneFromText("Fuzzed", AsText(data, size))) {
    Check(scenes.activeSceneName() == "Fuzzed" && scenes.activeSceneId() != idBefore,
          "Scene: a loaded scene is not the active one");
    Check(standingGone, "Scene: the old scene's objects outlive a load");
  } else {
    Check(scenes.activeSceneName() == "Standing" && scenes.activeSceneId() == idBefore &&
              engine.objectCount() == objectsBefore && !standingGone,
          "Scene: a refused scene changed the standing one");
  }
  for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60);
  return 0;
}

// ---------------------------------------------------------------- Localization

namespace {

bool StartsWithSpace(std::string_view s) {
  static constexpr std::string_view kAscii = " \t\n\v\f\r";
  return !s.empty() && kAscii.find(s.front()) != std::string_view::npos;
}

}  // namespace

int FuzzLocalization(const uint8_t* data, size_t size) {
  Localization loc;
  loc.LoadFromText(AsText(data, size));
  Check(loc.langs.size() == loc.languages.size(), "Localization: not one text set per offered language");

  for (size_t i = 0; i < loc.languages.size(); ++i) {
    const LangData& lang = loc.langs.at(loc.languages[i]);
    Check(lang.index == static_cast<int32_t>(i) && lang.sysLang == loc.languages[i],
          "Localization: a text set sits at the wrong column");
    for (const auto& [key, cue] : lang.cues) {
      Check(cue.key == key, "Localization: a text is filed under another key");
      Check(!key.empty() && !StartsWithSpace(key), "Localization: a key is blank or starts with white space");
      // A row fills its languages from the first column on, so a text in one column means a
      // text in every column before it.
      if (i > 0)
        Check(loc.langs.at(loc.languages[i - 1]).cues.count(key) == 1,
              "Localization: a key has a text in a column but not in the one before");
    }
  }

  for (PseudoLanguage language : {PseudoLanguage::English, PseudoLanguage::Japanese, PseudoLanguage::Thai}) {
    loc.SetLanguage(language);
    Check(loc.lang != nullptr && loc.lang->sysLang == language, "Localization: an offered language has no texts");
    size_t looked = 0;
    for (const auto& [key, cue] : loc.lang->cues) {
      if (++looked > 64) break;
      Check(loc.Get(key) == cue.value, "Localization: Get does not give the table's text");
      loc.Get(key, {"one", "%tag", "three"});
    }
  }
  loc.SetLanguage(PseudoLanguage::SpanishLAT);  // not offered
  Check(loc.Get("missing key") == "missing key", "Localization: a missing key does not give itself");
  return 0;
}

// ---------------------------------------------------------------- CommandLine

int FuzzCommandLine(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    std::string_view text = AsText(data, size);
    size_t start = 0;
    while (true) {
      const size_t end = text.find('\0', start);
      args.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return 0;

  // A good command line says the same thing written out again in a plain order: options first,
  // then the command and its words.
  const app::CommandLine& o = parsed.options;
  Check(!o.frames || *o.frames >= 0, "CommandLine: a negative frame count was accepted");
  std::vector<std::string> again;
  if (o.help) again.emplace_back("--help");
  if (o.headless) again.emplace_back("--headless");
  if (o.frames) again.insert(again.end(), {"--frames", std::to_string(*o.frames)});
  if (!o.dataDir.empty()) again.insert(again.end(), {"--data-dir", o.dataDir});
  if (!o.assetsDir.empty()) again.insert(again.end(), {"--assets", o.assetsDir});
  if (o.seedGiven) again.insert(again.end(), {"--seed", std::to_string(o.seed)});
  if (!o.scriptFile.empty()) again.insert(again.end(), {"--script", o.scriptFile});
  if (!o.command.empty()) {
    again.push_back(o.command);
    again.insert(again.end(), o.commandArgs.begin(), o.commandArgs.end());
  }
  const app::ParseResult reparsed = app::ParseCommandLine(again);
  const app::CommandLine& r = reparsed.options;
  Check(reparsed.error.empty() && r.help == o.help && r.headless == o.headless && r.frames == o.frames &&
            r.dataDir == o.dataDir && r.assetsDir == o.assetsDir && r.seed == o.seed && r.seedGiven == o.seedGiven &&
            r.scriptFile == o.scriptFile && r.command == o.command && r.commandArgs == o.commandArgs,
        "CommandLine: the options written out again read differently");
  return 0;
}

// ---------------------------------------------------------------- UiScript

int FuzzUiScript(const uint8_t* data, size_t size) {
  const std::string_view text = AsText(data, size);
  const app::UiScriptParse parsed = app::ParseUiScript(text);
  if (!parsed.error.empty()) {
    // A refused script names its line and keeps no step.
    Check(parsed.error.rfind("line ", 0) == 0 && parsed.steps.empty(), "UiScript: an error without its line");
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int previous = 0;
  for (const app::UiStep& step : parsed.steps) {
    Check(step.line > previous && step.line <= lines, "UiScript: a step on a line that is not there");
    previous = step.line;
    Check(!step.source.empty() && step.source.front() != '#', "UiScript: a blank or comment line became a step");
    Check(step.seconds >= 0.0 && step.seconds <= app::LongestWait, "UiScript: a wait outside its range");
    Check(step.state >= 0 && step.state < UIStateCount, "UiScript: a state outside the enumeration");
  }
  // Each step read on its own gives the same step.
  for (const app::UiStep& step : parsed.steps) {
    const app::UiScriptParse alone = app::ParseUiScript(step.source);
    Check(alone.error.empty() && alone.steps.size() == 1 && alone.steps[0].kind == step.kind &&
              alone.steps[0].path == step.path && alone.steps[0].text == step.text &&
              alone.steps[0].state == step.state && alone.steps[0].seconds == step.seconds &&
              alone.steps[0].on == step.on,
          "UiScript: a step reads differently on its own");
  }
  return 0;
}

// ---------------------------------------------------------------- PlayerPrefs

namespace {

// What the store should hold for one key: nothing readable (a NaN float), or one typed value.
using Stored = std::variant<std::monostate, int, float, std::string>;

constexpr uint8_t kSameKey = 255;  // as a key length: the previous operation's key
constexpr int kIntFallback = -424242;
constexpr float kFloatFallback = 1234.5f;
constexpr std::string_view kStringFallback = "<fallback>";

void CheckKey(const std::map<std::string, Stored>& model, const std::string& key) {
  auto it = model.find(key);
  const Stored* want = it == model.end() ? nullptr : &it->second;
  using storage::PlayerPrefs;
  Check(PlayerPrefs::HasKey(key) == (want != nullptr), "PlayerPrefs: HasKey disagrees with what was stored");

  const int* i = want ? std::get_if<int>(want) : nullptr;
  Check(PlayerPrefs::GetInt(key, kIntFallback) == (i ? *i : kIntFallback), "PlayerPrefs: GetInt gave another value");

  const float* f = want ? std::get_if<float>(want) : nullptr;
  Check(PlayerPrefs::GetFloat(key, kFloatFallback) == (f ? *f : kFloatFallback),
        "PlayerPrefs: GetFloat gave another value");

  const std::string* s = want ? std::get_if<std::string>(want) : nullptr;
  Check(PlayerPrefs::GetString(key, kStringFallback) == (s ? std::string_view(*s) : kStringFallback),
        "PlayerPrefs: GetString gave another value");
}

}  // namespace

// Program: repeated [op byte][key: length byte (modulo 24) + bytes][value]. Op (byte % 8):
// 0 SetInt (4 bytes), 1 SetFloat (4 bytes, as the float's bits), 2 SetString (length byte modulo
// 64 + bytes), 3 DeleteKey, 4 DeleteAll (only when the op byte is 4 or 12, else a check), 5–7 check
// the key through every getter. A key length byte of 255 means the previous key again.
int FuzzPlayerPrefs(const uint8_t* data, size_t size) {
  using storage::PlayerPrefs;
  PlayerPrefs::OpenInMemory();
  std::map<std::string, Stored> model;
  ByteReader in(data, size);
  std::string key;
  for (int ops = 0; !in.empty() && ops < 512; ++ops) {
    const uint8_t op = in.byte();
    const uint8_t keyLength = in.byte();
    if (keyLength != kSameKey) key = in.take(keyLength % 24);
    switch (op % 8) {
      case 0: {
        const int v = static_cast<int>(in.u32());
        PlayerPrefs::SetInt(key, v);
        model[key] = v;
        break;
      }
      case 1: {
        const uint32_t bits = in.u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        PlayerPrefs::SetFloat(key, v);
        model[key] = std::isnan(v) ? Stored{} : Stored{v};
        break;
      }
      case 2: {
        std::string v = in.text(64);
        PlayerPrefs::SetString(key, v);
        model[key] = std::move(v);
        break;
      }
      case 3:
        PlayerPrefs::DeleteKey(key);
        model.erase(key);
        break;
      case 4:
        if (op == 4 || op == 12) {
          PlayerPrefs::DeleteAll();
          model.clear();
          break;
        }
        [[fallthrough]];
      default:
        break;
    }
    CheckKey(model, key);
  }
  for (const auto& [k, v] : model) CheckKey(model, k);
  PlayerPrefs::Close();
  return 0;
}

// ---------------------------------------------------------------- Catalogue

namespace {

constexpr std::string_view kLabel = "Data/Fuzzed.json";

template <class Record>
void ParseTwice(std::string_view text) {
  Record first;
  CatalogueErrors errors;
  const bool ok = ParseCatalogue(text, kLabel, first, errors);
  Check(ok == errors.empty(), "Catalogue: the result disagrees with the error list");
  for (const std::string& e : errors)
    Check(e.size() > kLabel.size() + 2 && e.starts_with(kLabel) && e.compare(kLabel.size(), 2, ": ") == 0,
          "Catalogue: an error line does not start with the file's name");
  Record second;
  CatalogueErrors again;
  Check(ParseCatalogue(text, kLabel, second, again) == ok && again == errors,
        "Catalogue: reading the same text twice gives other errors");
}

}  // namespace

int FuzzCatalogue(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const uint8_t kind = in.byte() % 8;
  const std::string_view text = in.rest();
  switch (kind) {
    case 0:
      ParseTwice<GameData>(text);
      break;
    case 1:
      ParseTwice<WeaponsData>(text);
      break;
    case 2:
      ParseTwice<GameSettings>(text);
      break;
    case 3:
      ParseTwice<EquipmentData>(text);
      break;
    case 4:
      ParseTwice<PerksData>(text);
      break;
    case 5:
      ParseTwice<LevelsData>(text);
      break;
    case 6:
      ParseTwice<BotNames>(text);
      break;
    default:
      ParseTwice<DailyQuestsData>(text);
      break;
  }
  return 0;
}

// ---------------------------------------------------------------- Profile

namespace {

template <class Record>
void ReadAndWriteBack(std::string_view text) {
  Record record;
  const std::string before = ToJson(record);
  std::string error;
  if (!FromJson(text, record, &error)) {
    Check(!error.empty(), "Profile: a refused text has no error");
    Check(ToJson(record) == before, "Profile: a refused text changed the record");
    return;
  }
  // Everything a record holds is written, so its text reads back into the same record.
  const std::string written = ToJson(record);
  Record again;
  Check(FromJson(written, again, &error), "Profile: a record's own text is refused");
  Check(ToJson(again) == written, "Profile: a record's own text reads back differently");
}

}  // namespace

int FuzzProfile(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const uint8_t kind = in.byte() % 8;
  const std::string_view text = in.rest();
  switch (kind) {
    case 0:
      ReadAndWriteBack<PlayerDataRecord>(text);
      break;
    case 1:
      ReadAndWriteBack<PlayerBalanceNew>(text);
      break;
    case 2:
      ReadAndWriteBack<PlayerEquipment>(text);
      break;
    case 3:
      ReadAndWriteBack<PlayerBalance>(text);
      break;
    case 4:
      ReadAndWriteBack<PlayerTimers>(text);
      break;
    case 5:
      ReadAndWriteBack<PlayerStats>(text);
      break;
    case 6:
      ReadAndWriteBack<PlayerStatsLight>(text);
      break;
    default:
      ReadAndWriteBack<QuestsProgress>(text);
      break;
  }
  return 0;
}

}  // namespace volley::fuzz
