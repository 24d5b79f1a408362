// CatalogueLoader: the JSON readers of every catalogue record. The only file here that sees the
// JSON library.
//
// Index
//   Reader            paths, error texts, scalar / list / enum / record reads
//   bad JSON          line and column of a syntax error
//   record fields     one fields() per record, members in the record's field order
//   entry points      ParseCatalogue overloads
#include "catalogues/CatalogueLoader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "catalogues/EquipmentData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace volley {

namespace {

using engine::Json;

// ---------------------------------------------------------------- Reader

class Reader {
 public:
  // Turns the text of a catalogue file into its C++ record. ParseCatalogue hands the text to
  // parseRecord, which parses it and calls the record's fields() overload; that names each key and
  // passes it to Reader::member, which picks a read() by the field's type. A nested record leads
  // back to fields(). Reader carries the place reached in the file, so an error names its spot,
  // and goes on after an error, so one load can report several. A key that no fields() names is
  // ignored. A broken offer is dropped singly, while other reading errors refuse the file.
  Reader(std::string_view file, CatalogueErrors& errors) : file_(file), errors_(errors) {}

  bool failed() const { return failed_; }
  const std::string& file() const { return file_; }

  // Records the problem and returns, so the caller reads on with the next member. At path
  // "CaseSettings.GeneralRewards[2].Weight" the message is the file label, that path and the text,
  // joined by ": "; at the top of the file the path is left out.
  void fail(const std::string& what) {
    failed_ = true;
    errors_.push_back(file_ + ": " + (path_.empty() ? std::string() : path_ + ": ") + what);
  }

  // Reads obj[key] into `out`; a missing or null member leaves `out` as it is.
  template <class T>
  void member(const Json& obj, const char* key, T& out) {
    // `obj` is expected to be a JSON object: read() for records, parseRecord and readOffers each
    // test that before fields() runs.
    auto it = obj.find(key);
    // Null counts as missing, so the default set in the struct stands. A misspelt key ends here
    // too and raises no error.
    if (it == obj.end() || it->is_null()) return;
    // The path grows for the time of this read and is cut back to its old length afterwards, so
    // the next member starts from the same place.
    const size_t mark = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += key;
    read(*it, out);
    path_.resize(mark);
  }

  void read(const Json& j, bool& out) {
    // Nothing is converted between kinds: 0 or 1 in place of a boolean is an error.
    if (j.is_boolean())
      out = j.get<bool>();
    else
      wrongKind("true or false", j);
  }
  // The limits passed are those of int32_t and the fallback is the old int32_t value, so the cast
  // back from 64 bits loses nothing.
  void read(const Json& j, int32_t& out) { out = static_cast<int32_t>(readInteger(j, INT32_MIN, INT32_MAX, out)); }
  void read(const Json& j, int64_t& out) { out = readInteger(j, INT64_MIN, INT64_MAX, out); }
  void read(const Json& j, double& out) {
    // Whole numbers pass as well: 2 is read as 2.0.
    if (j.is_number())
      out = j.get<double>();
    else
      wrongKind("a number", j);
  }
  void read(const Json& j, float& out) {
    if (!j.is_number()) return wrongKind("a number", j);
    // The size is tested on the double, because converting a double beyond the range of float is
    // undefined. FLT_MAX is about 3.4e38, so 1e39 is refused and `out` keeps its value.
    const double v = j.get<double>();
    if (std::fabs(v) > FLT_MAX) return fail("the number " + j.dump() + " is too large");
    out = static_cast<float>(v);
  }
  void read(const Json& j, std::string& out) {
    if (j.is_string())
      out = j.get<std::string>();
    else
      wrongKind("a string", j);
  }
  // glm keeps the components side by side, so the address of x serves as an array of three floats,
  // or of four for a vec4.
  void read(const Json& j, glm::vec3& out) { readFloats(j, &out.x, 3, "[x, y, z]"); }
  void read(const Json& j, glm::vec4& out) { readFloats(j, &out.x, 4, "[r, g, b, a]"); }

  template <class E>
  requires std::is_enum_v<E>
  void read(const Json& j, E& out) {
    using U = std::underlying_type_t<E>;
    // Starts from the present value, so a refused number writes the same enumerator back. The
    // number is not compared with the named enumerators. The underlying type must have an integer
    // read() above, such as the one for int32_t.
    U value = static_cast<U>(out);
    read(j, value);
    out = static_cast<E>(value);
  }

  template <class T>
  void read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return wrongKind("an array", j);
    // Clearing before resizing makes each element a fresh default. Without it, a null entry would
    // let an old element show through when a list is read over an earlier one.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // The index joins the path without a dot, giving "GeneralRewards[2]"; member() adds the dot
      // before the next key.
      const size_t mark = path_.size();
      path_ += '[' + std::to_string(i) + ']';
      // A null entry keeps its place as a default element, so later indexes do not shift: [5,
      // null, 7] read as integers gives 5, 0, 7.
      if (!j[i].is_null()) read(j[i], out[i]);
      path_.resize(mark);
    }
  }

  template <class T>
  void read(const Json& j, std::optional<std::vector<T>>& out) {
    std::vector<T> list;
    // Reads into a list of its own first, so `out` stays unset when the value is not an array.
    read(j, list);
    // An empty array still sets `out`, to an empty list. That keeps "given but empty" apart from a
    // missing or null key, which member() skips.
    if (j.is_array()) out = std::move(list);
  }

  // Any record with a fields() overload below.
  template <class R>
  void read(const Json& j, R& out) {
    // Without this test a string or a list in place of a record would look like a record with
    // every key missing, and pass as all defaults.
    if (!j.is_object()) return wrongKind("an object", j);
    // The overloads are declared further down, yet are found when this template is instantiated,
    // because Reader lives in the same namespace as they do. A record without an overload does not
    // compile.
    fields(*this, j, out);
  }

 private:
  void wrongKind(const char* expected, const Json& j) {
    fail(std::string("expected ") + expected + ", found " + engine::DescribeJsonValue(j));
  }

  int64_t readInteger(const Json& j, int64_t lo, int64_t hi, int64_t keep) {
    std::string why;
    // The test asks whether a number came back, not whether it is non-zero, so a read 0 counts as
    // success.
    if (const std::optional<int64_t> v = engine::JsonInteger(j, lo, hi, why)) return *v;
    fail(why);
    // The field gets its old value back, but the reader is already marked as failed, so the file
    // is refused anyway.
    return keep;
  }

  void readFloats(const Json& j, float* out, size_t n, const char* shape) {
    // The count must match exactly: a colour of three numbers is refused, and its fourth component
    // is not filled in.
    if (!j.is_array() || j.size() != n) return wrongKind(shape, j);
    for (size_t i = 0; i < n; ++i) {
      // The message describes the whole array, not the one element that is not a number.
      if (!j[i].is_number()) return wrongKind(shape, j);
      out[i] = static_cast<float>(j[i].get<double>());
    }
  }

  // A copy of the label, so the reader does not depend on the text behind the caller's
  // string_view.
  std::string file_;
  // Belongs to the caller and must outlive the reader. Messages are appended, so one list can
  // gather those of several files.
  CatalogueErrors& errors_;
  // The place being read, empty at the top of the file. Whoever lengthens it must cut it back
  // before returning, or later messages name the wrong place.
  std::string path_;
  // Set by fail() and not reset: one problem is enough to refuse the whole record.
  bool failed_ = false;
};

// ---------------------------------------------------------------- record fields

// A negative price would pay the player for buying: the file is refused, as check-assets says.
void fields(Reader& r, const Json& j, Price& x) {
  r.member(j, "priceType", x.priceType);
  r.member(j, "priceValue", x.priceValue);
  // Tested after both reads, when member() has already taken the key off the path, which is why
  // the text names priceValue itself. A price of 0 passes.
  if (x.priceValue < 0) r.fail("priceValue: a price must not be negative");
}

void fields(Reader& r, const Json& j, Reward& x) {
  r.member(j, "type", x.type);
  r.member(j, "number", x.number);
  r.member(j, "valueInt", x.valueInt);
}

void fields(Reader& r, const Json& j, CaseReward& x) {
  // The cast selects the Reward overload, which must be declared above; without it this function
  // would call itself without end. The shared keys sit in the same JSON object as Weight and the
  // others, not in a nested one.
  fields(r, j, static_cast<Reward&>(x));
  r.member(j, "Weight", x.Weight);
  r.member(j, "ValueMin", x.ValueMin);
  r.member(j, "ValueMax", x.ValueMax);
  r.member(j, "Round", x.Round);
}

void fields(Reader& r, const Json& j, EquipPerk& x) {
  r.member(j, "perk", x.perk);
  r.member(j, "level", x.level);
}

void fields(Reader& r, const Json& j, SkinPerk& x) {
  r.member(j, "perk", x.perk);
  r.member(j, "level", x.level);
}

void fields(Reader& r, const Json& j, StatsContainer& x) {
  r.member(j, "damage", x.damage);
  r.member(j, "shotsPerSecond", x.shotsPerSecond);
  r.member(j, "health", x.health);
  r.member(j, "moveSpeed", x.moveSpeed);
  r.member(j, "perks", x.perks);
}

// Reads nothing, but read() needs the overload to accept the type. A list of these keeps only its
// length: three objects give three default records, whatever they contain.
void fields(Reader&, const Json&, EquipUpgradeData&) {}

void fields(Reader& r, const Json& j, EquipItemData& x) {
  r.member(j, "id", x.id);
  r.member(j, "type", x.type);
  r.member(j, "quality", x.quality);
  r.member(j, "icon", x.icon);
  r.member(j, "bg", x.bg);
  r.member(j, "title", x.title);
  r.member(j, "weight", x.weight);
  r.member(j, "upgrades", x.upgrades);
  r.member(j, "bonusStats", x.bonusStats);
}

void fields(Reader& r, const Json& j, EquipmentSettings& x) {
  r.member(j, "defaultWeaponId", x.defaultWeaponId);
  r.member(j, "defaultArmor", x.defaultArmor);
  r.member(j, "maxEquipLevel", x.maxEquipLevel);
  r.member(j, "items", x.items);
}

void fields(Reader& r, const Json& j, SkinData& x) {
  r.member(j, "id", x.id);
  // The key is a C++ keyword, so the field cannot carry the same name.
  r.member(j, "template", x.templateName);
  r.member(j, "icon", x.icon);
  r.member(j, "quality", x.quality);
  r.member(j, "levelLock", x.levelLock);
  r.member(j, "price", x.price);
  r.member(j, "perks", x.perks);
}

void fields(Reader& r, const Json& j, SkinsBonusData& x) {
  r.member(j, "skinsNumber", x.skinsNumber);
  r.member(j, "incomeBonus", x.incomeBonus);
}

void fields(Reader& r, const Json& j, GameRewardData& x) {
  r.member(j, "expToSoftFactor", x.expToSoftFactor);
  r.member(j, "baseExpReward", x.baseExpReward);
  r.member(j, "killsFactor", x.killsFactor);
  r.member(j, "levelFactor", x.levelFactor);
  r.member(j, "timeFactor", x.timeFactor);
}

void fields(Reader& r, const Json& j, LevelsData& x) { r.member(j, "expForLevel", x.expForLevel); }

void fields(Reader& r, const Json& j, GameplayData& x) {
  r.member(j, "battleRoyaleModeUnlockLevel", x.battleRoyaleModeUnlockLevel);
}

void fields(Reader& r, const Json& j, CaseSettings& x) {
  // Keys are matched letter for letter, so this one must stay as the data spells it. Changing it
  // on one side only would leave the pay-out at its default without an error.
  r.member(j, "advSoftReawrd", x.advSoftReawrd);
  r.member(j, "advHardReward", x.advHardReward);
  r.member(j, "advSoftPeriod", x.advSoftPeriod);
  r.member(j, "advSoftBigPeriod", x.advSoftBigPeriod);
  r.member(j, "advSoftNumber", x.advSoftNumber);
  r.member(j, "advHardPeriod", x.advHardPeriod);
  r.member(j, "advHardBigPeriod", x.advHardBigPeriod);
  r.member(j, "advHardNumber", x.advHardNumber);
  r.member(j, "freeCasePeriod", x.freeCasePeriod);
  r.member(j, "advCasePeriod", x.advCasePeriod);
  r.member(j, "advCasesNumber", x.advCasesNumber);
  r.member(j, "GeneralRewards", x.GeneralRewards);
  r.member(j, "MoneyRewards", x.MoneyRewards);
  r.member(j, "DailyCaseRewards", x.DailyCaseRewards);
}

void fields(Reader& r, const Json& j, DailyQuestData& x) {
  r.member(j, "id", x.id);
  r.member(j, "questType", x.questType);
  r.member(j, "targetNumber", x.targetNumber);
  r.member(j, "reward", x.reward);
  r.member(j, "minLevel", x.minLevel);
  r.member(j, "maxLevel", x.maxLevel);
  r.member(j, "progressPoints", x.progressPoints);
}

void fields(Reader& r, const Json& j, DailyQuestsData& x) { r.member(j, "QuestsDaily", x.QuestsDaily); }

void fields(Reader& r, const Json& j, BotNames& x) {
  r.member(j, "namesDefault", x.namesDefault);
  r.member(j, "namesJP", x.namesJP);
  r.member(j, "namesKR", x.namesKR);
}

void fields(Reader& r, const Json& j, TypeIcons& x) { r.member(j, "icons", x.icons); }

void fields(Reader& r, const Json& j, PerkData& x) {
  r.member(j, "id", x.id);
  r.member(j, "type", x.type);
  r.member(j, "icon", x.icon);
  r.member(j, "bg", x.bg);
  r.member(j, "title", x.title);
  r.member(j, "upgrades", x.upgrades);
  r.member(j, "minLevel", x.minLevel);
  r.member(j, "weight", x.weight);
  r.member(j, "availableInGame", x.availableInGame);
}

void fields(Reader& r, const Json& j, PerksData& x) {
  // The list and the default perk are read independently; a DefaultPerk number is not looked up in
  // Perks at this point.
  r.member(j, "Perks", x.Perks);
  // The default perk names an entry of Perks by type, or is a record of its own.
  auto def = j.find("DefaultPerk");
  // The kind of the value decides which field is filled: an object goes to defaultPerkRecord, an
  // integer to defaultPerkType. With a missing or null key both stay as they are.
  if (def != j.end() && def->is_object()) {
    PerkData own;
    // Read through member() and not by calling fields() directly, so that errors inside the record
    // carry "DefaultPerk" in their path.
    r.member(j, "DefaultPerk", own);
    x.defaultPerkRecord = std::move(own);
  } else if (def != j.end() && !def->is_null()) {
    if (def->is_number_integer()) {
      r.member(j, "DefaultPerk", x.defaultPerkType);
    } else {
      PerkType ignored{};
      r.member(j, "DefaultPerk", ignored);  // reports the wrong kind
    }
  }
}

void fields(Reader& r, const Json& j, ArenaData& x) {
  r.member(j, "id", x.id);
  r.member(j, "unlockArenaId", x.unlockArenaId);
  // Must come before the loop that checks the names. A null entry has become an empty name by then
  // and is refused by the minimum of one character. The name is printed through dump(), whose
  // quotes and escapes make stray blanks and control characters visible.
  r.member(j, "availableScenes", x.availableScenes);
  // The scene loader refuses a path anyway; refusing the file here makes a bad name a start-up
  // error with its place in the file, instead of a failed scene load in the middle of a match.
  for (size_t i = 0; i < x.availableScenes.size(); ++i)
    if (!engine::SceneManager::IsPlainSceneName(x.availableScenes[i]))
      r.fail("availableScenes[" + std::to_string(i) + "]: the scene name " + Json(x.availableScenes[i]).dump() +
             " is not a plain name (1 to 64 letters, digits, '_', '-' or spaces)");
  r.member(j, "targetBotsNumber", x.targetBotsNumber);
  r.member(j, "healDropChance", x.healDropChance);
}

void fields(Reader& r, const Json& j, WorldData& x) {
  r.member(j, "id", x.id);
  r.member(j, "arenas", x.arenas);
  r.member(j, "expModificator", x.expModificator);
}

void fields(Reader& r, const Json& j, LeagueData& x) { r.member(j, "worlds", x.worlds); }

// Leagues hold worlds and worlds hold arenas, each through its own overload above, so an error
// deep inside shows the whole chain of keys.
void fields(Reader& r, const Json& j, WorldsData& x) { r.member(j, "leagues", x.leagues); }

void fields(Reader& r, const Json& j, TrophyRoadData& x) {
  r.member(j, "freeRewards", x.freeRewards);
  r.member(j, "vipRewards", x.vipRewards);
}

void fields(Reader& r, const Json& j, GameData& x) {
  r.member(j, "Skins", x.Skins);
  r.member(j, "SkinsBonus", x.SkinsBonus);
  r.member(j, "GameReward", x.GameReward);
  r.member(j, "Levels", x.Levels);
  r.member(j, "Gameplay", x.Gameplay);
  r.member(j, "CaseSettings", x.CaseSettings);
  r.member(j, "DailyQuestsData", x.DailyQuestsData);
  r.member(j, "BotNames", x.BotNames);
  r.member(j, "BulletTypes", x.BulletTypes);
  r.member(j, "WeaponAbilities", x.WeaponAbilities);
  r.member(j, "DailyBonusRewards", x.DailyBonusRewards);
  // "Perks" comes from its own file at Init().
  r.member(j, "InstagramReward", x.InstagramReward);
  r.member(j, "Worlds", x.Worlds);
  r.member(j, "Equip", x.Equip);
  r.member(j, "TrophyRoad", x.TrophyRoad);
}

void fields(Reader& r, const Json& j, WeaponData& x) {
  r.member(j, "id", x.id);
  r.member(j, "price", x.price);
  r.member(j, "quality", x.quality);
  r.member(j, "rotationSpeed", x.rotationSpeed);
  r.member(j, "bonusStats", x.bonusStats);
  r.member(j, "equipUpgrades", x.equipUpgrades);
  r.member(j, "levelLock", x.levelLock);
}

void fields(Reader& r, const Json& j, engine::MeshPart& x) {
  // Unlike other members, a missing shape is not left alone: the local default makes it a box,
  // whatever x.shape held before. The comparison is exact, so "Sphere" with a capital also gives a
  // box.
  std::string shape = "box";
  r.member(j, "shape", shape);
  if (shape == "sphere")
    x.shape = engine::MeshShape::Sphere;
  else if (shape == "cylinder")
    x.shape = engine::MeshShape::Cylinder;
  else if (shape == "capsule")
    x.shape = engine::MeshShape::Capsule;
  else
    x.shape = engine::MeshShape::Box;  // unknown shapes draw as boxes
  r.member(j, "size", x.size);
  r.member(j, "position", x.position);
  r.member(j, "rotation", x.rotation);
  r.member(j, "color", x.color);
}

void fields(Reader& r, const Json& j, WeaponModel& x) {
  r.member(j, "Rotating", x.Rotating);
  r.member(j, "parts", x.parts);
}

void fields(Reader& r, const Json& j, WeaponView& x) {
  r.member(j, "id", x.id);
  r.member(j, "defScale", x.defScale);
  r.member(j, "defPosition", x.defPosition);
  r.member(j, "defRotation", x.defRotation);
  r.member(j, "lobbyPosition", x.lobbyPosition);
  r.member(j, "lobbyRotation", x.lobbyRotation);
  r.member(j, "icon", x.icon);
  r.member(j, "template", x.templateName);
  r.member(j, "bulletTemplate", x.bulletTemplate);
  r.member(j, "upgrades", x.upgrades);
  r.member(j, "shotAudio", x.shotAudio);
  r.member(j, "hitBodyAudio", x.hitBodyAudio);
  r.member(j, "hitGroundAudio", x.hitGroundAudio);
  r.member(j, "model", x.model);
}

void fields(Reader& r, const Json& j, WeaponsData& x) {
  r.member(j, "baseBulletTravelDistance", x.baseBulletTravelDistance);
  r.member(j, "Weapons", x.Weapons);
  r.member(j, "Views", x.Views);
}

void fields(Reader& r, const Json& j, ControlSettings& x) { r.member(j, "inputMoveClamp", x.inputMoveClamp); }

void fields(Reader& r, const Json& j, NetworkSettings& x) {
  r.member(j, "waitForPlayersTime", x.waitForPlayersTime);
  r.member(j, "gameTime", x.gameTime);
  r.member(j, "cloudSaveTimeoutSeconds", x.cloudSaveTimeoutSeconds);
}

void fields(Reader& r, const Json& j, QuestIcon& x) {
  r.member(j, "type", x.type);
  r.member(j, "icon", x.icon);
}

void fields(Reader& r, const Json& j, WorldIcon& x) {
  r.member(j, "worldId", x.worldId);
  r.member(j, "icon", x.icon);
}

void fields(Reader& r, const Json& j, UIIcons& x) {
  r.member(j, "SoftMoneySmall", x.SoftMoneySmall);
  r.member(j, "HardMoneySmall", x.HardMoneySmall);
  r.member(j, "Key1Icon", x.Key1Icon);
  r.member(j, "Key2Icon", x.Key2Icon);
  r.member(j, "SoftMoneyBig", x.SoftMoneyBig);
  r.member(j, "HardMoneyBig", x.HardMoneyBig);
  r.member(j, "MedkitBig", x.MedkitBig);
  r.member(j, "Energy", x.Energy);
  r.member(j, "q1Bg", x.q1Bg);
  r.member(j, "q2Bg", x.q2Bg);
  r.member(j, "q3Bg", x.q3Bg);
  r.member(j, "q4Bg", x.q4Bg);
  r.member(j, "q5Bg", x.q5Bg);
  r.member(j, "Quality1Color", x.Quality1Color);
  r.member(j, "Quality2Color", x.Quality2Color);
  r.member(j, "Quality3Color", x.Quality3Color);
  r.member(j, "Quality4Color", x.Quality4Color);
  r.member(j, "Quality5Color", x.Quality5Color);
  r.member(j, "leaguesBg", x.leaguesBg);
  r.member(j, "EmptyInventoryCell", x.EmptyInventoryCell);
  r.member(j, "QuestIcons", x.QuestIcons);
  r.member(j, "WorldsIcons", x.WorldsIcons);
}

// All clips are read, including the four that SoundClipsOf does not pass to the audio manager.
// Punches and HitSounds are drawn from AudioSettings itself, which gives "" when the list is
// empty.
void fields(Reader& r, const Json& j, AudioSettings& x) {
  r.member(j, "LobbyClips", x.LobbyClips);
  r.member(j, "Clicks", x.Clicks);
  r.member(j, "PopupShow", x.PopupShow);
  r.member(j, "PopupHide", x.PopupHide);
  r.member(j, "WeaponChoose", x.WeaponChoose);
  r.member(j, "Upgrade", x.Upgrade);
  r.member(j, "Reward", x.Reward);
  r.member(j, "ClickPlay", x.ClickPlay);
  r.member(j, "LevelUp", x.LevelUp);
  r.member(j, "PoisonHit", x.PoisonHit);
  r.member(j, "CandyPoisonHit", x.CandyPoisonHit);
  r.member(j, "ChestOpen", x.ChestOpen);
  r.member(j, "ChestShow", x.ChestShow);
  r.member(j, "CollectGem", x.CollectGem);
  r.member(j, "AddExp", x.AddExp);
  r.member(j, "Punches", x.Punches);
  r.member(j, "HitSounds", x.HitSounds);
  r.member(j, "Death", x.Death);
  r.member(j, "Respawn", x.Respawn);
}

// In a fresh record a missing count stays 0.
void fields(Reader& r, const Json& j, BotsSettings& x) {
  r.member(j, "BotsNumber", x.BotsNumber);
  r.member(j, "BotsNumberTutorial", x.BotsNumberTutorial);
  r.member(j, "BotsNumberBattleRoyale", x.BotsNumberBattleRoyale);
}

void fields(Reader& r, const Json& j, TemplateSettings& x) {
  r.member(j, "pointTemplates", x.pointTemplates);
  r.member(j, "gemPickUpFX", x.gemPickUpFX);
  r.member(j, "healthItem", x.healthItem);
  r.member(j, "weaponLevelEffects", x.weaponLevelEffects);
  r.member(j, "punchEffects", x.punchEffects);
  r.member(j, "rotatingWeapon", x.rotatingWeapon);
  r.member(j, "explosions", x.explosions);
  r.member(j, "quadPowerUpEffect", x.quadPowerUpEffect);
  r.member(j, "PlayerTemplate", x.PlayerTemplate);
  r.member(j, "BotTemplate", x.BotTemplate);
}

void fields(Reader& r, const Json& j, EffectColors& x) {
  r.member(j, "type", x.type);
  r.member(j, "color", x.color);
}

void fields(Reader& r, const Json& j, KillEffectSettings& x) { r.member(j, "colors", x.colors); }

void fields(Reader& r, const Json& j, ArenaBot& x) {
  r.member(j, "startLevel", x.startLevel);
  r.member(j, "skillMinLevel", x.skillMinLevel);
  r.member(j, "skillMaxLevel", x.skillMaxLevel);
}

void fields(Reader& r, const Json& j, LeagueBotSettings& x) {
  // The worlds are five named keys and not a list, so a further world needs a new field as well as
  // a new line here.
  r.member(j, "World1Bots", x.World1Bots);
  r.member(j, "World2Bots", x.World2Bots);
  r.member(j, "World3Bots", x.World3Bots);
  r.member(j, "World4Bots", x.World4Bots);
  r.member(j, "World5Bots", x.World5Bots);
}

void fields(Reader& r, const Json& j, ArenaBotSettings& x) { r.member(j, "leagues", x.leagues); }

void fields(Reader& r, const Json& j, OfferData& x) {
  // readOffers runs this with a reader made for the one offer, so an error in any of these members
  // costs that offer and not the file.
  r.member(j, "id", x.id);
  r.member(j, "rewards", x.rewards);
  r.member(j, "levelLock", x.levelLock);
  r.member(j, "worldLock", x.worldLock);
  r.member(j, "secondsTimer", x.secondsTimer);
}

// Offers are a seasonal list that editors change often: a broken one is left out (a warning
// each) and the rest of the catalogue loads; a list that is not a list gives no offers.
void readOffers(const Reader& r, const Json& j, OffersData& x) {
  // Works on the JSON directly instead of through member(). The file's reader comes in as const
  // and lends only its label, so nothing here can mark the file as failed.
  const auto it = j.find("Offers");
  if (it == j.end() || it->is_null()) return;
  const std::string where = r.file() + ": Offers";
  // Null when Offers is not a record or has no "all"; the contains() test is needed because [] on
  // a const object must not be given a missing key.
  const Json* all = it->is_object() && it->contains("all") ? &(*it)["all"] : nullptr;
  if (!all || all->is_null()) {
    // A record without "all" simply means no offers and stays silent; a warning is given only when
    // Offers has the wrong kind.
    if (!it->is_object()) engine::Log::warning(where + " is not a record; the game runs without offers");
    return;
  }
  if (!all->is_array()) {
    engine::Log::warning(where + ".all is not a list; the game runs without offers");
    return;
  }
  // Done only once a real list is at hand, so the early returns above leave x.all untouched.
  x.all.clear();
  for (size_t i = 0; i < all->size(); ++i) {
    // Errors and reader are new for each offer. Sharing them would let one broken offer mark all
    // later ones as failed.
    CatalogueErrors errors;
    Reader one(r.file(), errors);
    OfferData offer;
    const Json& element = (*all)[i];
    // fields() is called directly, without the kind test that read() makes, so it is made here. A
    // null entry is therefore left out too, whereas other lists keep it as a default record.
    if (element.is_object())
      fields(one, element, offer);
    else
      one.fail("not a record");
    if (one.failed()) {
      // One warning for each error: an offer with two bad members logs two lines, both with its
      // index in the file.
      for (const std::string& e : errors)
        engine::Log::warning(where + ".all[" + std::to_string(i) + "] is left out: " + e);
      continue;
    }
    // The kept offers close ranks. If the middle one of three is broken, x.all holds the first and
    // the third at 0 and 1, so an index here need not match the one in the file.
    x.all.push_back(std::move(offer));
  }
}

void fields(Reader& r, const Json& j, ChestDropTypeByQuality& x) {
  r.member(j, "q", x.q);
  r.member(j, "chance", x.chance);
}

void fields(Reader& r, const Json& j, ChestData& x) {
  r.member(j, "keyType", x.keyType);
  r.member(j, "chances", x.chances);
}

void fields(Reader& r, const Json& j, ChestFirstItem& x) {
  r.member(j, "t", x.t);
  r.member(j, "c", x.c);
}

void fields(Reader& r, const Json& j, ChestsData& x) {
  r.member(j, "chest2ForFirstGames", x.chest2ForFirstGames);
  r.member(j, "chests", x.chests);
  r.member(j, "chestsPreviews", x.chestsPreviews);
  r.member(j, "FirstRewardsForChest1", x.FirstRewardsForChest1);
  r.member(j, "simpleQuestReward", x.simpleQuestReward);
  r.member(j, "lastQuestReward", x.lastQuestReward);
}

void fields(Reader& r, const Json& j, ShopPack& x) {
  r.member(j, "id", x.id);
  r.member(j, "reward", x.reward);
  r.member(j, "price", x.price);
}

void fields(Reader& r, const Json& j, ShopData& x) {
  r.member(j, "hardPacks", x.hardPacks);
  r.member(j, "softPacks", x.softPacks);
  r.member(j, "energyPacks", x.energyPacks);
}

void fields(Reader& r, const Json& j, EnergyData& x) {
  r.member(j, "EnableEnergy", x.EnableEnergy);
  r.member(j, "maxEnergy", x.maxEnergy);
  r.member(j, "restorePeriodSec", x.restorePeriodSec);
  r.member(j, "restoreEnergyByPeriod", x.restoreEnergyByPeriod);
  r.member(j, "energyPerGame", x.energyPerGame);
  r.member(j, "AdsReward", x.AdsReward);
  r.member(j, "LevelUpReward", x.LevelUpReward);
}

void fields(Reader& r, const Json& j, MinerData& x) {
  r.member(j, "totalMinerCrystals", x.totalMinerCrystals);
  r.member(j, "minerDurationSec", x.minerDurationSec);
  r.member(j, "maxMinerChest", x.maxMinerChest);
  r.member(j, "restorePeriodSec", x.restorePeriodSec);
  r.member(j, "restoreCrystalsByPeriod", x.restoreCrystalsByPeriod);
}

void fields(Reader& r, const Json& j, GameSettings& x) {
  r.member(j, "AndroidStoreLink", x.AndroidStoreLink);
  r.member(j, "ItuneStoreLink", x.ItuneStoreLink);
  r.member(j, "Control", x.Control);
  r.member(j, "Network", x.Network);
  r.member(j, "Icons", x.Icons);
  r.member(j, "Audio", x.Audio);
  r.member(j, "Bots", x.Bots);
  r.member(j, "Templates", x.Templates);
  r.member(j, "KillEffects", x.KillEffects);
  r.member(j, "ArenaBots", x.ArenaBots);
  // Not a member() call like its neighbours, since that would refuse all the settings for one bad
  // offer.
  readOffers(r, j, x.Offers);
  r.member(j, "Chests", x.Chests);
  r.member(j, "Energy", x.Energy);
  r.member(j, "Miner", x.Miner);
  r.member(j, "Shop", x.Shop);
  r.member(j, "DebugWithoutBots", x.DebugWithoutBots);
}

void fields(Reader& r, const Json& j, CharConfig& x) {
  r.member(j, "baseHealth", x.baseHealth);
  r.member(j, "shotsPerSecond", x.shotsPerSecond);
  r.member(j, "baseDamage", x.baseDamage);
  r.member(j, "moveSpeed", x.moveSpeed);
  r.member(j, "bulletSpeed", x.bulletSpeed);
  r.member(j, "bulletDistance", x.bulletDistance);
  r.member(j, "critChance", x.critChance);
  r.member(j, "critFactor", x.critFactor);
  r.member(j, "punchDamage", x.punchDamage);
  r.member(j, "healFromBottle", x.healFromBottle);
  r.member(j, "perks", x.perks);
}

void fields(Reader& r, const Json& j, EquipmentItem& x) {
  r.member(j, "id", x.id);
  r.member(j, "type", x.type);
  r.member(j, "quality", x.quality);
  r.member(j, "charBonus", x.charBonus);
  r.member(j, "weaponId", x.weaponId);
}

void fields(Reader& r, const Json& j, EquipmentData& x) { r.member(j, "items", x.items); }

// ---------------------------------------------------------------- entry points

template <class Record>
bool parseRecord(std::string_view text, std::string_view fileLabel, Record& out, CatalogueErrors& errors) {
  Reader reader(fileLabel, errors);
  Json root;
  // A key twice in a shipped file is a slip of its editor: the file still loads (the last value
  // counts, as the JSON reader keeps it) and each one is a warning that check-assets reports.
  std::vector<std::string> duplicates;
  // On a syntax error `root` is not used and `out` stays untouched; the parser's message becomes
  // the only error added for this file.
  if (std::string problem; !engine::ParseJson(text, root, problem, engine::DuplicateKeys::Report, &duplicates)) {
    reader.fail(problem);
    return false;
  }
  // These go to the log and not into `errors`, so they do not change the result.
  for (const std::string& duplicate : duplicates) engine::Log::warning(std::string(fileLabel) + ": " + duplicate);
  // fields() expects an object. A file holding just a list would otherwise load as a record of
  // defaults.
  if (!root.is_object()) {
    reader.fail("expected a JSON object at the top, found " + std::string(root.type_name()));
    return false;
  }
  // Fills `out` in place and does not undo anything: after a failure it holds the good members
  // beside unchanged ones, so a caller must not use it when the result is false.
  fields(reader, root, out);
  // Asks the reader and not whether `errors` is empty, because the list may already hold messages
  // of earlier files.
  return !reader.failed();
}

}  // namespace

std::string CatalogueFileLabel(std::string_view asset) {
  std::string label(asset);
  const size_t slash = label.rfind('/');
  // Looks for a dot only from the last slash on, so one in a folder name does not count:
  // "v1.2/Perks" becomes "v1.2/Perks.json", while "Data/Perks.json" stays as it is.
  if (label.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) label += ".json";
  return label;
}

// parseRecord and the fields() overloads are private to this file, so these eight overloads are
// the way in. A further kind of catalogue file needs its own overload here besides its fields().
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, GameData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, WeaponsData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, GameSettings& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, EquipmentData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, PerksData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, LevelsData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
// Uses the same fields() as a BotNames record nested in another one; only the paths in the
// messages differ, starting here at "namesDefault" and its neighbours.
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, BotNames& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}
bool ParseCatalogue(std::string_view text, std::string_view fileLabel, DailyQuestsData& out, CatalogueErrors& errors) {
  return parseRecord(text, fileLabel, out, errors);
}

}  // namespace volley
