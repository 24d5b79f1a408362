// Renderer: something drawn, with the box it covers and whether a camera sees it; MeshRenderer
// holds a procedural model made of simple shapes.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"

namespace volley::engine {

struct Material {
  std::string mainTexture;  // "_MainTex"; "" draws the colour alone
  glm::vec4 color{1.0f};
};

// Drawn while enabled on an active object. The box (`boundsCenter` ± `boundsExtents`, in the
// object's space) is what the cameras test against, so off-screen rules work without a window.
class Renderer : public Component {
 public:
  Material material;
  glm::vec3 boundsCenter{0.0f};
  glm::vec3 boundsExtents{0.5f};

  // World-space centre and half size of the box as the transform has it now.
  glm::vec3 worldCenter() const;
  glm::vec3 worldExtents() const;
  // Enabled on an active object and inside the view of at least one active camera.
  bool isVisible() const;
};

enum class MeshShape { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3 };

// One shape of a procedural model, in the object's space.
struct MeshPart {
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec4 color{1.0f};
};

class MeshRenderer : public Renderer {
 public:
  std::vector<MeshPart> parts;
  // Fits the box around the parts (each part's own box, turned parts counted by their largest side).
  void fitBoundsToParts();

  // The mesh renderers enabled on active objects: what a window draws each frame.
  static const std::vector<MeshRenderer*>& All() { return DrawList<MeshRenderer>::members(); }
  void onEnable() override { DrawList<MeshRenderer>::join(this, drawSlot_); }
  void onDisable() override { DrawList<MeshRenderer>::leave(drawSlot_); }
  ~MeshRenderer() override { DrawList<MeshRenderer>::leave(drawSlot_); }

 private:
  friend class DrawList<MeshRenderer>;
  std::size_t drawSlot_ = DrawList<MeshRenderer>::None;
};

}  // namespace volley::engine
