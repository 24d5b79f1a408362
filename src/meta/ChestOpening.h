// ChestOpening: one chest from its content to the grant: paying, granting and counting at once.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/ChestsData.h"
#include "catalogues/Price.h"

namespace volley {

enum class ChestOpenType : int32_t { Ads = 0, Key = 1, Hard = 2 };

// "Ads", "Key", "Hard".
const char* ChestOpenTypeName(ChestOpenType type);

// The payment, the grant of the content and the opened-chest count go into the profile in the
// one call of Open, so that the save that follows holds all three: a screen closed during the
// reveal, a second tap or a process that dies after the open neither loses the item nor pays
// twice. (The reveal shows what was already granted.)
class ChestOpening {
 public:
  enum class Result {
    Opened,         // paid, granted, counted
    AlreadyOpened,  // nothing done
    NoHard,         // too little hard currency; nothing spent
    NoKey,          // no key of the kind; nothing spent
    NoProfile,
  };

  // Decides the content (ChestDrops::DecideContent) and forgets any previous chest.
  void Prepare(MoneyType chestType, ChestOpenType openType, Price hardPrice);
  Result Open();

  MoneyType chestType = MoneyType::Key1;
  ChestOpenType openType = ChestOpenType::Key;
  Price hardPrice;
  EquipItemContainer reward;
  bool opened = false;
  // The content was empty and CaseSettings.advHardReward was given in its place.
  bool substituteGiven = false;

  // "chest_Key1", "chest_Key2": the item text of the payment.
  std::string PaymentItem() const;
};

}  // namespace volley
