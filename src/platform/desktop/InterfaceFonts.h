// InterfaceFonts: the one Dear ImGui font atlas that covers the game's eleven languages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace volley::desktop {

// Noto Sans (Latin, Cyrillic) with Noto Sans Thai and Noto Sans CJK merged into it. The atlas
// starts with the alphabets and kana; the ideographs and Hangul syllables (tens of thousands) are
// baked only once a text uses them, so the atlas stays a few megabytes. A missing or broken font
// file is a warning: its script then draws from the next file, or from ImGui's built-in font.
// Needs a current ImGui context; the caller re-uploads the texture after build().
class InterfaceFonts {
 public:
  static constexpr float BakedPixels = 40.0f;  // glyphs are scaled from this size when drawn

  // The Noto files of Debian's fonts-noto-core and fonts-noto-cjk, bold where installed
  // (numbers and labels read best bold); VOLLEY_FONT_DIR, when set, is searched instead.
  static std::vector<std::string> DefaultFiles();

  // Reads the files (the first is the main font, the others merge into it) and builds the atlas.
  // Returns the warnings, one per file that could not be used ("" when every file loaded).
  std::string load(const std::vector<std::string>& files);

  // Notes the characters of `utf8` (invalid bytes are skipped); true when one is new.
  bool want(std::string_view utf8);
  bool dirty() const { return dirty_; }
  // Rebuilds the atlas with every character wanted so far.
  void build();

  ImFont* font() const { return font_; }

  // A font file's line height (hhea ascent − descent) in ems, the measure the rasteriser sizes
  // it by; 0 when the tables cannot be read.
  static float LineHeightPerEm(const std::vector<unsigned char>& fontData);
  int loadedFiles() const { return static_cast<int>(data_.size()); }

 private:
  bool wanted(uint32_t cp) const { return (wanted_[cp >> 6] >> (cp & 63u)) & 1u; }
  void mark(uint32_t cp) { wanted_[cp >> 6] |= uint64_t{1} << (cp & 63u); }

  // The atlas reads the font data, it does not own it: kept for the atlas's lifetime.
  std::vector<std::vector<unsigned char>> data_;
  std::vector<uint64_t> wanted_ = std::vector<uint64_t>(0x10000 / 64, 0);  // the Basic Multilingual Plane
  std::vector<uint16_t> ranges_;  // ImWchar pairs, zero-ended, read by the atlas while it builds
  ImFont* font_ = nullptr;
  bool dirty_ = true;
};

}  // namespace volley::desktop
