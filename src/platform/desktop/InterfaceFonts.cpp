#include "platform/desktop/InterfaceFonts.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include <imgui.h>
#include <stb_truetype.h>  // Debian's libstb carries the implementation

#include "platform/storage/Files.h"

namespace volley::desktop {

namespace {

// Scripts every screen may show before any text asks: Latin with its extensions, Greek,
// Cyrillic, Thai, punctuation, currency, arrows, shapes, CJK punctuation, kana and full-width forms.
constexpr uint32_t BaseRanges[][2] = {{0x0020, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0E00, 0x0E7F},
                                      {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2190, 0x21FF}, {0x25A0, 0x25FF},
                                      {0x2600, 0x26FF}, {0x3000, 0x30FF}, {0xFF00, 0xFFEF}};

// A TrueType, OpenType or collection file by its first four bytes: anything else would make the
// atlas builder fail deep inside.
bool looksLikeFont(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return false;
  const uint32_t tag = (uint32_t{d[0]} << 24) | (uint32_t{d[1]} << 16) | (uint32_t{d[2]} << 8) | uint32_t{d[3]};
  return tag == 0x00010000u || tag == 0x4F54544Fu /*OTTO*/ || tag == 0x74746366u /*ttcf*/ ||
         tag == 0x74727565u /*true*/;
}

// Decodes one UTF-8 sequence at `i`; a broken one yields 0 and skips a byte.
uint32_t next(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
  const uint32_t c = b(i);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0;
  }
  uint32_t cp = len == 1 ? c : c & (0x7Fu >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

// The top of a letter above the baseline, in ems of its font (the first of a collection); 0 when
// the font lacks it. Read with the same rasteriser the atlas uses, on files the atlas bakes anyway.
float letterTopPerEm(const std::vector<unsigned char>& d, int codepoint) {
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(d.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, d.data(), offset)) return 0.0f;
  const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (glyph == 0 || !stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1)) return 0.0f;
  return static_cast<float>(y1) * stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
}

constexpr int LatinX = 'x';
constexpr int ThaiNoNu = 0x0E19;  // a consonant without marks, standing at the Thai x-height

}  // namespace

float InterfaceFonts::LineHeightPerEm(const std::vector<unsigned char>& d) {
  const auto u16 = [&](size_t at) -> uint32_t { return at + 2 <= d.size() ? (uint32_t{d[at]} << 8) | d[at + 1] : 0; };
  const auto u32 = [&](size_t at) -> uint32_t { return at + 4 <= d.size() ? (u16(at) << 16) | u16(at + 2) : 0; };
  const auto s16 = [&](size_t at) { return static_cast<int16_t>(static_cast<uint16_t>(u16(at))); };
  size_t font = 0;  // a collection: its first font, the one the atlas bakes
  if (u32(0) == 0x74746366u /*ttcf*/) font = u32(12);
  const uint32_t tables = u16(font + 4);
  size_t head = 0, hhea = 0;
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t rec = font + 12 + size_t{16} * i;
    if (rec + 16 > d.size()) return 0.0f;
    if (u32(rec) == 0x68656164u /*head*/) head = u32(rec + 8);
    if (u32(rec) == 0x68686561u /*hhea*/) hhea = u32(rec + 8);
  }
  if (!head || !hhea || head + 20 > d.size() || hhea + 8 > d.size()) return 0.0f;
  const uint32_t unitsPerEm = u16(head + 18);
  const int height = s16(hhea + 4) - s16(hhea + 6);
  if (unitsPerEm == 0 || height <= 0) return 0.0f;
  return static_cast<float>(height) / static_cast<float>(unitsPerEm);
}

std::vector<std::string> InterfaceFonts::DefaultFiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> dirs;
  if (const char* d = std::getenv("VOLLEY_FONT_DIR"); d && *d) {
    dirs.emplace_back(d);
  } else {
    dirs = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
  }
  std::vector<std::string> files;
  for (const char* stem : {"NotoSans", "NotoSansThai", "NotoSansCJK"}) {
    const std::string ext = std::string_view(stem) == "NotoSansCJK" ? ".ttc" : ".ttf";
    std::string found;
    for (const char* weight : {"-Bold", "-Regular"}) {
      for (const std::string& dir : dirs) {
        std::error_code ec;
        const fs::path p = fs::path(dir) / (std::string(stem) + weight + ext);
        if (fs::is_regular_file(p, ec)) {
          found = p.string();
          break;
        }
      }
      if (!found.empty()) break;
    }
    // A missing file is named anyway, so that load() warns about it.
    files.push_back(found.empty() ? (fs::path(dirs.front()) / (std::string(stem) + "-Regular" + ext)).string() : found);
  }
  return files;
}

std::string InterfaceFonts::load(const std::vector<std::string>& files) {
  std::string warnings;
  data_.clear();
  for (const std::string& path : files) {
    std::string why;
    auto bytes = storage::ReadAllBytes(path, std::numeric_limits<size_t>::max(), nullptr, &why);
    std::vector<unsigned char> d;
    if (bytes) d.assign(bytes->begin(), bytes->end());
    if (!bytes || !looksLikeFont(d)) {
      if (!warnings.empty()) warnings += "; ";
      warnings += "the font " + path + (bytes ? " is not a font file" : " could not be read") +
                  " (its letters draw from another font)";
      continue;
    }
    data_.push_back(std::move(d));
  }
  for (const auto& r : BaseRanges)
    for (uint32_t cp = r[0]; cp <= r[1]; ++cp) mark(cp);
  build();
  return warnings;
}

bool InterfaceFonts::want(std::string_view utf8) {
  bool added = false;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = next(utf8, i);
    if (cp < 0x20 || cp >= 0x10000 || wanted(cp)) continue;  // beyond the BMP: ImWchar is 16 bits here
    mark(cp);
    added = true;
  }
  if (added) dirty_ = true;
  return added;
}

void InterfaceFonts::build() {
  ranges_.clear();
  for (uint32_t cp = 0x20; cp < 0x10000; ++cp) {
    if (!wanted(cp)) continue;
    uint32_t end = cp;
    while (end + 1 < 0x10000 && wanted(end + 1)) ++end;
    ranges_.push_back(static_cast<uint16_t>(cp));
    ranges_.push_back(static_cast<uint16_t>(end));
    cp = end;
  }
  ranges_.push_back(0);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  font_ = nullptr;
  static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are kept as 16-bit code points");
  const ImWchar* ranges = reinterpret_cast<const ImWchar*>(ranges_.data());
  bool first = true;
  // The rasteriser sizes a font by its ascent-to-descent height, which Noto Sans Thai makes
  // taller (room for stacked marks), so its letters came out smaller than the Latin ones beside
  // them: a merged font holding Thai is baked so that its consonants stand at the Latin x-height.
  const float mainHeight = data_.empty() ? 0.0f : LineHeightPerEm(data_.front());
  const float mainX = data_.empty() ? 0.0f : letterTopPerEm(data_.front(), LatinX);
  for (std::vector<unsigned char>& d : data_) {
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    cfg.MergeMode = !first;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    float pixels = BakedPixels;
    if (!first && mainHeight > 0.0f && mainX > 0.0f) {
      const float height = LineHeightPerEm(d), thai = letterTopPerEm(d, ThaiNoNu);
      if (height > 0.0f && thai > 0.0f) pixels = BakedPixels * (height / mainHeight) * (mainX / thai);
    }
    ImFont* f = atlas.AddFontFromMemoryTTF(d.data(), static_cast<int>(d.size()), pixels, &cfg, ranges);
    if (first) font_ = f;
    first = false;
  }
  if (!font_) {
    ImFontConfig cfg;
    cfg.SizePixels = BakedPixels;
    font_ = atlas.AddFontDefault(&cfg);
  }
  atlas.Build();
  dirty_ = false;
}

}  // namespace volley::desktop
