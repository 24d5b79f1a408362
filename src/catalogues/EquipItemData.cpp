// EquipItemData: the name key.
#include "catalogues/EquipItemData.h"

namespace volley {

std::string EquipItemData::itemName() const {
  // Type w has no prefix of its own and takes the last one.
  const char* prefix = type == PlayerEquipmentItemType::r   ? "equip_ring_name_"
                       : type == PlayerEquipmentItemType::a ? "equip_armor_name_"
                                                            : "equip_item_name_";
  // The id is appended in plain decimal: ring 7 gives "equip_ring_name_7".
  return prefix + std::to_string(id);
}

}  // namespace volley
