// CountyCodeExtencion: the fixed system language → country code table.
#include "services/CountyCodeExtencion.h"

namespace volley {

using engine::SystemLanguage;

// Turns the device's system language into a country code with one lookup in a constant table, and
// falls back to "US" when no row matches. Several languages share a code, for example the three
// Chinese rows all give "CN", so a code cannot be turned back into its language. The table is
// filled during static initialisation, so the static initialisers of other files must not count on
// it.
const std::map<SystemLanguage, std::string> CountyCodeExtencion::COUTRY_CODES = {
    {SystemLanguage::Afrikaans, "ZA"},
    {SystemLanguage::Arabic, "SA"},
    {SystemLanguage::Basque, "US"},
    {SystemLanguage::Belarusian, "BY"},
    {SystemLanguage::Bulgarian, "BJ"},
    {SystemLanguage::Catalan, "ES"},
    {SystemLanguage::Chinese, "CN"},
    {SystemLanguage::Czech, "HK"},
    {SystemLanguage::Danish, "DK"},
    {SystemLanguage::Dutch, "BE"},
    {SystemLanguage::English, "US"},
    {SystemLanguage::Estonian, "EE"},
    {SystemLanguage::Faroese, "FU"},
    {SystemLanguage::Finnish, "FI"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Greek, "JR"},
    {SystemLanguage::Hebrew, "IL"},
    {SystemLanguage::Hungarian, "HU"},
    {SystemLanguage::Icelandic, "IS"},
    {SystemLanguage::Indonesian, "ID"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JP"},
    {SystemLanguage::Korean, "KR"},
    {SystemLanguage::Latvian, "LV"},
    {SystemLanguage::Lithuanian, "LT"},
    {SystemLanguage::Norwegian, "NO"},
    {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Portuguese, "PT"},
    {SystemLanguage::Romanian, "RO"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::SerboCroatian, "SP"},
    {SystemLanguage::Slovak, "SK"},
    {SystemLanguage::Slovenian, "SI"},
    {SystemLanguage::Spanish, "ES"},
    {SystemLanguage::Swedish, "SE"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Ukrainian, "UA"},
    {SystemLanguage::Vietnamese, "VN"},
    {SystemLanguage::ChineseSimplified, "CN"},
    {SystemLanguage::ChineseTraditional, "CN"},
    {SystemLanguage::Unknown, "US"},
};

std::string CountyCodeExtencion::ToCountryCode(SystemLanguage language) {
  // find leaves the table untouched when there is no match; operator[] would insert a row and does
  // not compile on a const map.
  auto it = COUTRY_CODES.find(language);
  // Hindi ends up here. The literal repeats the Unknown row, so change both together.
  return it != COUTRY_CODES.end() ? it->second : std::string("US");  // the Unknown row
}

}  // namespace volley
