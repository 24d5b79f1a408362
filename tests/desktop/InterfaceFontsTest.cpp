// The interface font atlas: merged scripts stand as tall as the Latin letters beside them, and a
// damaged font file never misleads the sizing.
#include "platform/desktop/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <imgui.h>

namespace volley::desktop {
namespace {

// How far a letter rises above the shared baseline, in baked pixels (round letters dip below it,
// so their full height says less).
float letterTop(const ImFont& font, ImWchar c) {
  const ImFontGlyph* g = font.FindGlyphNoFallback(c);
  return g ? font.Ascent - g->Y0 : 0.0f;
}

TEST(InterfaceFonts, ThaiLettersMatchTheLatinXHeightInTheMergedAtlas) {
  const std::vector<std::string> files = InterfaceFonts::DefaultFiles();
  for (size_t i = 0; i < 2; ++i)
    if (!std::filesystem::is_regular_file(files[i])) GTEST_SKIP() << "no Noto font at " << files[i];
  ImGuiContext* context = ImGui::CreateContext();
  InterfaceFonts fonts;
  ASSERT_EQ(fonts.load({files[0], files[1]}), "");
  ASSERT_NE(fonts.font(), nullptr);
  // Consonants without marks against x and n, which stand on the baseline at the x-height.
  const float latin = (letterTop(*fonts.font(), 'x') + letterTop(*fonts.font(), 'n')) / 2.0f;
  const float thai = (letterTop(*fonts.font(), 0x0E19 /*น*/) + letterTop(*fonts.font(), 0x0E21 /*ม*/)) / 2.0f;
  ImGui::DestroyContext(context);
  ASSERT_GT(latin, 0.0f);
  EXPECT_NEAR(thai / latin, 1.0f, 0.04f) << "Thai " << thai << " px against Latin " << latin << " px";
}

TEST(InterfaceFonts, ALineHeightIsReadOnlyFromWholeTables) {
  // A minimal font: the offset table with head and hhea, upem 1000, ascent 1100, descent -400.
  std::vector<unsigned char> font(12 + 32 + 54 + 36, 0);
  const auto put16 = [&](size_t at, unsigned v) {
    font[at] = static_cast<unsigned char>(v >> 8);
    font[at + 1] = static_cast<unsigned char>(v);
  };
  const auto put32 = [&](size_t at, unsigned v) {
    put16(at, v >> 16);
    put16(at + 2, v & 0xFFFF);
  };
  put32(0, 0x00010000);
  put16(4, 2);
  put32(12, 0x68656164), put32(20, 44), put32(24, 54);  // head
  put32(28, 0x68686561), put32(36, 98), put32(40, 36);  // hhea
  put16(44 + 18, 1000);
  put16(98 + 4, 1100);
  put16(98 + 6, 0x10000 - 400);
  EXPECT_FLOAT_EQ(InterfaceFonts::LineHeightPerEm(font), 1.5f);

  std::vector<unsigned char> cut(font.begin(), font.begin() + 100);
  EXPECT_EQ(InterfaceFonts::LineHeightPerEm(cut), 0.0f) << "a file cut inside hhea";
  std::vector<unsigned char> noEm = font;
  noEm[44 + 18] = noEm[44 + 19] = 0;
  EXPECT_EQ(InterfaceFonts::LineHeightPerEm(noEm), 0.0f) << "zero units per em";
  EXPECT_EQ(InterfaceFonts::LineHeightPerEm({}), 0.0f);
}

}  // namespace
}  // namespace volley::desktop
