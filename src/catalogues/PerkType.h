// PerkType: the effect a perk names; every in-match upgrade is one of these.
#pragma once

#include <cstdint>

namespace volley {

// The numbers are stored in catalogues and never change. Removed1, BulletWithAimAssist and
// BulletElectric have no effect; BulletPlayerRebound only keeps BulletPlayersPenetration out of
// a fighter's draw.
enum class PerkType : int32_t {
  None = 0,
  ThrowDistance = 1,
  BulletSpeed = 2,
  ReloadSpeed = 3,
  BulletSize = 4,
  MoveSpeed = 5,
  Removed1 = 6,
  BulletPlayersPenetration = 7,
  BulletObstaclesPenetration = 8,
  BulletPlayerRebound = 9,
  BulletObstaclesRebound = 10,
  ExtraBullet = 11,
  FiremodeSides = 12,
  FiremodeBack = 13,
  BulletWithAimAssist = 14,
  BulletPoison = 15,
  BulletElectric = 16,
  MaxHealth = 17,
  Damage = 18,
  CritChance = 19,
  Punch = 20,
  RotatingWeapon1 = 21,
  Explosion = 22,
  BonusGold = 23,
  BonusExp = 24,
  BonusInGameExp = 25,
  HealOverTime = 26,
  LowerDamageFromWeapons = 27,
  LowerDamageFromPunches = 28,
  LowerDamageFromTraps = 29,
  LowerDamageFromPoison = 30,
  CandyPoison = 31,
  GiftForEveryone = 32,
};

inline constexpr int PerkTypeCount = 33;

}  // namespace volley
