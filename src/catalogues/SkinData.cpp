// SkinData: the derived names and the hard-currency price.
#include "catalogues/SkinData.h"

#include <array>

namespace volley {

// Derives a skin's text keys from its id and quality, and its hard-currency price from quality
// alone.
std::string SkinData::analyticsName() const { return QualityName(quality) + "_" + std::to_string(id); }

std::string SkinData::skinNameKey() const { return "skin_name_" + std::to_string(id); }

Price SkinData::GetHardPrice() const {
  static constexpr std::array<int32_t, QualityCount> amounts = {5, 15, 25, 55, 100};
  const int q = static_cast<int>(quality);
  // Validity is tested before indexing, so an unknown quality costs 0.
  return Price{MoneyType::Hard, IsValidQuality(quality) ? amounts[static_cast<size_t>(q)] : 0};
}

}  // namespace volley
