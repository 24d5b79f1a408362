// UIWidgets: texts by key.
#include "ui/UIWidgets.h"

#include "core/Core.h"
#include "services/Localization.h"

namespace volley {

std::string Tr(const std::string& key) { return Core::Localization ? Core::Localization->Get(key) : key; }

}  // namespace volley
