// BalanceReport: the new player's road of matches, the figures read from it, and the targets.
//
//   arguments          ParseBalanceReportArgs
//   the figures        ComputeBalance, BalanceFiguresToText
//   the played run     the next match a new player picks, the forge a profile allows, the catalogue's
//                      currency sources and sinks, RunBalanceReport
#include "app/BalanceReport.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/Simulation.h"
#include "catalogues/ArenaData.h"
#include "catalogues/ChestsData.h"
#include "catalogues/EquipUpgradeData.h"
#include "catalogues/EquipmentSettings.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/OffersData.h"
#include "catalogues/SkinData.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WeaponsData.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "profile/EquipForge.h"
#include "profile/PlayerBalanceNew.h"
#include "profile/PlayerData.h"
#include "profile/PlayerEquipment.h"
#include "profile/PlayerEquipmentItem.h"

namespace volley::app {

namespace {

// The longest a single match may run before the player gives up (an IO match the autopilot
// never loses would otherwise last for ever).
constexpr double MatchSecondsLimit = 900.0;
constexpr int MaxMatches = 2000;
// Must stay in ascending order: the loop that prints them stops at the first one beyond the
// matches played.
constexpr int Checkpoints[] = {10, 50, 200};

// The arguments are doubles, so patterns must use floating-point conversions, and counts are
// printed with %.0f. Arguments the pattern does not use are ignored, and text past 159 characters
// is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// Running count, sum and range. The first value sets both lo and hi, so their initial zeros never
// enter the range: adding 40 and then 60 gives 40 to 60 with a mean of 50. An empty spread has
// mean 0, which is why callers look at n before they trust the mean.
struct Spread {
  int n = 0;
  double sum = 0, lo = 0, hi = 0;
  void add(double v) {
    lo = n ? std::min(lo, v) : v;
    hi = n ? std::max(hi, v) : v;
    sum += v;
    ++n;
  }
  double mean() const { return n ? sum / n : 0; }
};

// The guided match gets a length bucket of its own, so it does not shift the average of the mode
// it was played in.
std::string modeOf(const BalanceSample& s) { return s.guided ? "guided" : s.report.mode; }

}  // namespace

// Reads the arguments left to right and stops at the first error. No arguments leave the default
// options, and a repeated --matches overrides the earlier one.
BalanceReportParse ParseBalanceReportArgs(const std::vector<std::string>& args) {
  BalanceReportParse r;
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--matches") {
      if (i + 1 >= args.size()) {
        r.error = "--matches needs a count";
        break;
      }
      const std::string& v = args[++i];
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The pointer test makes the whole word count: "12x" parses as 12 but stops before the x and
      // is refused. An empty word or a number too large for int fails through ec.
      if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > MaxMatches)
        r.error = "--matches needs a whole number from 1 to " + std::to_string(MaxMatches) + ", not '" + v + "'";
      else
        r.options.matches = n;
    } else {
      r.error = "balance-report: unknown argument '" + a + "'";
    }
  }
  return r;
}

// Walks the samples once in the order they were played, then writes the text lines, then judges
// the targets. The order matters: earnings are differences between one profile and the one before,
// and the "first" figures are positions in the list.
BalanceFigures ComputeBalance(const std::vector<BalanceSample>& samples, std::vector<CurrencyFlow> flows,
                              int trophySteps) {
  BalanceFigures f;
  f.matches = static_cast<int>(samples.size());
  std::map<std::string, Spread> lengths;
  Spread equalHits, ioLife;  // ioLife: one entry per IO match
  double ioSeconds = 0;
  int ioDeaths = 0;
  int64_t hits[2] = {0, 0}, kills[2] = {0, 0};  // IO, Battle Royale
  int brRingHalf = 0, brMatches = 0, arenaWins = 0, arenaMatches = 0;
  std::map<int, int> brPlaces;
  Spread brWon;  // Battle Royales played to their last fighter
  int64_t soft = 0, hard = 0, key1 = 0, key2 = 0, softEarned = 0, hardEarned = 0, key1Earned = 0, key2Earned = 0;
  double seconds = 0;
  int firstChest = 0, firstUpgrade = 0;
  int64_t firstUpgradePrice = 0;
  bool firstUpgradeLevels = false;
  int64_t cheapestSeen = 0;
  for (size_t k = 0; k < samples.size(); ++k) {
    const BalanceSample& s = samples[k];
    const MatchReport& r = s.report;
    const std::string mode = modeOf(s);
    lengths[mode].add(r.gameSeconds);
    seconds += r.gameSeconds;
    // Equal fighters: the player as it enters a match fresh (IO, Battle Royale, the first arena of
    // a world run), before levels and perks of a run change it.
    const bool fresh = r.mode == "io" || r.mode == "battleroyale" ||
                       (r.mode == "arena" && r.map.size() > 7 && r.map.compare(r.map.size() - 7, 7, "_Arena0") == 0);
    // One entry per match, rounded up because a part of a hit still takes a whole throw: 100
    // health against 30 damage is 3.33, so 4 hits. Zero health or damage is skipped, which also
    // keeps the division valid.
    if (!s.guided && fresh && r.playerMaxHealth > 0 && r.playerHitDamage > 0)
      equalHits.add(std::ceil(static_cast<double>(r.playerMaxHealth) / static_cast<double>(r.playerHitDamage)));
    if (!s.guided && (r.mode == "io" || r.mode == "battleroyale")) {
      const int m = r.mode == "io" ? 0 : 1;
      // Sums over every fighter in the report, not just the player, so the ratio describes the
      // whole match.
      for (const FighterReport& fr : r.fighters) {
        hits[m] += fr.hits;
        kills[m] += fr.kills;
      }
    }
    if (!s.guided && r.mode == "io") {
      // Time on its feet: the offers and videos between a fall and a second life are no life.
      const double alive = r.playerAliveSeconds > 0 ? r.playerAliveSeconds : r.gameSeconds;
      ioSeconds += alive;
      // Every fall counts, also those no killer was credited with (a trap).
      const int falls = std::max({1, r.playerDeaths, r.playerFalls});
      ioDeaths += falls;
      // This spread weighs each match equally, while the target further down divides total time by
      // total falls. With 300 s and 1 fall, then 60 s and 3 falls, the spread's mean is (300 + 20)
      // / 2 = 160 s, but the target sees 360 / 4 = 90 s.
      ioLife.add(alive / falls);
    }
    if (r.mode == "battleroyale") {
      ++brMatches;
      // A negative share does not count as a shrunken ring, though the match still counts among
      // the Battle Royales played.
      if (r.ringRadiusShare >= 0 && r.ringRadiusShare <= 0.5) ++brRingHalf;
      ++brPlaces[r.playerPlace];
      if (r.playerPlace == 1) brWon.add(r.gameSeconds);
    }
    if (!s.guided && r.mode == "arena") {
      ++arenaMatches;
      if (r.playerPlace == 1) ++arenaWins;
    }
    if (r.hasProfile) {
      const ProfileFigures& p = r.profile;
      // Only rises between successive profiles count as earnings, and the first profile is
      // compared with zero. Balances of 100, 250, 180 and 200 add 100, 150, 0 and 20, so 270.
      softEarned += std::max<int64_t>(0, p.soft - soft);
      hardEarned += std::max<int64_t>(0, p.hard - hard);
      key1Earned += std::max<int64_t>(0, p.key1 - key1);
      key2Earned += std::max<int64_t>(0, p.key2 - key2);
      soft = p.soft;
      hard = p.hard;
      key1 = p.key1;
      key2 = p.key2;
      // Match numbers are stored from 1, which leaves 0 to mean "not yet" here and for the first
      // upgrade.
      if (!firstChest && (p.key1 > 0 || p.key2 > 0)) firstChest = static_cast<int>(k) + 1;
      // Keeps the latest price above zero, for the line printed when no upgrade ever became
      // affordable.
      if (s.cheapestUpgrade > 0) cheapestSeen = s.cheapestUpgrade;
      if (!firstUpgrade && s.cheapestUpgrade > 0 && p.soft >= s.cheapestUpgrade) {
        firstUpgrade = static_cast<int>(k) + 1;
        firstUpgradePrice = s.cheapestUpgrade;
        firstUpgradeLevels = s.upgradeRaisesLevel;
      }
    }
  }
  f.gameHours = seconds / 3600.0;
  // Floors for the divisors, so a run without matches reports zero rates instead of dividing by
  // zero.
  const double n = std::max(1, f.matches);
  const double hours = std::max(f.gameHours, 1e-9);

  f.lines.push_back(format("Matches played: %.0f, %.2f h of play", f.matches, f.gameHours));
  f.lines.push_back(format("Hits per kill for equal fighters (health / damage at spawn): %.2f", equalHits.mean()));
  // A mode without kills gets no line, since the ratio would have no divisor.
  for (int m = 0; m < 2; ++m)
    if (kills[m] > 0)
      f.lines.push_back(format(m == 0 ? "Hits landed per kill in IO matches: %.2f (%.0f kills)"
                                      : "Hits landed per kill in Battle Royale matches: %.2f (%.0f kills)",
                               static_cast<double>(hits[m]) / static_cast<double>(kills[m]),
                               static_cast<double>(kills[m])));
  // Must run before the lookups by mode name among the targets: operator[] on the map adds an
  // empty entry for a mode that was not played, and this loop would print it as a length of 0 s.
  for (const auto& [mode, spread] : lengths)
    f.lines.push_back("Match length, " + mode + ": " +
                      format("%.0f s on average (%.0f to %.0f s)", spread.mean(), spread.lo, spread.hi) + ", " +
                      std::to_string(spread.n) + " match(es)");
  if (ioLife.n > 0)
    f.lines.push_back(format("IO: the player's life between falls, by match: %.0f s on average (%.0f to %.0f s)",
                             ioLife.mean(), ioLife.lo, ioLife.hi));
  if (brMatches > 0) {
    f.lines.push_back(format("Battle Royale: the ring at half its radius or less at the end in %.0f of %.0f matches",
                             brRingHalf, brMatches));
    if (brWon.n > 0)
      f.lines.push_back(
          format("Battle Royale to its last fighter (the matches the player won): %.0f s on average "
                 "(%.0f to %.0f s)",
                 brWon.mean(), brWon.lo, brWon.hi));
    std::string places = "Battle Royale places:";
    for (const auto& [place, count] : brPlaces) places += " #" + std::to_string(place) + "×" + std::to_string(count);
    f.lines.push_back(places);
  }
  if (arenaMatches > 0) f.lines.push_back(format("Arenas won: %.0f of %.0f", arenaWins, arenaMatches));
  f.lines.push_back(format("Soft currency: %.1f a match, %.0f an hour of play", static_cast<double>(softEarned) / n,
                           static_cast<double>(softEarned) / hours));
  f.lines.push_back(format("Hard currency: %.2f a match, %.1f an hour of play", static_cast<double>(hardEarned) / n,
                           static_cast<double>(hardEarned) / hours));
  f.lines.push_back(format("Keys: %.0f of the first kind and %.0f of the second over the run",
                           static_cast<double>(key1Earned), static_cast<double>(key2Earned)));
  // A run of 60 matches prints the checkpoints 10 and 50. Checkpoint c is sample c - 1, and level
  // and league are stored from 0 but shown from 1.
  for (int c : Checkpoints) {
    if (c > f.matches) break;
    const ProfileFigures& p = samples[static_cast<size_t>(c - 1)].report.profile;
    f.lines.push_back("After " + std::to_string(c) + " matches: level " + std::to_string(p.level + 1) +
                      ", trophy road " + std::to_string(p.arenasCompleted) + " step(s) of league " +
                      std::to_string(p.league + 1) + " (" + std::to_string(trophySteps) + " in all), soft " +
                      std::to_string(p.soft));
  }
  f.lines.push_back(firstChest ? "First chest: a key after match " + std::to_string(firstChest)
                               : std::string("First chest: no key in the run"));
  f.lines.push_back(firstUpgrade ? "First upgrade affordable after match " + std::to_string(firstUpgrade) + " (" +
                                       std::to_string(firstUpgradePrice) + " soft, " +
                                       (firstUpgradeLevels ? "a level up" : "points only") + ")"
                                 : "First upgrade: not affordable in the run (cheapest " +
                                       std::to_string(cheapestSeen) + " soft)");

  // Collects a verdict that the caller has already worked out. The conditions on match figures
  // also ask for at least one sample, so a figure with no data behind it is reported as off rather
  // than passing by accident.
  auto target = [&](std::string name, std::string figure, bool ok) {
    f.targets.push_back({std::move(name), std::move(figure), ok});
  };
  target("2-5 hits per kill for equal fighters", format("%.2f", equalHits.mean()),
         equalHits.n > 0 && equalHits.mean() >= 2 && equalHits.mean() <= 5);
  const double life = ioDeaths ? ioSeconds / ioDeaths : 0;
  target("IO: the player lives 30-120 s between deaths", format("%.0f s", life),
         ioDeaths > 0 && life >= 30 && life <= 120);
  // A Battle Royale lasts until its last fighter; a player who falls earlier leaves it before it
  // ends, so the whole length shows in the matches the player won (all of them when none was won).
  const Spread& br = brWon.n > 0 ? brWon : lengths["battleroyale"];
  target("Battle Royale of 10 lasts 90-240 s", format("%.0f s", br.mean()),
         br.n > 0 && br.mean() >= 90 && br.mean() <= 240);
  // Doubling the count keeps the test in whole numbers: 3 of 5 matches passes (6 >= 5), and 2 of 5
  // does not (4 < 5).
  target("Battle Royale: the ring at half its radius before the end in at least half the matches",
         format("%.0f of %.0f", brRingHalf, brMatches), brMatches > 0 && 2 * brRingHalf >= brMatches);
  // Adding the "arena" entry here leaves the reference taken for Battle Royale valid, because
  // inserting into a std::map does not move its other elements.
  const Spread& arena = lengths["arena"];
  target("arenas last 40-150 s", format("%.0f s", arena.mean()),
         arena.n > 0 && arena.mean() >= 40 && arena.mean() <= 150);
  target("the first upgrade affordable within the first 5 matches",
         firstUpgrade ? "after match " + std::to_string(firstUpgrade) : std::string("never"),
         firstUpgrade > 0 && firstUpgrade <= 5);
  // The order here must match the index chosen by name in the loop. A name other than the first
  // three is treated as key2.
  const int64_t earned[] = {softEarned, hardEarned, key1Earned, key2Earned};
  for (CurrencyFlow& flow : flows) {
    const int index = flow.currency == "soft" ? 0 : flow.currency == "hard" ? 1 : flow.currency == "key1" ? 2 : 3;
    flow.earnedInRun = earned[index];
    std::string figure = std::to_string(flow.sources.size()) + " source(s), " + std::to_string(flow.sinks.size()) +
                         " sink(s), " + std::to_string(flow.earnedInRun) + " earned in the run";
    // Soft currency is what matches pay: a run that earns none is off whatever the catalogue says.
    const bool ok = !flow.sources.empty() && !flow.sinks.empty() && (index != 0 || flow.earnedInRun > 0);
    target(flow.currency + " currency can be both earned and spent", figure, ok);
  }
  // The flows are moved only after the loop has filled in their earnings, and nothing may read
  // them past this point.
  f.currencies = std::move(flows);
  return f;
}

std::string BalanceFiguresToText(const BalanceFigures& figures) {
  std::string out = "Balance report\n";
  for (const std::string& line : figures.lines) out += "  " + line + "\n";
  out += "Currencies\n";
  for (const CurrencyFlow& c : figures.currencies) {
    auto join = [](const std::vector<std::string>& v) {
      std::string s;
      for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
      return s.empty() ? std::string("none") : s;
    };
    out += "  " + c.currency + ": from " + join(c.sources) + "; spent on " + join(c.sinks) + "\n";
  }
  out += "Targets\n";
  int off = 0;
  for (const BalanceTarget& t : figures.targets) {
    // "ok " is padded to the width of "off" so that the target names line up.
    out += std::string("  ") + (t.ok ? "ok " : "off") + "  " + t.name + ": " + t.figure + "\n";
    if (!t.ok) ++off;
  }
  out += off ? std::to_string(off) + " target(s) off\n" : "Every target ok\n";
  return out;
}

namespace {

// Weapons are looked up in their own catalogue by code, and other items by code and type. A
// catalogue that is not loaded, or an item the equipment catalogue does not have, falls back to
// the lowest case, q1.
Quality qualityOf(const PlayerEquipmentItem& item) {
  if (item.t == PlayerEquipmentItemType::w)
    return Core::WeaponsData ? Core::WeaponsData->GetWeapon(item.c).quality : Quality::q1;
  const EquipItemData* data = Core::GameData ? Core::GameData->Equip.GetItem(item.c, item.t) : nullptr;
  return data ? data->quality : Quality::q1;
}

// The cheapest forge of one spare item into another of the same type, among the inventory and
// the items of the first chests the held keys of the first kind open; a forge that lifts the
// target a level wins over a cheaper one that does not.
std::pair<int64_t, bool> cheapestUpgrade() {
  // A price of 0 means there is nothing to forge, whether no inventory is loaded or no pair fits.
  // ComputeBalance relies on this and ignores prices that are not above zero.
  if (!Core::Player || !Core::Player->Equipment || !Core::Player->Equipment->itemsData) return {0, false};
  const PlayerEquipment& equipment = *Core::Player->Equipment;
  struct Item {
    PlayerEquipmentItemType t;
    Quality q;
    int32_t points;
    bool equipped;
  };
  std::vector<Item> items;
  for (const auto& data : *equipment.itemsData) {
    PlayerEquipmentItem item;  // stored as [i, c, t, p]
    item.i = data[0];
    item.c = data[1];
    item.t = static_cast<PlayerEquipmentItemType>(data[2]);
    item.p = data[3];
    const bool equipped =
        item.i == equipment.wep || item.i == equipment.arm || item.i == equipment.r1 || item.i == equipment.r2;
    items.push_back({item.t, qualityOf(item), item.p, equipped});
  }
  const int64_t keys = Core::Player->NewBalance().k1;
  if (Core::GameSettings) {
    const auto& first = Core::GameSettings->Chests.FirstRewardsForChest1;
    // Each held key stands for one entry of the list, taken in order: with 2 keys, entries 0 and 1
    // join the candidates. They come in unequipped and with no points.
    for (size_t k = 0; k < first.size() && static_cast<int64_t>(k) < keys; ++k) {
      PlayerEquipmentItem item;
      item.t = static_cast<PlayerEquipmentItemType>(first[k].t);
      item.c = first[k].c;
      items.push_back({item.t, qualityOf(item), 0, false});
    }
  }
  int64_t best = 0;
  bool bestLevels = false;
  for (const Item& target : items)
    for (const Item& material : items) {
      // Worn items may be improved but are never used up. Comparing addresses rules out only the
      // very same entry, so two identical spares can still be paired.
      if (&target == &material || material.equipped || material.t != target.t) continue;
      const int points = EquipUpgradeData::getPointFromDestroy(material.q, material.points);
      const int64_t price = static_cast<int64_t>(points) * EquipForge::PricePerPoint;
      // A forge counts as levelling when the target's level with the added points is higher than
      // the level its present points give.
      const bool levels = EquipUpgradeData::getLevelFromUpgradePoints(target.q, target.points + points) >
                          EquipUpgradeData::getLevelFromUpgradePoints(target.q, target.points);
      // Levelling is weighed first and price second. If a forge at 50 without a level is the best
      // so far, one at 80 with a level replaces it; after that, 60 without a level is passed over,
      // but 70 with a level wins.
      if (best == 0 || (levels && !bestLevels) || (levels == bestLevels && price < best)) {
        best = price;
        bestLevels = levels;
      }
    }
  return {best, bestLevels};
}

// The world a new player plays next: the first of the league whose first arena is open and whose
// arenas are not all complete; the last world once every one is.
const ArenaData* nextWorldRun() {
  if (!Core::GameData || !Core::Player) return nullptr;
  const LeagueData* league = Core::GameData->Worlds.getLeague(Core::Player->NewBalance().l);
  if (!league || league->worlds.empty()) return nullptr;
  for (const WorldData& w : league->worlds) {
    if (w.arenas.empty() || !Core::Player->IsArenaUnlocked(w.arenas.front().id)) continue;
    // Any incomplete arena selects the world, but the run still starts at the world's first arena,
    // even when that one is already complete.
    for (const ArenaData& a : w.arenas)
      if (!Core::Player->IsArenaComplete(a.id)) return &w.arenas.front();
  }
  // Reached when no open world has an arena left to complete. Searching from the back picks the
  // last open world, and null is returned if none is open.
  for (auto it = league->worlds.rbegin(); it != league->worlds.rend(); ++it)
    if (!it->arenas.empty() && Core::Player->IsArenaUnlocked(it->arenas.front().id)) return &it->arenas.front();
  return nullptr;
}

// Files a reward under the currency it pays. Rewards of other types or with no amount are dropped,
// and a place is listed once per currency however many of its rewards pay it: thirty soft rewards
// on the trophy road give a single "trophy road".
void addSource(std::vector<CurrencyFlow>& flows, const Reward& r, const std::string& place) {
  int index = -1;
  switch (r.type) {
    case RewardType::MoneySoft:
    case RewardType::MoneySoftByLevel:
      index = 0;
      break;
    case RewardType::MoneyHard:
      index = 1;
      break;
    case RewardType::Key1:
      index = 2;
      break;
    case RewardType::Key2:
      index = 3;
      break;
    default:
      return;
  }
  if (r.number <= 0) return;
  auto& sources = flows[static_cast<size_t>(index)].sources;
  if (std::find(sources.begin(), sources.end(), place) == sources.end()) sources.push_back(place);
}

// Where the shipped catalogues and rules let each currency in and out.
std::vector<CurrencyFlow> catalogueFlows() {
  // The positions 0 to 3 are used as fixed indices below and in addSource, so this order must not
  // change.
  std::vector<CurrencyFlow> flows = {
      {"soft", {}, {}, 0}, {"hard", {}, {}, 0}, {"key1", {}, {}, 0}, {"key2", {}, {}, 0}};
  // Without the catalogues the currencies come back with empty lists, and ComputeBalance then
  // marks each of their targets as off.
  if (!Core::GameData || !Core::GameSettings || !Core::WeaponsData) return flows;
  const GameData& data = *Core::GameData;
  if (data.GameReward.expToSoftFactor > 0) flows[0].sources.push_back("match rewards");
  // Every level-up pays a key: of the second kind at every fifth level, else of the first.
  flows[2].sources.push_back("level-ups");
  flows[3].sources.push_back("every fifth level-up");
  for (const Reward& r : data.TrophyRoad.freeRewards) addSource(flows, r, "trophy road");
  for (const Reward& r : data.TrophyRoad.vipRewards) addSource(flows, r, "trophy road (VIP)");
  for (const Reward& r : data.DailyBonusRewards) addSource(flows, r, "daily bonus");
  addSource(flows, data.CaseSettings.advSoftReawrd, "free soft button");
  addSource(flows, data.CaseSettings.advHardReward, "free hard button");
  addSource(flows, data.InstagramReward, "social page");
  for (const DailyQuestData& q : data.DailyQuestsData.QuestsDaily) addSource(flows, q.reward, "daily quests");
  addSource(flows, Core::GameSettings->Chests.simpleQuestReward, "quest chests");
  addSource(flows, Core::GameSettings->Chests.lastQuestReward, "quest chests");
  for (const OfferData& o : Core::GameSettings->Offers.all)
    for (const Reward& r : o.rewards) addSource(flows, r, "offers");
  if (Core::GameSettings->Miner.totalMinerCrystals > 0) flows[1].sources.push_back("miner");
  flows[1].sources.push_back("offer wall");

  flows[0].sinks.push_back("item upgrades");
  flows[1].sinks.push_back("second lives");
  // Only items with a soft price above zero count, so free ones do not pass for a way to spend.
  int softSkins = 0, softWeapons = 0;
  for (const SkinData& s : data.Skins)
    if (s.price.priceType == MoneyType::Soft && s.price.priceValue > 0) ++softSkins;
  for (const WeaponData& w : Core::WeaponsData->Weapons)
    if (w.price.priceType == MoneyType::Soft && w.price.priceValue > 0) ++softWeapons;
  if (softSkins) flows[0].sinks.push_back(std::to_string(softSkins) + " skins");
  if (softWeapons) flows[0].sinks.push_back(std::to_string(softWeapons) + " weapons");
  // Every skin also sells for hard currency by its quality.
  if (!data.Skins.empty()) flows[1].sinks.push_back("skins");
  for (const ChestData& c : Core::GameSettings->Chests.chests) {
    // Chests opened by the second kind of key go to key2, and chests of any other key type to
    // key1. The emptiness test lists "chests" once per key, however many chests there are.
    CurrencyFlow& flow = flows[c.keyType == MoneyType::Key2 ? 3 : 2];
    if (flow.sinks.empty()) flow.sinks.push_back("chests");
  }
  return flows;
}

}  // namespace

// Drives a simulation through two callbacks: onMatch records a sample after a match, and nextRun
// chooses the mode of the next run. Both capture the locals here by reference, so these must
// outlive the RunSimulation call. The figures are computed even when the simulation reports an
// error, from the samples gathered until then.
BalanceRun RunBalanceReport(const BalanceReportOptions& options, uint32_t seed, const std::string& dataDir) {
  BalanceRun run;
  SimulateOptions sim;
  sim.firstLaunch = true;
  sim.seconds = MatchSecondsLimit;
  sim.matches = MaxRuns;
  std::vector<CurrencyFlow> flows;
  int trophySteps = 0;
  sim.onMatch = [&](const MatchReport& report) {
    // Matches that arrive after the requested number are dropped, so a run that goes on past the
    // limit cannot push the sample count over it.
    if (static_cast<int>(run.samples.size()) >= options.matches) return;
    BalanceSample s;
    s.report = report;
    // Only the first sample can be guided, and only if its map name starts with "Level"; rfind
    // with position 0 is a prefix test.
    s.guided = run.samples.empty() && report.map.rfind("Level", 0) == 0;
    // Taken now, because the inventory and keys it reads are those of the profile at this point
    // and later matches change them.
    const auto [price, levels] = cheapestUpgrade();
    s.cheapestUpgrade = price;
    s.upgradeRaisesLevel = levels;
    run.samples.push_back(std::move(s));
  };
  sim.nextRun = [&](int index) {
    // The flows and the number of trophy steps are read on the first call, from inside the
    // simulation. The flow list is never empty afterwards, so this happens once.
    if (flows.empty()) {
      flows = catalogueFlows();
      if (Core::GameData) trophySteps = Core::GameData->Worlds.TotalArenasNumber();
    }
    if (static_cast<int>(run.samples.size()) >= options.matches || !Core::Player || !Core::GameData) return false;
    // Between world runs a new player tries the other modes as they open: IO every fourth run,
    // Battle Royale every fourth once the level allows it.
    const int level = Core::Player->NewBalance().lv;
    // Cleared first, so that an IO or Battle Royale run does not keep the arena of the run before.
    GameCore::CurrentArenaData = nullptr;
    // Runs 4 and 5 are arenas, run 6 is IO, and run 7 is Battle Royale or, below the unlock level,
    // another arena.
    if (index % 4 == 2) {
      GameCore::TargetGameMode = GameMode::IO;
    } else if (index % 4 == 3 && level >= Core::GameData->Gameplay.battleRoyaleModeUnlockLevel) {
      GameCore::TargetGameMode = GameMode::BattleRoyale;
    } else {
      GameCore::TargetGameMode = GameMode::Arena;
      GameCore::CurrentArenaData = nextWorldRun();
    }
    return true;
  };
  const SimulationResult result = RunSimulation(sim, seed, dataDir);
  run.error = result.error;
  // Covers a simulation that ended before nextRun was called; the currency targets still need
  // their four entries.
  if (flows.empty()) flows = catalogueFlows();
  run.figures = ComputeBalance(run.samples, flows, trophySteps);
  return run;
}

// Returns 2 for bad arguments, 1 when no folder could be made or the simulation stopped with an
// error, and 0 otherwise. Targets that are off do not change the exit code; they show only in the
// text.
int RunBalanceReportCommand(const std::vector<std::string>& args, uint32_t seed) {
  const BalanceReportParse parsed = ParseBalanceReportArgs(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s\n", parsed.error.c_str());
    return 2;
  }
  // A new player every time: the report never plays on a real profile.
  storage::TemporaryFolder folder("volley-balance");
  if (!folder.valid()) {
    std::fprintf(stderr, "volley: no temporary data folder could be made\n");
    return 1;
  }
  engine::Log::setPrintLevel(engine::LogLevel::Error);
  const auto wallStart = std::chrono::steady_clock::now();
  const BalanceRun run = RunBalanceReport(parsed.options, seed, folder.path());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Closed while the temporary folder still exists, since the folder object is destroyed when this
  // function returns.
  storage::PlayerPrefs::Close();
  std::string out = BalanceFiguresToText(run.figures);
  // Simulated time over wall time: 2 h of play computed in 60 s is 7200 / 60, so 120×.
  out += format("Played in %.1f s of wall time (%.0f× real time)\n", wall,
                wall > 0 ? run.figures.gameHours * 3600.0 / wall : 0.0);
  // Printed before the error is checked, so a run that stopped early still shows the figures it
  // reached.
  std::fputs(out.c_str(), stdout);
  if (!run.error.empty()) {
    std::fprintf(stderr, "volley: balance-report stopped: %s\n", run.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace volley::app
