// ChestOpening: the one transaction of a chest.
#include "meta/ChestOpening.h"

#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponData.h"
#include "core/Core.h"
#include "meta/ChestDrops.h"
#include "meta/RewardActions.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "services/Analytics.h"

namespace volley {

namespace {

// Carries one chest from Prepare, which fixes its kind, payment and content, to Open, which
// charges the profile, grants the content, counts the chest and reports it. The two share the
// object's fields, so Prepare must come first and again for each new chest.
const char* keyName(MoneyType type) {
  switch (type) {
    case MoneyType::Key1:
      return "Key1";
    case MoneyType::Key2:
      return "Key2";
    default:
      return "";
  }
}

}  // namespace

const char* ChestOpenTypeName(ChestOpenType type) {
  switch (type) {
    case ChestOpenType::Ads:
      return "Ads";
    case ChestOpenType::Key:
      return "Key";
    case ChestOpenType::Hard:
      return "Hard";
  }
  return "";
}

std::string ChestOpening::PaymentItem() const { return std::string("chest_") + keyName(chestType); }

void ChestOpening::Prepare(MoneyType type, ChestOpenType open, Price price) {
  chestType = type;
  openType = open;
  hardPrice = price;
  opened = false;
  substituteGiven = false;
  // Decided before payment, so Open grants exactly this content and draws nothing new.
  reward = ChestDrops::DecideContent(type);
}

ChestOpening::Result ChestOpening::Open() {
  if (opened) return Result::AlreadyOpened;
  PlayerData* player = Core::Player;
  if (!player) {
    engine::Log::warning("A chest cannot open without a profile");
    return Result::NoProfile;
  }
  switch (openType) {
    case ChestOpenType::Hard:
      // A failed payment returns while opened is still false, so the same chest and content can be
      // tried again.
      if (!player->SpendMoney(hardPrice, "shop", PaymentItem())) return Result::NoHard;
      break;
    case ChestOpenType::Key:
      // The chest kind doubles as the currency: one key of that kind is spent.
      if (!player->SpendMoney(chestType, 1, "shop", PaymentItem())) return Result::NoKey;
      break;
    case ChestOpenType::Ads:
      break;
  }
  // Set once payment has succeeded and before the grants, so a further call returns AlreadyOpened
  // without paying or granting again.
  opened = true;
  if (!player->Equipment) player->Equipment = PlayerEquipment{};
  if (reward.weapon) {
    player->Equipment->AddWeapon(reward.weapon->id);
  } else if (reward.equipItem) {
    player->Equipment->AddItem(*reward.equipItem);
  } else if (Core::GameData) {
    RewardActions::Take(Core::GameData->CaseSettings.advHardReward, false, "open_case");
    substituteGiven = true;
  }
  // DecideContent reads this count for the next chest; without the increase the fixed first
  // rewards would repeat.
  player->NewBalance().Stats().AddOpenedChest(chestType);
  if (Core::Analytics) {
    const char* chest = chestType == MoneyType::Key1 ? "chest_key1" : chestType == MoneyType::Key2 ? "chest_key2" : "";
    Core::Analytics->OpenChest(chest, ChestOpenTypeName(openType),
                               openType == ChestOpenType::Hard ? hardPrice.priceValue : 1,
                               ChestDrops::ContentKind(reward), ChestDrops::ContentNameKey(reward));
  }
  return Result::Opened;
}

}  // namespace volley
