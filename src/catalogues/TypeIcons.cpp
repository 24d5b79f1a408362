// TypeIcons: the look-up by type value.
#include "catalogues/TypeIcons.h"

namespace volley {

const std::string& TypeIcons::GetIcon(int type) const {
  static const std::string none;
  return type >= 0 && static_cast<size_t>(type) < icons.size() ? icons[static_cast<size_t>(type)] : none;
}

}  // namespace volley
