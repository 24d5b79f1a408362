// PlayerBalanceNew: the properties that create what they read, and equality.
#include "profile/PlayerBalanceNew.h"

namespace volley {

namespace {

bool sameTimers(const PlayerTimers& x, const PlayerTimers& y) {
  return x.t1 == y.t1 && x.h1 == y.h1 && x.t2 == y.t2 && x.h2 == y.h2 && x.t3 == y.t3 && x.h3 == y.h3 && x.l == y.l &&
         x.d == y.d;
}

// Two absent records are equal, but an absent one differs from a present one even if that holds
// only defaults. Both are dereferenced only once both are known to exist.
bool sameTimers(const std::optional<PlayerTimers>& x, const std::optional<PlayerTimers>& y) {
  if (x.has_value() != y.has_value()) return false;
  return !x || sameTimers(*x, *y);
}

}  // namespace

int32_t PlayerBalanceNew::CurrentSkin() {
  // The default is written into the record, so a mere read can make it differ from an untouched
  // copy.
  if (cs == 0) cs = 1;
  return cs;
}

std::vector<int32_t>& PlayerBalanceNew::Skins() {
  // Only an absent list gets skin 1; a list that is present but empty stays empty.
  if (!ss) ss = std::vector<int32_t>{1};
  return *ss;
}

PlayerTimers& PlayerBalanceNew::Timers() {
  if (!t) t.emplace();
  return *t;
}

PlayerStatsLight& PlayerBalanceNew::Stats() {
  if (!s) s.emplace();
  return *s;
}

QuestsProgress& PlayerBalanceNew::QuestsProgress() {
  if (!q) q.emplace();
  return *q;
}

std::vector<int32_t>& PlayerBalanceNew::completeAranas() {
  if (!a) a.emplace();
  return *a;
}

std::vector<std::string>& PlayerBalanceNew::Purchases() {
  if (!pu) pu.emplace();
  return *pu;
}

// Compares stored fields, not what the properties would return: cs 0 and cs 1 differ though both
// read as skin 1. The change counter v counts too. The list is written by hand, so a new field
// must be added here.
bool operator==(const PlayerBalanceNew& x, const PlayerBalanceNew& y) {
  return x.cs == y.cs && x.v == y.v && x.ss == y.ss && sameTimers(x.t, y.t) && x.s == y.s && x.q == y.q &&
         x.sm == y.sm && x.hm == y.hm && x.na == y.na && x.c == y.c && x.lv == y.lv && x.e == y.e && x.i == y.i &&
         x.h == y.h && x.p == y.p && x.o == y.o && x.y == y.y && x.x == y.x && x.z == y.z && x.vv == y.vv &&
         x.m == y.m && x.k1 == y.k1 && x.k2 == y.k2 && x.l == y.l && x.a == y.a && x.ow == y.ow && x.of == y.of &&
         x.en == y.en && x.et == y.et && x.pu == y.pu;
}

}  // namespace volley
