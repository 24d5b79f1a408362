// SpritePainter: every picture the interface names (currencies, chests, rewards, quests, perks,
// worlds, weapons, skins, equipment), drawn from flat shapes by its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct ImDrawList;

namespace volley::engine {
struct MeshPart;
}

namespace volley::desktop {

// What a sprite name stands for: a picture this painter draws, a frame the widget renderer draws
// itself (panels, buttons, bars, cells), or a name nobody knows (drawn as a plain panel).
enum class SpriteKind { Unknown, Frame, Picture };

// Names are data (the layout, the catalogues, names built at run time), so the painter finds them
// in a table of exact names and name prefixes, each with a small painter; a trailing number (the
// id in "weapon_icon_12") reaches the painter. Pictures of models (every weapon, every skin) are
// flat views of the same parts the 3D renderer draws, registered at start-up; a model name not
// registered yet still draws its kind's generic picture. Painting allocates nothing.
class SpritePainter {
 public:
  static SpriteKind KindOf(std::string_view name);

  // Registers (or replaces) the picture `name` as the parts seen from the front (+z toward the
  // viewer, y up), turned by `tiltDegrees` in the picture's plane (weapons lean across it).
  void setModel(std::string_view name, const std::vector<engine::MeshPart>& parts, float tiltDegrees = 0.0f);
  bool hasModel(std::string_view name) const;

  // Draws picture `name` inside the pixel box `min`–`max` (ImGui's y runs down), its colours
  // multiplied by `tint` and faded by `alpha`; false when `name` is no picture.
  bool paint(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max, glm::vec4 tint, float alpha) const;

 private:
  struct Polygon {
    std::vector<glm::vec2> points;  // model units, y up, convex, counter-clockwise
    glm::vec4 color;
  };
  struct Model {
    std::string name;
    std::vector<Polygon> polygons;  // far to near
    glm::vec2 min{0.0f}, max{0.0f};
  };
  const Model* findModel(std::string_view name) const;
  std::vector<Model> models_;  // sorted by name
};

}  // namespace volley::desktop
