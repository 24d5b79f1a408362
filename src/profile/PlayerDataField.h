// PlayerDataField: the kinds of profile change, recorded by PlayerData::CallOnChanged.
#pragma once

#include <cstdint>
#include <string>

namespace volley {

// Balance: any change of the balance record; Equip: any change of the inventory; None: a cloud
// profile was taken over. The names are what the changed-field list stores.
enum class PlayerDataField : int32_t {
  None = 0,
  PlayerName = 1,
  Depricated1 = 2,
  Equip = 3,
  Depricated2 = 4,
  Balance = 5,
};

// "None", "PlayerName", "Depricated1", "Equip", "Depricated2", "Balance"; the number as text for
// a value outside the enumeration.
inline std::string PlayerDataFieldName(PlayerDataField field) {
  switch (field) {
    case PlayerDataField::None:
      return "None";
    case PlayerDataField::PlayerName:
      return "PlayerName";
    case PlayerDataField::Depricated1:
      return "Depricated1";
    case PlayerDataField::Equip:
      return "Equip";
    case PlayerDataField::Depricated2:
      return "Depricated2";
    case PlayerDataField::Balance:
      return "Balance";
  }
  return std::to_string(static_cast<int32_t>(field));
}

}  // namespace volley
