// PlayerBalanceNew: the profile's balance record: currencies, level, skins, league, timers, stats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerTimers.h"
#include "profile/PlayerStatsLight.h"
#include "profile/QuestsProgress.h"

namespace volley {

// The short field names are the keys of every stored form (the local file, the cloud key
// "NewBalance"), written in this order. The readable properties are what the rest of the game
// uses; reading some of them creates what they read (noted). Setters record no change: the
// caller records it through PlayerData::CallOnChanged.
struct PlayerBalanceNew {
  int32_t cs = 0;                             // chosen skin id; 0 reads as 1 (CurrentSkin)
  int64_t v = 0;                              // change counter, +1 per recorded change
  std::optional<std::vector<int32_t>> ss;     // owned skin ids; none reads as [1] (Skins)
  std::optional<PlayerTimers> t;              // free buttons and daily bonus
  std::optional<PlayerStatsLight> s;          // statistics
  std::optional<::volley::QuestsProgress> q;  // daily quests
  int64_t sm = 0;                             // soft currency
  int64_t hm = 0;                             // hard currency
  int32_t na = 0;                             // 1: interstitials off for good
  int32_t c = 0;                              // 1: the second no-ads flag, same effect
  int32_t lv = 0;                             // level, counted from 0 (shown plus 1)
  int32_t e = 0;                              // experience towards the next level
  int32_t i = 0;                              // 1: the social-page reward was taken
  int64_t h = 0;                              // ticks the miner was started
  int64_t p = 0;                              // ticks the miner was last emptied
  int64_t o = 0;                              // what the miner has produced in total
  int32_t y = 0;                              // trophy road, free track progress
  int32_t x = 0;                              // trophy road, VIP track progress
  int32_t z = 0;                              // 1: the VIP track is open
  std::optional<std::string> vv;              // application version of the last start-up
  int32_t m = 0;                              // 1: the first-generation balance was migrated
  int64_t k1 = 0;                             // keys of the first kind
  int64_t k2 = 0;                             // keys of the second kind
  int32_t l = 0;                              // index of the league being played
  std::optional<std::vector<int32_t>> a;      // arenas completed in the current league
  int64_t ow = 0;                             // offer wall: the ledger position already paid
  int64_t of = 0;                             // offer wall: the credit below 1 carried, millionths
  int64_t en = 0;                             // energy held (EnergyManager keeps it in 0 … max)
  int64_t et = 0;                             // ticks (UTC) the energy refill counts from; 0: never
  // Store purchases already granted, by purchase id ("<product>:<serial>"): a purchase that
  // comes again (a double tap, a store that redelivers) grants nothing.
  std::optional<std::vector<std::string>> pu;

  // Reading while 0 stores and returns 1.
  int32_t CurrentSkin();
  void setCurrentSkin(int32_t id) { cs = id; }
  // Reading while none stores and returns [1].
  std::vector<int32_t>& Skins();
  void setSkins(std::vector<int32_t> ids) { ss = std::move(ids); }
  // Created empty on first read.
  PlayerTimers& Timers();
  PlayerStatsLight& Stats();
  ::volley::QuestsProgress& QuestsProgress();
  std::vector<int32_t>& completeAranas();
  // Created empty on first read.
  std::vector<std::string>& Purchases();

  int64_t SoftMoney() const { return sm; }
  void setSoftMoney(int64_t n) { sm = n; }
  int64_t HardMoney() const { return hm; }
  void setHardMoney(int64_t n) { hm = n; }
  bool NoAds() const { return na == 1; }
  void setNoAds(bool on) { na = on ? 1 : 0; }
  bool NoAds2() const { return c == 1; }
  void setNoAds2(bool on) { c = on ? 1 : 0; }
  int32_t Level() const { return lv; }
  void setLevel(int32_t n) { lv = n; }
  int32_t Exp() const { return e; }
  void setExp(int32_t n) { e = n; }
  bool Instagram() const { return i == 1; }
  void setInstagram(bool on) { i = on ? 1 : 0; }
  int64_t MinerStart() const { return h; }
  void setMinerStart(int64_t ticks) { h = ticks; }
  int64_t MinerLastClaim() const { return p; }
  void setMinerLastClaim(int64_t ticks) { p = ticks; }
  int64_t MinerTotalCollected() const { return o; }
  void setMinerTotalCollected(int64_t n) { o = n; }
  int32_t TrophyRoadLastFreeRewardTaken() const { return y; }
  void setTrophyRoadLastFreeRewardTaken(int32_t n) { y = n; }
  int32_t TrophyRoadLastVipRewardTaken() const { return x; }
  void setTrophyRoadLastVipRewardTaken(int32_t n) { x = n; }
  bool VipActive() const { return z == 1; }
  void setVipActive(bool on) { z = on ? 1 : 0; }
  int64_t Key1() const { return k1; }
  void setKey1(int64_t n) { k1 = n; }
  int64_t Key2() const { return k2; }
  void setKey2(int64_t n) { k2 = n; }
  int32_t currentLeague() const { return l; }
  void setCurrentLeague(int32_t index) { l = index; }
  // Energy is stored, so that the meter survives a restart; it only matters with EnableEnergy.
  int64_t Energy() const { return en; }
  void setEnergy(int64_t n) { en = n; }
  int64_t LastEnergyRestoreTime() const { return et; }
  void setLastEnergyRestoreTime(int64_t ticks) { et = ticks; }

  friend bool operator==(const PlayerBalanceNew&, const PlayerBalanceNew&);
};

}  // namespace volley
