// AssetCheck: the content checks of the catalogue files.
//
// Index
//   Check          loaded files, message helpers
//   shared         rewards, stat containers, perk references
//   per file       weapons, perks, game data (skins, levels, quests, worlds, equipment), settings
//   bots           the qualities bot loadouts can reach, and the items they need
#include "catalogues/AssetCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "catalogues/CatalogueLoader.h"
#include "catalogues/EquipmentData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "services/Localization.h"

namespace volley {

namespace {

// ---------------------------------------------------------------- Check

const char* const kGameDataFile = "Data/GameData.json";
// These paths only label messages. CheckCatalogues passes its own asset names, such as
// "Data/WeaponsData" without the extension, so renaming a catalogue means changing both places.
const char* const kWeaponsFile = "Data/WeaponsData.json";
const char* const kSettingsFile = "Data/GameSettings.json";
const char* const kPerksFile = "Data/PerksData.json";
const char* const kLevelsFile = "Data/Levels.json";
const char* const kBotNamesFile = "Data/BotNames.json";
const char* const kQuestsFile = "Data/DailyQuestsData.json";
const char* const kLocalizationFile = "Localizations/localization.tsv";

// The lowest and highest skill levels that have an equipment budget.
constexpr int kMinSkill = -1;
// loadoutQualities turns this top level into 180 + 120 × 11 = 1500 points, while level -1 has a
// fixed 60. checkArenaBots rejects ranges that go past either end.
constexpr int kMaxSkill = 11;

// Builds the path that a message points at. Calls nest: at(where + ".perks", 0) with where =
// "Skins[2] (id 7)" gives "Skins[2] (id 7).perks[0]". The index counts from 0, as the record
// stands in its list.
std::string at(const std::string& list, size_t index) { return list + "[" + std::to_string(index) + "]"; }
std::string at(const std::string& list, size_t index, int id) {
  return at(list, index) + " (id " + std::to_string(id) + ")";
}
// Overloads for int and float only. A size_t argument would be ambiguous between them and not
// compile, which is why sizes are cast to int before they get here.
std::string num(int v) { return std::to_string(v); }
std::string num(float v) { return FormatFloat(v); }

// The state that one run of CheckCatalogues shares: the loaded records, a flag for most of the
// files, and the messages found so far. The check functions take it by reference, read the records
// and append messages; none of them stops the run, so one pass reports as many problems as it can
// find.
struct Check {
  // In the order found: loading problems come first, because CheckCatalogues loads everything
  // before it runs the content checks.
  std::vector<std::string> messages;

  // Its Levels, BotNames and DailyQuestsData come from files of their own, so hasGameData says
  // nothing about them; hasLevels, hasNames and hasQuests do.
  GameData gameData;
  WeaponsData weapons;
  GameSettings settings;
  EquipmentData equipment;
  PerksData perks;
  // Each true when its file loaded without a problem; checks that need a file run only then.
  bool hasGameData = false, hasWeapons = false, hasSettings = false, hasPerks = false, hasLevels = false,
       hasNames = false, hasQuests = false;

  // Formats one message as file, place, problem, for example "Data/GameData.json: Skins[2] (id 7):
  // the skin has no icon". With an empty where the place and its colon drop out, which suits
  // problems of a whole file.
  void error(const char* file, const std::string& where, const std::string& what) {
    messages.push_back(std::string(file) + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // --- look-ups over the raw (not initialised) records
  const WeaponData* weapon(int id) const {
    // Scans the list and returns the first record with the id, so a duplicated id resolves to its
    // earlier entry; checkWeapons reports the duplicate. The pointer leads into the vector and
    // holds only while that list is left unchanged.
    for (const WeaponData& w : weapons.Weapons)
      if (w.id == id) return &w;
    return nullptr;
  }
  const SkinData* skin(int id) const {
    for (const SkinData& s : gameData.Skins)
      if (s.id == id) return &s;
    return nullptr;
  }
  // Takes the type as a plain int because callers read it from catalogue numbers, such as the
  // number field of an equipment reward. Ids are unique only per type, so both values are needed
  // to name an item.
  const EquipItemData* item(int id, int type) const {
    return gameData.Equip.GetItem(id, static_cast<PlayerEquipmentItemType>(type));
  }
  bool perkTypeKnown(PerkType type) const {
    return std::any_of(perks.Perks.begin(), perks.Perks.end(), [type](const PerkData& p) { return p.type == type; });
  }
  // Searches every league, because a reward names a world by id alone. Different leagues may hold
  // worlds with the same id, and one match anywhere is enough.
  bool worldKnown(int id) const {
    for (const LeagueData& league : gameData.Worlds.leagues)
      for (const WorldData& w : league.worlds)
        if (w.id == id) return true;
    return false;
  }
};

// ---------------------------------------------------------------- shared

bool isAmountReward(RewardType t) {
  // Only these types use the reward's number as an amount. An equipment reward keeps the item's
  // type in that field, so adding EquipItem here would apply the wrong rule to it.
  switch (t) {
    case RewardType::MoneySoft:
    case RewardType::MoneyHard:
    case RewardType::MoneySoftByLevel:
    case RewardType::Key1:
    case RewardType::Key2:
    case RewardType::Energy:
      return true;
    default:
      return false;
  }
}

// References are checked only against files that loaded.
void checkReward(Check& c, const char* file, const std::string& where, const Reward& r) {
  // An unknown type ends the check at once, since the meaning of the other fields depends on the
  // type. Otherwise the amount is tested first, and then the one reference that the type carries.
  // Types that fall to the default branch carry nothing that is looked up here.
  const int type = static_cast<int>(r.type);
  if (type < 0 || type >= RewardTypeCount) {
    c.error(file, where, "reward type " + num(type) + " is outside 0..25");
    return;
  }
  if (isAmountReward(r.type) && r.number <= 0)
    c.error(file, where, "a reward of type " + num(type) + " needs a number above 0");
  switch (r.type) {
    case RewardType::SkinUnlock:
      if (c.hasGameData && !c.skin(r.valueInt))
        c.error(file, where, "rewards skin " + num(r.valueInt) + ", which does not exist");
      break;
    case RewardType::WeaponUnlock:
      if (c.hasWeapons && !c.weapon(r.valueInt))
        c.error(file, where, "rewards weapon " + num(r.valueInt) + ", which does not exist");
      break;
    // For this type valueInt is the item id and number is the item type, so the pair goes to the
    // lookup together.
    case RewardType::EquipItem:
      if (c.hasGameData && !c.item(r.valueInt, r.number))
        c.error(file, where,
                "rewards equipment item " + num(r.valueInt) + " of type " + num(r.number) + ", which does not exist");
      break;
    case RewardType::Offer:
      if (c.hasSettings && !c.settings.Offers.GetOffer(r.valueInt))
        c.error(file, where, "rewards offer " + num(r.valueInt) + ", which does not exist");
      break;
    case RewardType::NewWorldUnlocked:
      if (c.hasGameData && !c.worldKnown(r.valueInt))
        c.error(file, where, "names world " + num(r.valueInt) + ", which does not exist");
      break;
    // valueInt is an index into the league list, counted from 0: with three leagues 0, 1 and 2
    // pass and 3 is reported. The test for a negative value has to come before the cast, which
    // would turn it into a huge unsigned number.
    case RewardType::LeagueUnlock:
      if (c.hasGameData && (r.valueInt < 0 || static_cast<size_t>(r.valueInt) >= c.gameData.Worlds.leagues.size()))
        c.error(file, where, "names league " + num(r.valueInt) + ", which does not exist");
      break;
    default:
      break;
  }
}

// Adds the index to the list's path, so a bad third entry of the daily bonus is reported at
// "DailyBonusRewards[2]". An empty list passes here; callers that need at least one reward test
// for that themselves.
void checkRewards(Check& c, const char* file, const std::string& list, const std::vector<Reward>& rewards) {
  for (size_t i = 0; i < rewards.size(); ++i) checkReward(c, file, at(list, i), rewards[i]);
}

// Does nothing when the perks did not load. Without that condition a single broken perks file
// would produce a false message for every skin, weapon and item that refers to a perk.
void checkPerkRef(Check& c, const char* file, const std::string& where, PerkType type) {
  if (c.hasPerks && !c.perkTypeKnown(type))
    c.error(file, where, "perk type " + num(static_cast<int>(type)) + " is not in " + kPerksFile);
}

// Catalogue containers: no negative stat, at most three above 0, perks that exist.
void checkStats(Check& c, const char* file, const std::string& where, const StatsContainer& s) {
  // Zero is allowed, since an item need not raise every stat. checkLoadouts relies on the
  // no-negative rule: it leaves rings out because a ring can then only add to the sums.
  if (s.damage < 0 || s.health < 0 || s.shotsPerSecond < 0 || s.moveSpeed < 0)
    c.error(file, where, "stats must not be negative");
  // Each comparison counts as 1 or 0, so this is the number of stats that have a line to show.
  // Damage 5, health 20 and the other two at 0 give 2, which fits; four positive stats give 4,
  // which is reported.
  const int positive = (s.damage > 0) + (s.shotsPerSecond > 0) + (s.health > 0) + (s.moveSpeed > 0);
  if (positive > StatsContainer::DisplayLines)
    c.error(file, where, "all four stats are above 0; an item shows at most three");
  // The perk list is optional, and a container without one has nothing to test. Level 0 is
  // rejected because a listed perk has to be held at some level.
  if (s.perks)
    for (size_t i = 0; i < s.perks->size(); ++i) {
      checkPerkRef(c, file, at(where + ".perks", i), (*s.perks)[i].perk);
      if ((*s.perks)[i].level <= 0) c.error(file, at(where + ".perks", i), "a perk level must be above 0");
    }
}

void checkQuality(Check& c, const char* file, const std::string& where, Quality q) {
  if (!IsValidQuality(q)) c.error(file, where, "quality " + num(static_cast<int>(q)) + " is outside 0..4");
}

// Tests the range of the currency and the sign of the amount. A price of 0 passes, so lists that
// must charge something, like the soft and energy packs in the shop, need a stricter test of their
// own.
void checkPrice(Check& c, const char* file, const std::string& where, const Price& p) {
  const int t = static_cast<int>(p.priceType);
  if (t < 0 || t > static_cast<int>(MoneyType::Energy))
    c.error(file, where, "price type " + num(t) + " is outside 0..5");
  if (p.priceValue < 0) c.error(file, where, "a price must not be negative");
}

// ---------------------------------------------------------------- per file

void checkWeapons(Check& c) {
  const WeaponsData& w = c.weapons;
  const char* f = kWeaponsFile;
  if (w.baseBulletTravelDistance <= 0) c.error(f, "baseBulletTravelDistance", "must be above 0");
  if (w.Weapons.empty()) c.error(f, "Weapons", "there are no weapons");
  // Filled while walking the weapons and used again below for the views and the fallback weapon,
  // so the weapon loop has to run first.
  std::set<int> ids;
  for (size_t i = 0; i < w.Weapons.size(); ++i) {
    const WeaponData& wd = w.Weapons[i];
    const std::string where = at("Weapons", i, wd.id);
    // insert reports false when the id is already in the set, so the first use passes and each
    // later one gives a message. An id used three times is reported twice. The other duplicate
    // tests in these checks work the same way.
    if (!ids.insert(wd.id).second) c.error(f, where, "the id is used twice");
    checkQuality(c, f, where, wd.quality);
    checkPrice(c, f, where + ".price", wd.price);
    checkStats(c, f, where + ".bonusStats", wd.bonusStats);
    if (wd.rotationSpeed < 0) c.error(f, where, "rotationSpeed must not be negative");
    // Weapons and views are joined by id, and the match is tested in both directions: here each
    // weapon must find a view, and the loop over Views requires each view to find a weapon. Either
    // half alone would let an orphan on the other side through.
    if (std::none_of(w.Views.begin(), w.Views.end(), [&wd](const WeaponView& v) { return v.id == wd.id; }))
      c.error(f, where, "the weapon has no view");
  }
  std::set<int> viewIds;
  for (size_t i = 0; i < w.Views.size(); ++i) {
    const WeaponView& v = w.Views[i];
    const std::string where = at("Views", i, v.id);
    if (!viewIds.insert(v.id).second) c.error(f, where, "the id is used twice");
    if (!ids.count(v.id)) c.error(f, where, "no weapon has this id");
    if (v.templateName.empty()) c.error(f, where, "the view has no template");
  }
  if (!ids.count(24)) c.error(f, "Weapons", "weapon 24 is missing (the fallback weapon and the guided game's bots)");
}

void checkPerks(Check& c) {
  const PerksData& p = c.perks;
  const char* f = kPerksFile;
  // Two separate keys: records are numbered by id, while the other catalogues refer to perks by
  // type. A repeated type would make such a reference ambiguous even when the ids differ. The set
  // of types is used again below for the required perks and the default perk.
  std::set<int> ids, types;
  for (size_t i = 0; i < p.Perks.size(); ++i) {
    const PerkData& perk = p.Perks[i];
    const std::string where = at("Perks", i, perk.id);
    const int type = static_cast<int>(perk.type);
    if (!ids.insert(perk.id).second) c.error(f, where, "the id is used twice");
    if (!types.insert(type).second) c.error(f, where, "perk type " + num(type) + " is used twice");
    if (type < 0 || type >= PerkTypeCount) c.error(f, where, "perk type " + num(type) + " is outside 0..32");
    // Reported here once, so that the level-0 test below can skip an empty table instead of
    // reading its first entry.
    if (perk.upgrades.empty()) c.error(f, where, "upgrades is empty");
    if (perk.weight < 0) c.error(f, where, "weight must not be negative");
    if (perk.title.empty()) c.error(f, where, "the perk has no title");
  }
  // Every type a rule reads must be there.
  static constexpr std::array<PerkType, 28> read = {PerkType::ThrowDistance,
                                                    PerkType::BulletSpeed,
                                                    PerkType::ReloadSpeed,
                                                    PerkType::BulletSize,
                                                    PerkType::MoveSpeed,
                                                    PerkType::BulletPlayersPenetration,
                                                    PerkType::BulletObstaclesPenetration,
                                                    PerkType::BulletObstaclesRebound,
                                                    PerkType::ExtraBullet,
                                                    PerkType::FiremodeSides,
                                                    PerkType::FiremodeBack,
                                                    PerkType::BulletPoison,
                                                    PerkType::MaxHealth,
                                                    PerkType::Damage,
                                                    PerkType::CritChance,
                                                    PerkType::Punch,
                                                    PerkType::RotatingWeapon1,
                                                    PerkType::Explosion,
                                                    PerkType::BonusGold,
                                                    PerkType::BonusExp,
                                                    PerkType::BonusInGameExp,
                                                    PerkType::HealOverTime,
                                                    PerkType::LowerDamageFromWeapons,
                                                    PerkType::LowerDamageFromPunches,
                                                    PerkType::LowerDamageFromTraps,
                                                    PerkType::LowerDamageFromPoison,
                                                    PerkType::CandyPoison,
                                                    PerkType::GiftForEveryone};
  // When a type is added to the list above, its declared size must grow as well, or the code does
  // not compile. If the size is raised without a new entry, the spare place is filled with the
  // enum's value 0 and that type becomes required.
  for (PerkType t : read)
    if (!types.count(static_cast<int>(t))) c.error(f, "Perks", "perk type " + num(static_cast<int>(t)) + " is missing");
  // Every fighter reads these before taking any perk, so level 0 must change nothing.
  auto neutral = [&](PerkType t, float value) {
    // A perk type that is absent or has no upgrades gives no message here, as both cases were
    // reported above. The comparison is exact on purpose: 0 and 1 have exact float forms, so a
    // catalogue value of 1 or 1.0 passes, while 1.01 is reported.
    for (size_t i = 0; i < p.Perks.size(); ++i)
      if (p.Perks[i].type == t && !p.Perks[i].upgrades.empty() && p.Perks[i].upgrades[0] != value)
        c.error(f, at("Perks", i, p.Perks[i].id),
                "the level-0 value of perk type " + num(static_cast<int>(t)) + " must be " + num(value) + ", not " +
                    num(p.Perks[i].upgrades[0]));
  };
  // The neutral value is 1 for these, as for a factor, and 0 for the group below, as for an
  // addend. A type put in the wrong group would force the catalogue to hold a level-0 value that
  // does change the fighter.
  for (PerkType t : {PerkType::ReloadSpeed, PerkType::BulletSpeed, PerkType::BulletSize, PerkType::ThrowDistance,
                     PerkType::BonusInGameExp, PerkType::LowerDamageFromWeapons, PerkType::LowerDamageFromPunches,
                     PerkType::LowerDamageFromTraps, PerkType::LowerDamageFromPoison})
    neutral(t, 1.0f);
  for (PerkType t : {PerkType::MoveSpeed, PerkType::HealOverTime}) neutral(t, 0.0f);
  // The default perk comes either as a record of its own or as a type to be found in Perks. The
  // record takes precedence, and it only needs upgrades. Without a record, None means that no
  // default was given, and any other type must be among those collected above.
  if (p.defaultPerkRecord) {
    if (p.defaultPerkRecord->upgrades.empty()) c.error(f, "DefaultPerk", "upgrades is empty");
  } else if (p.defaultPerkType == PerkType::None) {
    c.error(f, "DefaultPerk", "there is no default perk");
  } else if (!types.count(static_cast<int>(p.defaultPerkType))) {
    c.error(f, "DefaultPerk", "perk type " + num(static_cast<int>(p.defaultPerkType)) + " is not in Perks");
  }
  // One perk has to meet all three conditions at once. A perk open from level 1 with weight 0 does
  // not count, and neither does a weighted one that opens at level 2, so a catalogue holding only
  // those two is reported.
  if (std::none_of(p.Perks.begin(), p.Perks.end(),
                   [](const PerkData& perk) { return perk.availableInGame && perk.minLevel <= 1 && perk.weight > 0; }))
    c.error(f, "Perks", "no perk can be drawn at the first level-up");
}

void checkSkins(Check& c) {
  const char* f = kGameDataFile;
  const auto& skins = c.gameData.Skins;
  // Gathered over the whole list, because the two skins required after the loop can stand at any
  // position.
  std::set<int> ids;
  for (size_t i = 0; i < skins.size(); ++i) {
    const SkinData& s = skins[i];
    const std::string where = at("Skins", i, s.id);
    if (s.id <= 0) c.error(f, where, "a skin id must be above 0");
    if (!ids.insert(s.id).second) c.error(f, where, "the id is used twice");
    checkQuality(c, f, where, s.quality);
    checkPrice(c, f, where + ".price", s.price);
    if (s.templateName.empty()) c.error(f, where, "the skin has no template");
    if (s.icon.empty()) c.error(f, where, "the skin has no icon");
    for (size_t k = 0; k < s.perks.size(); ++k) {
      checkPerkRef(c, f, at(where + ".perks", k), s.perks[k].perk);
      if (s.perks[k].level <= 0) c.error(f, at(where + ".perks", k), "a perk level must be above 0");
    }
  }
  if (!ids.count(1)) c.error(f, "Skins", "skin 1 is missing (the starting skin)");
  if (!ids.count(10)) c.error(f, "Skins", "skin 10 is missing (the guided game's bots)");

  const SkinsBonusData& b = c.gameData.SkinsBonus;
  // The two tables are read as pairs, entry i of one with entry i of the other, so a difference in
  // length leaves a number without a bonus or a bonus without a number.
  if (b.skinsNumber.size() != b.incomeBonus.size())
    c.error(f, "SkinsBonus",
            "skinsNumber has " + num(static_cast<int>(b.skinsNumber.size())) + " entries and incomeBonus " +
                num(static_cast<int>(b.incomeBonus.size())));
  if (b.skinsNumber.empty()) c.error(f, "SkinsBonus", "the tables are empty");
  // Starts at 1 because each entry is compared with the one before it; a table with no entry or
  // one entry skips the loop. Equal neighbours count as an error too: 5, 10, 10 is reported at
  // index 2.
  for (size_t i = 1; i < b.skinsNumber.size(); ++i)
    if (b.skinsNumber[i] <= b.skinsNumber[i - 1]) c.error(f, at("SkinsBonus.skinsNumber", i), "the numbers must rise");
}

void checkLevels(Check& c) {
  // Entry 0 is not tested, and entry 1 only has to be positive. From entry 2 on the values must
  // rise strictly: 0, 100, 100 is reported at index 2 as "100 does not rise above 100". A value of
  // 0 or less gives only the first message, not both.
  const auto& exp = c.gameData.Levels.expForLevel;
  if (exp.size() < 2) c.error(kLevelsFile, "expForLevel", "the table needs at least two levels");
  for (size_t i = 1; i < exp.size(); ++i) {
    if (exp[i] <= 0)
      c.error(kLevelsFile, at("expForLevel", i), "must be above 0");
    else if (i >= 2 && exp[i] <= exp[i - 1])
      c.error(kLevelsFile, at("expForLevel", i), num(exp[i]) + " does not rise above " + num(exp[i - 1]));
  }
}

void checkBotNames(Check& c) {
  const BotNames& n = c.gameData.BotNames;
  // Pairs each list with the name used in its messages and holds the list by pointer, so nothing
  // is copied. A further name list needs only another pair here.
  for (const auto& [name, list] : {std::pair{"namesDefault", &n.namesDefault}, std::pair{"namesJP", &n.namesJP},
                                   std::pair{"namesKR", &n.namesKR}}) {
    if (list->empty()) c.error(kBotNamesFile, name, "the list is empty");
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].empty()) c.error(kBotNamesFile, at(name, i), "the name is empty");
  }
}

void checkQuests(Check& c) {
  const char* f = kQuestsFile;
  const auto& quests = c.gameData.DailyQuestsData.QuestsDaily;
  std::set<int> ids;
  // Star value → the distinct types that carry it.
  std::array<std::set<int>, 4> typesByStars;
  // The allowed star values, in the order of typesByStars: 45 is found at position 2, so its quest
  // type goes into the third set. The two arrays must keep the same length and order.
  static constexpr std::array<int, 4> stars = {20, 35, 45, 60};
  for (size_t i = 0; i < quests.size(); ++i) {
    const DailyQuestData& q = quests[i];
    const std::string where = at("QuestsDaily", i, q.id);
    const int type = static_cast<int>(q.questType);
    if (!ids.insert(q.id).second) c.error(f, where, "the id is used twice");
    if (type < 0 || type >= QuestTypeCount) c.error(f, where, "quest type " + num(type) + " is outside 0..18");
    if (q.targetNumber <= 0) c.error(f, where, "targetNumber must be above 0");
    // Equal levels are fine and open the quest at that single level. Only a reversed range, which
    // no player level could satisfy, is reported.
    if (q.minLevel > q.maxLevel) c.error(f, where, "minLevel is above maxLevel");
    // Because sets are collected, several quests of one type with the same stars count once. Ten
    // quests worth 20 stars that share four types therefore still fail the minimum of six below.
    auto s = std::find(stars.begin(), stars.end(), q.progressPoints);
    if (s == stars.end())
      c.error(f, where, "progressPoints " + num(q.progressPoints) + " is not one of 20, 35, 45, 60");
    else
      typesByStars[static_cast<size_t>(s - stars.begin())].insert(type);
    checkReward(c, f, where + ".reward", q.reward);
  }
  // A pack holds at most six quests of different types; with six types per star value a draw
  // always finds a quest whose type the pack does not hold yet.
  for (size_t k = 0; k < stars.size(); ++k)
    if (typesByStars[k].size() < 6)
      c.error(f, "QuestsDaily",
              "only " + num(static_cast<int>(typesByStars[k].size())) + " quest types have " + num(stars[k]) +
                  " stars; a pack needs 6");
}

void checkWorlds(Check& c) {
  const char* f = kGameDataFile;
  const auto& leagues = c.gameData.Worlds.leagues;
  if (leagues.empty()) c.error(f, "Worlds.leagues", "there are no leagues");
  for (size_t l = 0; l < leagues.size(); ++l) {
    const std::string lw = at("Worlds.leagues", l);
    const auto& worlds = leagues[l].worlds;
    if (worlds.empty()) c.error(f, lw, "the league has no worlds");
    if (worlds.size() > 5)
      c.error(f, lw, "the league has " + num(static_cast<int>(worlds.size())) + " worlds; bots are set for 5");
    // Declared inside the league loop, so world and arena ids must be unique within a league but
    // may repeat in another one.
    std::set<int> worldIds, arenaIds;
    // Collects the arena ids of the whole league before any arena is tested. An arena may be
    // opened by one that stands later in the list or in another world, and a single pass would
    // report such a link as unknown.
    for (const WorldData& w : worlds)
      for (const ArenaData& a : w.arenas) arenaIds.insert(a.id);
    std::set<int> seenArenas;
    for (size_t wi = 0; wi < worlds.size(); ++wi) {
      const WorldData& w = worlds[wi];
      const std::string ww = at(lw + ".worlds", wi, w.id);
      if (!worldIds.insert(w.id).second) c.error(f, ww, "the world id is used twice in the league");
      // The bot settings hold one list per world number, World1Bots to World5Bots, and
      // checkArenaBots picks the list by this id. An id beyond 5 would have no list to go with it.
      if (w.id < 1 || w.id > 5) c.error(f, ww, "world ids run from 1 to 5 (the bot settings know no other)");
      if (w.arenas.empty()) c.error(f, ww, "the world has no arenas");
      if (w.expModificator <= 0) c.error(f, ww, "expModificator must be above 0");
      for (size_t ai = 0; ai < w.arenas.size(); ++ai) {
        const ArenaData& a = w.arenas[ai];
        const std::string aw = at(ww + ".arenas", ai, a.id);
        // In unlockArenaId the value 0 stands for open from the start, so an arena with id 0 could
        // not be named as the one that opens another.
        if (a.id == 0) c.error(f, aw, "an arena id must not be 0");
        if (!seenArenas.insert(a.id).second) c.error(f, aw, "the arena id is used twice in the league");
        if (a.availableScenes.empty()) c.error(f, aw, "the arena names no scene");
        for (size_t s = 0; s < a.availableScenes.size(); ++s)
          if (a.availableScenes[s].empty()) c.error(f, at(aw + ".availableScenes", s), "the scene name is empty");
        if (a.unlockArenaId != 0 && !arenaIds.count(a.unlockArenaId))
          c.error(f, aw, "unlockArenaId " + num(a.unlockArenaId) + " is not an arena of the league");
        if (a.targetBotsNumber < 0) c.error(f, aw, "targetBotsNumber must not be negative");
        if (a.healDropChance < 0 || a.healDropChance > 1) c.error(f, aw, "healDropChance must be within 0..1");
      }
    }
  }
  // Both reward tracks are compared with this one total over all leagues, so adding or removing an
  // arena means changing both lists. With 40 arenas, 39 free rewards are reported, and so are 41.
  const int arenas = c.gameData.Worlds.TotalArenasNumber();
  const TrophyRoadData& road = c.gameData.TrophyRoad;
  if (static_cast<int>(road.freeRewards.size()) != arenas)
    c.error(f, "TrophyRoad.freeRewards",
            "has " + num(static_cast<int>(road.freeRewards.size())) + " rewards for " + num(arenas) + " arenas");
  if (static_cast<int>(road.vipRewards.size()) != arenas)
    c.error(f, "TrophyRoad.vipRewards",
            "has " + num(static_cast<int>(road.vipRewards.size())) + " rewards for " + num(arenas) + " arenas");
  checkRewards(c, f, "TrophyRoad.freeRewards", road.freeRewards);
  checkRewards(c, f, "TrophyRoad.vipRewards", road.vipRewards);
}

void checkEquipment(Check& c) {
  const char* f = kGameDataFile;
  const EquipmentSettings& e = c.gameData.Equip;
  if (e.maxEquipLevel < 0) c.error(f, "Equip.maxEquipLevel", "must not be negative");
  // The key is the id together with the type: a ring 1 and an armour 1 can exist side by side, but
  // two rings with id 1 are reported.
  std::set<std::pair<int, int>> keys;
  for (size_t i = 0; i < e.items.size(); ++i) {
    const EquipItemData& it = e.items[i];
    const std::string where = at("Equip.items", i, it.id);
    const int t = static_cast<int>(it.type);
    if (it.type != PlayerEquipmentItemType::r && it.type != PlayerEquipmentItemType::a)
      c.error(f, where, "type " + num(t) + " is neither a ring (1) nor an armour (2)");
    if (!keys.insert({it.id, t}).second) c.error(f, where, "the id is used twice for this type");
    checkQuality(c, f, where, it.quality);
    checkStats(c, f, where + ".bonusStats", it.bonusStats);
    if (it.weight < 0) c.error(f, where, "weight must not be negative");
    if (it.icon.empty()) c.error(f, where, "the item has no icon");
  }
  // The default armour stands outside the item list, so the loop above has not seen it, and its
  // type, quality and stats are tested separately.
  if (e.defaultArmor.type != PlayerEquipmentItemType::a)
    c.error(f, "Equip.defaultArmor", "the default armour must have type 2");
  checkQuality(c, f, "Equip.defaultArmor", e.defaultArmor.quality);
  checkStats(c, f, "Equip.defaultArmor.bonusStats", e.defaultArmor.bonusStats);
  if (!c.item(1, static_cast<int>(PlayerEquipmentItemType::a)))
    c.error(f, "Equip.items", "armour 1 is missing (the guided game's bots)");
  // This id points into another catalogue. The test is skipped when the weapons did not load,
  // since their list could then be empty or incomplete.
  if (c.hasWeapons && !c.weapon(e.defaultWeaponId))
    c.error(f, "Equip.defaultWeaponId", "weapon " + num(e.defaultWeaponId) + " does not exist");
}

// Whatever weapon and armour a player carries, the sums must keep a fighter alive and throwing:
// the smallest stats of any weapon plus the smallest of any armour must be above 0.
void checkLoadouts(Check& c) {
  // least reads its first element without a test and needs a list that is not empty. checkWeapons
  // has already reported a catalogue with no weapons.
  if (c.weapons.Weapons.empty()) return;
  // Starts with the default armour, which a player wears without owning any item. It also
  // guarantees that least has at least one armour to read.
  std::vector<const StatsContainer*> armours = {&c.gameData.Equip.defaultArmor.bonusStats};
  for (const EquipItemData& it : c.gameData.Equip.items)
    if (it.type == PlayerEquipmentItemType::a) armours.push_back(&it.bonusStats);
  // Finds the smallest value of one stat in a range of pointers: the first star reads the
  // iterator, the second the pointer. The stat is passed as a function, so one helper serves all
  // four stats whatever their number type.
  auto least = [](auto begin, auto end, auto stat) {
    auto best = stat(**begin);
    for (auto it = begin; it != end; ++it) best = std::min(best, stat(**it));
    return best;
  };
  std::vector<const StatsContainer*> weapons;
  for (const WeaponData& w : c.weapons.Weapons) weapons.push_back(&w.bonusStats);
  // In double, so that extreme catalogue values cannot overflow the sum.
  auto sum = [&](auto stat) {
    // Weapon and armour are chosen independently, so the smallest possible sum is the sum of the
    // two minima and there is no need to try every pair. With weapon damages 4 and 9 and armour
    // damages 0 and 3 the result is 4 + 0 = 4, which passes. If a weapon had 0 it would be 0,
    // which is reported.
    return static_cast<double>(least(weapons.begin(), weapons.end(), stat)) +
           static_cast<double>(least(armours.begin(), armours.end(), stat));
  };
  const char* where = "Equip";
  if (sum([](const StatsContainer& s) { return s.damage; }) <= 0)
    c.error(kGameDataFile, where, "some weapon and armour together give no damage");
  if (sum([](const StatsContainer& s) { return s.health; }) <= 0)
    c.error(kGameDataFile, where, "some weapon and armour together give no health");
  if (sum([](const StatsContainer& s) { return s.shotsPerSecond; }) <= 0)
    c.error(kGameDataFile, where, "some weapon and armour together give no throws per second");
  if (sum([](const StatsContainer& s) { return s.moveSpeed; }) <= 0)
    c.error(kGameDataFile, where, "some weapon and armour together give no run speed");
}

// Covers the records that come from the game data file itself. The levels, bot names and quests
// replaced by separate files have their own checks, run only when those files loaded.
void checkGameData(Check& c) {
  const char* f = kGameDataFile;
  checkSkins(c);
  checkEquipment(c);
  checkWorlds(c);
  if (c.gameData.DailyBonusRewards.empty()) c.error(f, "DailyBonusRewards", "there are no daily bonus rewards");
  checkRewards(c, f, "DailyBonusRewards", c.gameData.DailyBonusRewards);
  checkReward(c, f, "InstagramReward", c.gameData.InstagramReward);
  const CaseSettings& cs = c.gameData.CaseSettings;
  checkReward(c, f, "CaseSettings.advSoftReawrd", cs.advSoftReawrd);
  checkReward(c, f, "CaseSettings.advHardReward", cs.advHardReward);
  // The counts must be positive, while the periods below may be 0.
  if (cs.advSoftNumber <= 0 || cs.advHardNumber <= 0)
    c.error(f, "CaseSettings", "advSoftNumber and advHardNumber must be above 0");
  if (cs.advSoftPeriod < 0 || cs.advSoftBigPeriod < 0 || cs.advHardPeriod < 0 || cs.advHardBigPeriod < 0)
    c.error(f, "CaseSettings", "periods must not be negative");
  if (c.gameData.Gameplay.battleRoyaleModeUnlockLevel < 0)
    c.error(f, "Gameplay.battleRoyaleModeUnlockLevel", "must not be negative");
}

void checkChestTable(Check& c, const std::string& where, const ChestData& chest) {
  const char* f = kSettingsFile;
  if (chest.keyType != MoneyType::Key1 && chest.keyType != MoneyType::Key2)
    c.error(f, where, "keyType must be 3 (Key1) or 4 (Key2)");
  // Summed in 64 bits, so large chances in a long table cannot overflow an int.
  int64_t total = 0;
  for (size_t i = 0; i < chest.chances.size(); ++i) {
    checkQuality(c, f, at(where + ".chances", i), chest.chances[i].q);
    // A negative chance is reported but left out of the total, so it cannot cancel the valid ones.
    // With -5 and 30 there is one message and a total of 30; with -5 and 0 the total is 0 and the
    // table is reported as well.
    if (chest.chances[i].chance < 0)
      c.error(f, at(where + ".chances", i), "a chance must not be negative");
    else
      total += chest.chances[i].chance;
  }
  // Only a positive total is required, not a fixed one: 70, 25 and 5 pass, and so do 7 and 3.
  if (total <= 0) c.error(f, where, "the drop table has no positive chance");
}

void checkChests(Check& c) {
  const char* f = kSettingsFile;
  const ChestsData& ch = c.settings.Chests;
  checkChestTable(c, "Chests.chest2ForFirstGames", ch.chest2ForFirstGames);
  for (size_t i = 0; i < ch.chests.size(); ++i) checkChestTable(c, at("Chests.chests", i), ch.chests[i]);
  for (size_t i = 0; i < ch.chestsPreviews.size(); ++i)
    checkChestTable(c, at("Chests.chestsPreviews", i), ch.chestsPreviews[i]);
  // Every kind of key needs a real drop table and a preview table. They are separate lists, so
  // having one does not show that the other is there.
  for (MoneyType key : {MoneyType::Key1, MoneyType::Key2}) {
    const std::string name = key == MoneyType::Key1 ? "Key1" : "Key2";
    if (std::none_of(ch.chests.begin(), ch.chests.end(), [key](const ChestData& d) { return d.keyType == key; }))
      c.error(f, "Chests.chests", "no drop table for " + name + " chests");
    if (std::none_of(ch.chestsPreviews.begin(), ch.chestsPreviews.end(),
                     [key](const ChestData& d) { return d.keyType == key; }))
      c.error(f, "Chests.chestsPreviews", "no preview table for " + name + " chests");
  }
  // More than three entries are accepted, and the loop below tests those as well.
  if (ch.FirstRewardsForChest1.size() < 3)
    c.error(
        f, "Chests.FirstRewardsForChest1",
        "holds " + num(static_cast<int>(ch.FirstRewardsForChest1.size())) + " items; the first three chests need 3");
  for (size_t i = 0; i < ch.FirstRewardsForChest1.size(); ++i) {
    const ChestFirstItem& it = ch.FirstRewardsForChest1[i];
    const std::string where = at("Chests.FirstRewardsForChest1", i);
    // The item's type decides which catalogue its id is looked up in: weapons have a file of their
    // own, while rings and armours are in the game data. Each lookup waits for its own file, but
    // an unknown type is reported whatever loaded.
    if (it.t == static_cast<int>(PlayerEquipmentItemType::w)) {
      if (c.hasWeapons && !c.weapon(it.c)) c.error(f, where, "weapon " + num(it.c) + " does not exist");
    } else if (it.t == static_cast<int>(PlayerEquipmentItemType::r) ||
               it.t == static_cast<int>(PlayerEquipmentItemType::a)) {
      if (c.hasGameData && !c.item(it.c, it.t))
        c.error(f, where, "equipment item " + num(it.c) + " of type " + num(it.t) + " does not exist");
    } else {
      c.error(f, where, "item type " + num(it.t) + " is outside 0..2");
    }
  }
  checkReward(c, f, "Chests.simpleQuestReward", ch.simpleQuestReward);
  checkReward(c, f, "Chests.lastQuestReward", ch.lastQuestReward);
}

void checkSettings(Check& c) {
  const char* f = kSettingsFile;
  const GameSettings& s = c.settings;
  const TemplateSettings& t = s.Templates;
  // Lists of names that need at least one entry and no blank one. A new list of this sort needs
  // only another pair here; the pairs hold pointers into the settings, so no list is copied.
  for (const auto& [name, list] :
       {std::pair{"Templates.weaponLevelEffects", &t.weaponLevelEffects},
        std::pair{"Templates.punchEffects", &t.punchEffects}, std::pair{"Templates.explosions", &t.explosions},
        std::pair{"Templates.pointTemplates", &t.pointTemplates}, std::pair{"Audio.HitSounds", &s.Audio.HitSounds},
        std::pair{"Audio.Punches", &s.Audio.Punches}}) {
    if (list->empty()) c.error(f, name, "the list is empty");
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].empty()) c.error(f, at(name, i), "the name is empty");
  }
  for (const auto& [name, value] :
       {std::pair{"Templates.PlayerTemplate", &t.PlayerTemplate}, std::pair{"Templates.BotTemplate", &t.BotTemplate},
        std::pair{"Templates.healthItem", &t.healthItem}, std::pair{"Templates.gemPickUpFX", &t.gemPickUpFX},
        std::pair{"Templates.rotatingWeapon", &t.rotatingWeapon}})
    if (value->empty()) c.error(f, name, "no template is named");

  if (s.Bots.BotsNumber < 0 || s.Bots.BotsNumberTutorial < 0 || s.Bots.BotsNumberBattleRoyale < 0)
    c.error(f, "Bots", "bot numbers must not be negative");

  // Kill-streak banners show every effect that has a key.
  std::set<int> colored;
  for (size_t i = 0; i < s.KillEffects.colors.size(); ++i) {
    const int type = static_cast<int>(s.KillEffects.colors[i].type);
    if (type < 0 || type >= EffectTypeCount)
      c.error(f, at("KillEffects.colors", i), "effect type " + num(type) + " is outside 0..5");
    // A type outside the range goes into the set too, so if it is used twice it gives both
    // messages. The loop below needs only the named types and is not affected by such extras.
    if (!colored.insert(type).second)
      c.error(f, at("KillEffects.colors", i), "effect type " + num(type) + " has two colours");
  }
  for (EffectType e : {EffectType::DoubleKill, EffectType::TripleKill, EffectType::Butcher, EffectType::Bullseye,
                       EffectType::MegaKill})
    if (!colored.count(static_cast<int>(e)))
      c.error(f, "KillEffects.colors", "effect type " + num(static_cast<int>(e)) + " has no colour");

  // Icons.
  std::set<int> questIconTypes;
  for (size_t i = 0; i < s.Icons.QuestIcons.size(); ++i)
    if (!questIconTypes.insert(static_cast<int>(s.Icons.QuestIcons[i].type)).second)
      c.error(f, at("Icons.QuestIcons", i),
              "quest type " + num(static_cast<int>(s.Icons.QuestIcons[i].type)) + " is listed twice");
  // Waits for the quests, since without them there is no list of types that need an icon. The
  // reverse is not tested: an icon whose type no quest uses is accepted.
  if (c.hasQuests)
    for (const DailyQuestData& q : c.gameData.DailyQuestsData.QuestsDaily)
      if (!questIconTypes.count(static_cast<int>(q.questType))) {
        c.error(f, "Icons.QuestIcons", "quest type " + num(static_cast<int>(q.questType)) + " has no icon");
        questIconTypes.insert(static_cast<int>(q.questType));  // once per type
      }
  if (c.hasGameData) {
    const size_t leagues = c.gameData.Worlds.leagues.size();
    // Spare sprites are allowed; only too few are reported. Adding a league therefore means adding
    // a background here as well.
    if (s.Icons.leaguesBg.size() < leagues)
      c.error(f, "Icons.leaguesBg",
              "has " + num(static_cast<int>(s.Icons.leaguesBg.size())) + " sprites for " +
                  num(static_cast<int>(leagues)) + " leagues");
    // World ids repeat between leagues, and the set reduces them to distinct ones. If world 2 is
    // in three leagues and has no icon, there is one message instead of three.
    std::set<int> worldIds;
    for (const LeagueData& league : c.gameData.Worlds.leagues)
      for (const WorldData& w : league.worlds) worldIds.insert(w.id);
    for (int id : worldIds)
      if (s.Icons.GetWorldIcon(id).empty()) c.error(f, "Icons.WorldsIcons", "world " + num(id) + " has no icon");
  }

  // Offers.
  std::set<int> offerIds;
  for (size_t i = 0; i < s.Offers.all.size(); ++i) {
    const OfferData& o = s.Offers.all[i];
    const std::string where = at("Offers.all", i, o.id);
    if (!offerIds.insert(o.id).second) c.error(f, where, "the id is used twice");
    // An offer runs for this many seconds, so 0 or less would leave it no time at all.
    if (o.secondsTimer <= 0) c.error(f, where, "secondsTimer must be above 0");
    if (o.rewards.empty()) c.error(f, where, "the offer holds no reward");
    checkRewards(c, f, where + ".rewards", o.rewards);
  }

  checkChests(c);

  // The shop's packs: what each list sells, for what, under ids of its own.
  const struct {
    const char* list;
    // A reference to the list inside the settings, not a copy; it holds because the settings
    // outlive this function.
    const std::vector<ShopPack>& packs;
    RewardType sells;
    bool crystalPrice;  // crystal packs are the store's: their price is not the game's
  } shopLists[] = {{"Shop.hardPacks", s.Shop.hardPacks, RewardType::MoneyHard, false},
                   {"Shop.softPacks", s.Shop.softPacks, RewardType::MoneySoft, true},
                   {"Shop.energyPacks", s.Shop.energyPacks, RewardType::Energy, true}};
  for (const auto& list : shopLists) {
    // A new set for each list, so a crystal pack and an energy pack may both have id 1, while two
    // energy packs may not.
    std::set<int> ids;
    for (size_t i = 0; i < list.packs.size(); ++i) {
      const ShopPack& pack = list.packs[i];
      const std::string where = at(list.list, i, pack.id);
      if (!ids.insert(pack.id).second) c.error(f, where, "the id is used twice");
      if (pack.id <= 0) c.error(f, where, "the id must be above 0");
      // Stricter than checkReward: the type must be the one currency that the list sells. An
      // energy pack that grants soft money is a valid reward in itself but is reported here.
      if (pack.reward.type != list.sells || pack.reward.number <= 0)
        c.error(f, where, "the pack must grant a positive amount of its list's currency");
      // Soft and energy packs must cost crystals, and at least one. checkPrice would accept a
      // price of 0 or one in another currency, so it is not enough here.
      if (list.crystalPrice && (pack.price.priceType != MoneyType::Hard || pack.price.priceValue <= 0))
        c.error(f, where, "the price must be a positive number of crystals");
    }
  }

  // Written as a negated comparison so that a NaN is caught as well: any comparison with NaN is
  // false, and a plain test for 0 or less would let it pass.
  if (!(s.Network.cloudSaveTimeoutSeconds > 0.0f))
    c.error(f, "Network.cloudSaveTimeoutSeconds",
            "must be above 0 (a cloud save that never answers would hold every save)");

  // With energy switched off these values may stay at 0, and the ad reward is not looked at.
  // Switching it on makes the whole group required.
  if (s.Energy.EnableEnergy) {
    if (s.Energy.maxEnergy <= 0 || s.Energy.restorePeriodSec <= 0 || s.Energy.restoreEnergyByPeriod <= 0)
      c.error(f, "Energy", "maxEnergy, restorePeriodSec and restoreEnergyByPeriod must be above 0");
    checkReward(c, f, "Energy.AdsReward", s.Energy.AdsReward);
  }
  const MinerData& m = s.Miner;
  if (m.totalMinerCrystals <= 0 || m.minerDurationSec <= 0 || m.maxMinerChest <= 0 || m.restorePeriodSec <= 0)
    c.error(f, "Miner", "totalMinerCrystals, minerDurationSec, maxMinerChest and restorePeriodSec must be above 0");
}

// ---------------------------------------------------------------- bots

// The best quality a bot of `skill` wears in each of the slots armour, weapon, skin, ring,
// ring (−1: empty), by the loadout walk: passes of five slots, quality and level passes in turn,
// 20 points a step.
std::array<int, 5> loadoutQualities(int skill) {
  // The starting points: skill -1 has 60, which is three steps, skill 0 has 180, skill 1 has 300
  // and skill 2 has 420. They are all multiples of 20, so the walk ends at exactly 0.
  int budget = skill < 0 ? 60 : 180 + 120 * skill;
  std::array<int, 5> quality = {-1, -1, -1, -1, -1};
  // Skill 2 pays for 21 steps: quality, level, quality and level passes use 20 of them, and the
  // last one starts a third quality pass. The armour ends at 2 and the other four slots at 1. The
  // order of the slots matters, because a pass that runs out of points favours the earlier ones.
  for (bool qualityPass = true; budget >= 20; qualityPass = !qualityPass)
    for (int& q : quality) {
      if (budget < 20) break;
      // The first quality step lifts an empty slot from -1 to 0. At skill 6 there are nine full
      // passes, five of them for quality, which brings every slot to 4. Higher skills stay there
      // because of the cap.
      if (qualityPass) q = std::min(q + 1, QualityCount - 1);
      // Paid in level passes too, and also when the quality is already at the cap. This is what
      // guarantees that the loop ends.
      budget -= 20;
    }
  return quality;
}

void checkArenaBots(Check& c) {
  const char* f = kSettingsFile;
  const ArenaBotSettings& ab = c.settings.ArenaBots;
  int maxSkill = 0;  // IO and Battle Royale bots play at skill 0
  // Goes through every bot entry, including leagues and worlds that the game data does not have,
  // and finds the highest skill on the way. The check of drawable items at the end needs that
  // number.
  for (size_t l = 0; l < ab.leagues.size(); ++l) {
    const LeagueBotSettings& lb = ab.leagues[l];
    // Puts the five separately named lists in order, so that position w belongs to world w + 1.
    // The same order is used further down, where a world id picks the list.
    const std::array<const std::vector<ArenaBot>*, 5> worlds = {&lb.World1Bots, &lb.World2Bots, &lb.World3Bots,
                                                                &lb.World4Bots, &lb.World5Bots};
    for (size_t w = 0; w < worlds.size(); ++w)
      for (size_t i = 0; i < worlds[w]->size(); ++i) {
        const ArenaBot& bot = (*worlds[w])[i];
        const std::string where = at(at("ArenaBots.leagues", l) + ".World" + std::to_string(w + 1) + "Bots", i);
        if (bot.skillMinLevel > bot.skillMaxLevel) c.error(f, where, "skillMinLevel is above skillMaxLevel");
        if (bot.skillMinLevel < kMinSkill || bot.skillMaxLevel > kMaxSkill)
          c.error(f, where, "the skill range must lie within -1..11");
        if (bot.startLevel < 0) c.error(f, where, "startLevel must not be negative");
        // Capped, so an entry with skill 50, already reported above, does not inflate the loadout
        // calculation. Lower skills need no look of their own: a smaller budget stops earlier on
        // the same walk and reaches no higher quality in any slot.
        maxSkill = std::max(maxSkill, std::min(bot.skillMaxLevel, kMaxSkill));
      }
  }
  if (c.hasGameData) {
    const auto& leagues = c.gameData.Worlds.leagues;
    if (ab.leagues.size() != leagues.size())
      c.error(f, "ArenaBots.leagues",
              "has " + num(static_cast<int>(ab.leagues.size())) + " entries for " +
                  num(static_cast<int>(leagues.size())) + " leagues");
    // Stops at the shorter of the two lists. The difference in length has been reported already,
    // and the leagues that both lists have are still compared.
    for (size_t l = 0; l < leagues.size() && l < ab.leagues.size(); ++l)
      for (const WorldData& w : leagues[l].worlds) {
        // Also keeps the index below within its bounds, as the id minus 1 is used to pick one of
        // five lists.
        if (w.id < 1 || w.id > 5) continue;  // reported with the worlds
        const LeagueBotSettings& lb = ab.leagues[l];
        const std::array<const std::vector<ArenaBot>*, 5> lists = {&lb.World1Bots, &lb.World2Bots, &lb.World3Bots,
                                                                   &lb.World4Bots, &lb.World5Bots};
        // Chosen by the world's id and not by its position in the league: world 3 uses World3Bots
        // even if it is listed first.
        const auto& bots = *lists[static_cast<size_t>(w.id - 1)];
        // The lists hold one bot entry per arena, so adding an arena to a world means adding an
        // entry to that world's list in each league concerned.
        if (bots.size() != w.arenas.size())
          c.error(f, at("ArenaBots.leagues", l) + ".World" + num(w.id) + "Bots",
                  "has " + num(static_cast<int>(bots.size())) + " entries for " +
                      num(static_cast<int>(w.arenas.size())) + " arenas");
      }
  }

  // Every quality a loadout can reach must have something to draw.
  const std::array<int, 5> reach = loadoutQualities(maxSkill);
  // The end of each message below. It names the highest skill in use, so a reader can see that
  // either a new item or a lower skill range would settle it.
  const std::string why = " that bots of skill " + num(maxSkill) + " draw";
  if (c.hasGameData) {
    for (int q = 1; q <= reach[0]; ++q)  // q1 armour is the default armour
      if (std::none_of(c.gameData.Equip.items.begin(), c.gameData.Equip.items.end(), [q](const EquipItemData& it) {
            return it.type == PlayerEquipmentItemType::a && static_cast<int>(it.quality) == q;
          }))
        c.error(kGameDataFile, "Equip.items", "no armour of quality " + num(q) + why);
    // Both ring slots draw from the same rings, so the better of the two sets the limit. Every
    // quality from 0 up to it is needed, since bots with less budget stop at the lower ones.
    for (int q = 0; q <= std::max(reach[3], reach[4]); ++q)
      if (std::none_of(c.gameData.Equip.items.begin(), c.gameData.Equip.items.end(), [q](const EquipItemData& it) {
            return it.type == PlayerEquipmentItemType::r && static_cast<int>(it.quality) == q;
          }))
        c.error(kGameDataFile, "Equip.items", "no ring of quality " + num(q) + why);
    for (int q = 0; q <= reach[2]; ++q)
      if (std::none_of(c.gameData.Skins.begin(), c.gameData.Skins.end(),
                       [q](const SkinData& s) { return static_cast<int>(s.quality) == q; }))
        c.error(kGameDataFile, "Skins", "no skin of quality " + num(q) + why);
  }
  // Kept apart from the block above because weapons load from another file. If the highest skill
  // is 2, this slot reaches quality 1, so weapons of quality 0 and 1 must both exist.
  if (c.hasWeapons)
    for (int q = 0; q <= reach[1]; ++q)
      if (std::none_of(c.weapons.Weapons.begin(), c.weapons.Weapons.end(),
                       [q](const WeaponData& w) { return static_cast<int>(w.quality) == q; }))
        c.error(kWeaponsFile, "Weapons", "no weapon of quality " + num(q) + why);
}

// Loads one file; a file that does not load is reported by the loader's own messages, and the
// warnings the game would log while loading it (a key twice in one object) are reported too.
template <class Record>
bool load(Check& c, const char* asset, Record& out) {
  // The loader's errors and the captured log are collected separately and added in that order. The
  // capture lives only until this function returns, so each load sees just its own entries.
  CatalogueErrors errors;
  engine::LogCapture log;
  const bool ok = LoadCatalogueAsset(asset, out, errors);
  c.messages.insert(c.messages.end(), errors.begin(), errors.end());
  // Warnings do not change the result: a file with a repeated key is reported but still counts as
  // loaded, and its content checks run.
  for (const engine::LogEntry& e : log.entries())
    if (e.level != engine::LogLevel::Info) c.messages.push_back(e.text);
  return ok;
}

// The text table the start-up reads: the game starts without it, but every screen would show
// bare keys, so a package must hold one that is text and covers every offered language.
void checkLocalization(Check& c) {
  const char* f = kLocalizationFile;
  const std::optional<std::string> text = engine::Resources::LoadText("Localizations/localization");
  // A missing table and an empty one are different cases. Only the first ends here; an empty text
  // goes on to TableProblems.
  if (!text) {
    c.error(f, "", "the file is missing or cannot be read");
    return;
  }
  const Localization table;
  for (const std::string& problem : table.TableProblems(*text, /*everyLanguage=*/true)) c.error(f, "", problem);
}

// Loads into a fresh record and then moves it over the old one, even when loading failed. Values
// from the game data file therefore cannot remain in a part and pass for those of its own file.
template <class Record>
bool loadPart(Check& c, const char* asset, Record& out) {
  Record part;
  const bool ok = load(c, asset, part);
  out = std::move(part);
  return ok;
}

}  // namespace

// Loads the catalogues below assetsDir, runs the checks whose files loaded, and returns the
// messages; an empty list means that nothing was found. The assets directory is shared by all
// users of Resources, so it is switched only while loading and then put back. Other code must not
// load assets during that time.
std::vector<std::string> CheckCatalogues(const std::string& assetsDir) {
  const std::string previousDir = engine::Resources::assetsDir();
  engine::Resources::setAssetsDir(assetsDir);

  Check c;
  c.hasGameData = load(c, "Data/GameData", c.gameData);
  c.hasWeapons = load(c, "Data/WeaponsData", c.weapons);
  c.hasSettings = load(c, "Data/GameSettings", c.settings);
  // Loading is the whole check for this one: problems the loader finds are reported, and no flag
  // is kept because no later check depends on it.
  load(c, "Data/EquipmentData", c.equipment);
  c.hasPerks = load(c, "Data/PerksData", c.perks);
  // The parts replace the game data's records whole, as they do at start-up.
  c.hasLevels = loadPart(c, "Data/Levels", c.gameData.Levels);
  // These parts are stored inside gameData, so they have to load after "Data/GameData"; in the
  // opposite order its load could write over them.
  c.hasNames = loadPart(c, "Data/BotNames", c.gameData.BotNames);
  c.hasQuests = loadPart(c, "Data/DailyQuestsData", c.gameData.DailyQuestsData);
  // Reads its text through Resources, so it belongs before the directory is put back. The checks
  // further down work on records already in memory.
  checkLocalization(c);
  engine::Resources::setAssetsDir(previousDir);

  // Each check runs only if its own file loaded, because a record from a failed load may be partly
  // filled and would give misleading messages. The load problem itself is already in the list.
  if (c.hasWeapons) checkWeapons(c);
  if (c.hasPerks) checkPerks(c);
  if (c.hasLevels) checkLevels(c);
  if (c.hasNames) checkBotNames(c);
  if (c.hasQuests) checkQuests(c);
  if (c.hasGameData) checkGameData(c);
  // Needs both files, as it adds weapon stats to armour stats. It comes after checkWeapons and
  // checkGameData, which report the single faulty values that can lead to a bad sum.
  if (c.hasGameData && c.hasWeapons) checkLoadouts(c);
  // Both functions read the settings, and they test the other flags themselves before comparing
  // with quests, worlds or weapons. A broken game data file thus hides only the comparisons that
  // need it.
  if (c.hasSettings) {
    checkSettings(c);
    checkArenaBots(c);
  }
  return c.messages;
}

}  // namespace volley
