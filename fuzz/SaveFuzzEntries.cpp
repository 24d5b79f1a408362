// SaveFuzzEntries: the profile start-up and the balance and reward operations under fuzzed input.
#include "SaveFuzzEntries.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzEntries.h"
#include "catalogues/GameData.h"
#include "catalogues/Reward.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "meta/RewardActions.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileStartUp.h"

namespace volley::fuzz {

namespace {

void Check(bool holds, const char* what) {
  if (!holds) ReportBroken(what);
}

// A small catalogue the clean-up and the operations read: two weapons, two armours, a ring, a
// level table, four skins, two leagues of two and one arenas. Built once, never changed.
struct Catalogue {
  GameData game;
  WeaponsData weapons;

  Catalogue() {
    for (int32_t id : {24, 30}) {
      WeaponData w;
      w.id = id;
      w.quality = id == 24 ? Quality::q1 : Quality::q2;
      weapons.Weapons.push_back(w);
    }
    for (const WeaponData& w : weapons.Weapons) weapons.weaponsById[w.id] = &w;
    auto item = [](int32_t id, PlayerEquipmentItemType type) {
      EquipItemData e;
      e.id = id;
      e.type = type;
      return e;
    };
    game.Equip.defaultWeaponId = 24;
    game.Equip.defaultArmor = item(1, PlayerEquipmentItemType::a);
    game.Equip.items = {item(1, PlayerEquipmentItemType::a), item(2, PlayerEquipmentItemType::a),
                        item(1, PlayerEquipmentItemType::r)};
    game.Equip.Init();
    game.Levels.expForLevel = {0, 100, 200, 300};
    for (int32_t id : {1, 2, 3, 4}) {
      SkinData s;
      s.id = id;
      s.levelLock = id;
      game.Skins.push_back(s);
    }
    auto arena = [](int32_t id, int32_t unlock) {
      ArenaData a;
      a.id = id;
      a.unlockArenaId = unlock;
      a.availableScenes = {"World1_Arena0"};
      return a;
    };
    WorldData first{.id = 1, .arenas = {arena(101, 0), arena(102, 101)}, .expModificator = 1.0f};
    WorldData second{.id = 1, .arenas = {arena(201, 0)}, .expModificator = 1.0f};
    game.Worlds.leagues = {LeagueData{{first}}, LeagueData{{second}}};
  }
};

// The registry as start-up leaves it for the profile: the catalogue in its slots, a preference
// store for the changed-field list, and a new registry profile for every input.
PlayerData& freshProfile() {
  static Catalogue* catalogue = [] {
    storage::PlayerPrefs::OpenInMemory();
    return new Catalogue();
  }();
  Core::GameData = &catalogue->game;
  Core::WeaponsData = &catalogue->weapons;
  PlayerData::ResetChangedFields();
  PlayerData& player = CreateRegistryProfile();
  player.SetDefaults();
  return player;
}

int64_t read64(const uint8_t* data) {
  uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = (value << 8) | data[k];
  int64_t out = 0;
  std::memcpy(&out, &value, sizeof out);
  return out;
}

}  // namespace

int FuzzProfileStartUp(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayerData& player = freshProfile();
  PlayerDataRecord loaded;
  loaded.PlayerName = player.PlayerName;
  if (!FromJson(text, loaded)) return 0;  // the readers have their own target
  player.CopyPlayerFrom(loaded);
  RunProfileCleanUp(player);
  player.Init();
  if (const BoundsFindings outside = CheckProfileBounds(player); !outside.empty()) {
    std::fprintf(stderr, "outside after the clean-up: %s\n", JoinFindings(outside).c_str());
    ReportBroken("StartUp: a value is outside its bound after the clean-up");
  }
  // The clean-up runs again after the login (without a cloud copy: over the same profile). The
  // inventory Init creates gets its default items from that second run; from then on a
  // clean-up finds nothing left to do.
  RunProfileCleanUp(player);
  const std::string once = ToJson(static_cast<const PlayerDataRecord&>(player));
  RunProfileCleanUp(player);
  Check(ToJson(static_cast<const PlayerDataRecord&>(player)) == once, "StartUp: a third clean-up changed the profile");
  PlayerDataRecord again;
  Check(FromJson(once, again), "StartUp: the saved profile does not read");
  Check(ToJson(again) == once, "StartUp: the saved profile reads back differently");
  return 0;
}

int FuzzBalanceOperations(const uint8_t* data, size_t size) {
  constexpr size_t stateBytes = 48, opBytes = 9;
  if (size < stateBytes) return 0;
  PlayerData& player = freshProfile();
  PlayerBalanceNew& b = player.NewBalance();
  b.sm = read64(data);
  b.hm = read64(data + 8);
  b.k1 = read64(data + 16);
  b.k2 = read64(data + 24);
  const int64_t levelExp = read64(data + 32);
  b.lv = static_cast<int32_t>(levelExp & 0xFFFFFFFF);
  b.e = static_cast<int32_t>(levelExp >> 32);
  b.v = read64(data + 40);

  for (size_t at = stateBytes; at + opBytes <= size; at += opBytes) {
    const uint8_t op = data[at];
    const int64_t amount = read64(data + at + 1);
    const auto small = static_cast<int32_t>(amount);
    const auto type = static_cast<MoneyType>(op % 6);
    const PlayerBalanceNew was = b;
    switch (op / 6 % 9) {
      case 0:
        player.AddMoney(type, amount, "fuzz", "fuzz");
        break;
      case 1:
        if (!player.SpendMoney(type, amount, "fuzz", "fuzz"))
          Check(b == was, "Balance: a refused spend changed the balance");
        break;
      case 2:
        player.EnoughMoney(type, amount);
        break;
      case 3:
        player.AddExp(small);
        break;
      case 4:
        b.Stats().AddOpenedChest(type);
        break;
      case 5:
        b.Timers().OnDailyRewardTaken(DateTime::FromTicks(amount & 0x0FFFFFFFFFFFFFFF));
        break;
      case 6:
        player.UnlockSkin(small, "fuzz");
        break;
      case 7:
        player.CompleteArana(small);
        break;
      default: {
        Reward reward;
        reward.type = static_cast<RewardType>(static_cast<uint8_t>(amount >> 56) % 26);
        reward.number = small;
        reward.valueInt = static_cast<int32_t>((amount >> 32) & 0xFFFFFF) % 300;
        RewardActions::Take(reward, false, "fuzz");
        break;
      }
    }
    // Whatever an operation changed is inside its bound, whatever was stored before it.
    auto changedInside = [](int64_t before, int64_t now, int64_t lo, int64_t hi) {
      return now == before || (now >= lo && now <= hi);
    };
    Check(changedInside(was.sm, b.sm, limits::MinCurrency, limits::MaxCurrency),
          "Balance: soft currency outside its bound");
    Check(changedInside(was.hm, b.hm, limits::MinCurrency, limits::MaxCurrency),
          "Balance: hard currency outside its bound");
    Check(changedInside(was.k1, b.k1, limits::MinCurrency, limits::MaxCurrency), "Balance: keys outside their bound");
    Check(changedInside(was.k2, b.k2, limits::MinCurrency, limits::MaxCurrency), "Balance: keys outside their bound");
    Check(changedInside(was.lv, b.lv, 0, limits::MaxLevel), "Balance: level outside its bound");
    Check(changedInside(was.e, b.e, 0, limits::MaxExp), "Balance: experience outside its bound");
    Check(changedInside(was.v, b.v, 0, limits::MaxCounter), "Balance: change counter outside its bound");
  }
  return 0;
}

}  // namespace volley::fuzz
