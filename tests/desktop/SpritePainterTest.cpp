// The interface's pictures: every sprite name the shipped layout, the catalogues and the screens'
// code can set is one the painter draws, and each picture stays in its box in its own colours.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/desktop/SpritePainter.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "ui/UIMiner.h"

namespace volley::desktop {
namespace {

engine::Json readAsset(const std::string& relative) {
  std::ifstream in(engine::Resources::assetsDir() + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  engine::Json j;
  std::string error;
  EXPECT_TRUE(engine::ParseJson(text.str(), j, error)) << relative << ": " << error;
  return j;
}

// Every string under a key that names a picture: "sprite"/"sprites" in the layout; "icon", "bg"
// and the named icon slots (SoftMoneyBig, Key1Icon, leaguesBg …) in the catalogues.
void collect(const engine::Json& j, bool pictureKey, std::set<std::string>& out) {
  if (j.is_string()) {
    if (pictureKey) out.insert(j.get<std::string>());
    return;
  }
  if (j.is_array()) {
    for (const auto& v : j) collect(v, pictureKey, out);
    return;
  }
  if (!j.is_object()) return;
  for (const auto& [key, value] : j.items()) {
    const bool picture = key == "sprite" || key == "sprites" || key == "icon" || key == "bg" ||
                         key.find("Icon") != std::string::npos || key.find("Bg") != std::string::npos ||
                         key.find("Money") != std::string::npos || key == "MedkitBig" || key == "Energy" ||
                         key == "EmptyInventoryCell";
    collect(value, picture, out);
  }
}

TEST(SpritePainter, EverySpriteTheLayoutTheCataloguesAndTheScreensNameIsDrawn) {
  std::set<std::string> names;
  collect(readAsset("Scenes/Preload.json"), false, names);
  for (const char* catalogue : {"GameSettings.json", "GameData.json", "WeaponsData.json", "PerksData.json",
                                "EquipmentData.json", "DailyQuestsData.json"})
    collect(readAsset(std::string("Data/") + catalogue), false, names);
  // Names the screens build at run time: the shop's chests by key, the miner's chest by
  // fullness, the health bar's state markers.
  for (const char* state : {"chest_closed_", "chest_open_"})
    for (const char* key : {"Key1", "Key2"}) names.insert(std::string(state) + key);
  for (const std::string& chest : UIMiner().chestSprites) names.insert(chest);
  for (const char* marker : {"poison", "candyPoison", "regen", "haste", "quad", "segments"}) names.insert(marker);
  // The walk reached each source (a renamed key would leave it silently empty).
  for (const char* sample : {"button", "weapon_icon_24", "skin_icon_1", "quest_icon_make_n_kills", "world_icon_5",
                             "perk_icon_damage", "armor_icon_1", "hard_money_big", "league_bg_gold"})
    EXPECT_TRUE(names.count(sample)) << sample;
  for (const std::string& name : names)
    EXPECT_NE(SpritePainter::KindOf(name), SpriteKind::Unknown) << "no drawing for sprite \"" << name << "\"";
}

TEST(SpritePainter, NamesAreMatchedWholeAndNumbersOnlyWhereAFamilyTakesThem) {
  const struct {
    const char* name;
    SpriteKind kind;
  } cases[] = {
      {"weapon_icon_7", SpriteKind::Picture}, {"quality_bg_3", SpriteKind::Picture},
      {"miner_chest_2", SpriteKind::Picture}, {"chest_open_Key2", SpriteKind::Picture},
      {"panel", SpriteKind::Frame},           {"", SpriteKind::Frame},
      {"weapon_icon_", SpriteKind::Unknown},  {"weapon_icon_7b", SpriteKind::Unknown},
      {"Coin", SpriteKind::Unknown},          {"quest_icon_fly", SpriteKind::Unknown},
      {"coins", SpriteKind::Unknown},         {"chest_closed_Key3", SpriteKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(SpritePainter::KindOf(c.name), c.kind) << c.name;
}

// A Dear ImGui frame without a renderer: the painter's triangles are read from the draw list.
class PaintedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(400.0f, 400.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  // Paints `name` into the box (100, 100)–(200, 180) and returns the list's vertices.
  const ImVector<ImDrawVert>& paint(const SpritePainter& painter, const std::string& name,
                                    glm::vec4 tint = glm::vec4(1.0f)) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    EXPECT_TRUE(painter.paint(list, name, {100.0f, 100.0f}, {200.0f, 180.0f}, tint, 1.0f)) << name;
    return list.VtxBuffer;
  }
  static bool inside(const ImDrawVert& v, float slack) {
    return v.pos.x >= 100.0f - slack && v.pos.x <= 200.0f + slack && v.pos.y >= 100.0f - slack &&
           v.pos.y <= 180.0f + slack;
  }
  static bool shows(const ImVector<ImDrawVert>& verts, ImU32 colour) {
    for (const ImDrawVert& v : verts)
      if (v.col == colour) return true;
    return false;
  }
};

TEST_F(PaintedPicture, EveryBuiltInPictureDrawsInsideItsBox) {
  const SpritePainter painter;
  for (const char* name : {"soft_money_big",
                           "hard_money_big",
                           "key1_icon",
                           "energy_icon",
                           "medkit_big",
                           "star",
                           "hand",
                           "attention",
                           "light",
                           "reward",
                           "fighters",
                           "chest_closed_Key1",
                           "chest_open_Key2",
                           "miner_chest_3",
                           "quest_icon_get_n_triplekills",
                           "quest_icon_get_n_bullseye",
                           "quest_icon_kill_in_the_first_n_seconds",
                           "perk_icon_reload_speed",
                           "perk_icon_rotating_weapon",
                           "perk_icon_obstacles_rebound",
                           "perk_bg_arcane",
                           "world_icon_1",
                           "world_icon_4",
                           "league_bg_silver",
                           "armor_icon_3",
                           "ring_icon_8",
                           "weapon_icon_9",
                           "skin_icon_12",
                           "quality_bg_5"}) {
    const ImVector<ImDrawVert>& verts = paint(painter, name);
    EXPECT_GT(verts.Size, 8) << name;
    // Outlines may reach a line's width past the edge, no further.
    for (const ImDrawVert& v : verts) {
      if (inside(v, 4.0f)) continue;
      ADD_FAILURE() << name << " draws at " << v.pos.x << ", " << v.pos.y;
      break;
    }
  }
}

TEST_F(PaintedPicture, AModelPictureFitsItsBoxInItsPartsColoursAndTheTintMultiplies) {
  SpritePainter painter;
  // A long red handle and a blue head far off to the side: 3 units tall, well outside any box.
  engine::MeshPart handle{engine::MeshShape::Cylinder, {0.2f, 3.0f, 0.2f}, {0.0f, 1.5f, 0.0f}, {}, {1, 0, 0, 1}};
  engine::MeshPart head{engine::MeshShape::Box, {1.0f, 0.5f, 0.2f}, {0.8f, 2.9f, 0.0f}, {0, 0, 45}, {0, 0, 1, 1}};
  painter.setModel("weapon_icon_90", {handle, head}, -40.0f);
  ASSERT_TRUE(painter.hasModel("weapon_icon_90"));
  const ImVector<ImDrawVert>& verts = paint(painter, "weapon_icon_90");
  for (const ImDrawVert& v : verts) ASSERT_TRUE(inside(v, 4.0f)) << v.pos.x << ", " << v.pos.y;
  EXPECT_TRUE(shows(verts, IM_COL32(255, 0, 0, 255)));
  EXPECT_TRUE(shows(verts, IM_COL32(0, 0, 255, 255)));
  // A locked skin's picture is its silhouette in the tint.
  const ImVector<ImDrawVert>& dark = paint(painter, "weapon_icon_90", {0.0f, 0.0f, 0.0f, 0.4f});
  EXPECT_FALSE(shows(dark, IM_COL32(255, 0, 0, 255)));
  EXPECT_TRUE(shows(dark, IM_COL32(0, 0, 0, 102)));
  // Registered again, the name's picture is the new one, not a second copy.
  painter.setModel("weapon_icon_90", {head}, 0.0f);
  EXPECT_FALSE(shows(paint(painter, "weapon_icon_90"), IM_COL32(255, 0, 0, 255)));
}

}  // namespace
}  // namespace volley::desktop
