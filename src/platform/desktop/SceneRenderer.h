// SceneRenderer: draws the engine's drawing state (meshes, map colliders, poses, particles,
// trails) with OpenGL 3.3 core: one sun with a shadow map, sky ambient, fog, instancing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/FighterPose.h"
#include "platform/desktop/ShapeMeshes.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class MeshRenderer;
class Animator;
class ParticleSystem;
class TrailRenderer;
}  // namespace volley::engine

namespace volley::desktop {

// A world's palette: low saturation so that fighters and pick-ups stand out against it.
struct WorldStyle {
  glm::vec3 floor{0.56f, 0.70f, 0.45f};
  glm::vec3 floorAlt{0.52f, 0.66f, 0.42f};
  glm::vec3 wall{0.62f, 0.52f, 0.40f};
  glm::vec3 obstacle{0.66f, 0.58f, 0.46f};
  glm::vec3 sky{0.66f, 0.80f, 0.92f};  // clear colour, ambient from above and fog
  // Beyond the floor's edge: the land around the map (its checker colours are ignored; the
  // floor's are the two above).
  GroundLook ground;
  bool operator==(const WorldStyle&) const = default;
};

// What the renderer shows of a fighter beyond its model: a ring at its feet, given by the game
// each frame. Health is the interface's: each fighter's label carries its bar.
struct FighterMarker {
  glm::vec3 position{0.0f};  // feet, world units
  glm::vec4 ring{0.8f, 0.8f, 0.78f, 1.0f};
  // The fighter's model and how white it flashes (0 … 1, a hit just now); compared only.
  const engine::MeshRenderer* model = nullptr;
  float flash = 0.0f;
};

// The Battle Royale ring: a see-through wall that pulses while it shrinks.
struct RingWall {
  glm::vec3 center{0.0f};
  float radius = 0.0f;  // world units; 0 or less: no ring
  bool shrinking = false;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;                 // shape instances drawn in the colour pass
  int culledRenderers = 0;           // mesh renderers outside the view
  int triangles = 0;                 // submitted to the colour pass, the ground's included
  int shadowTriangles = 0;           // submitted to the shadow map
  int shadowCasters = 0;             // shape instances drawn into the shadow map
  int shadowedGroundTriangles = 0;   // of the ground's, those that sample the shadow map
  int particles = 0;                 // live effect particles
  double cpuMilliseconds = 0.0;      // building and submitting the frame (a software driver's waits included)
  double collectMilliseconds = 0.0;  // of it, walking the scene into instance lists
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Builds the shaders, shapes and the shadow map; needs a current OpenGL 3.3 context. False
  // with the reason in `error` when the context cannot do it.
  bool init(std::string& error);

  void setStyle(const WorldStyle& style) { style_ = style; }
  // The part roles of the fighter models (the one body plan every skin shares): models with an
  // animator that begin with this many parts are posed from their animator's parameters; up to
  // eight parts after them (hats and the like) move with the head.
  void setFighterRig(std::vector<PartRole> rig) { rig_ = std::move(rig); }
  // The fighters' rings and bars for the next frames (copied; at most MaxMarkers are kept).
  static constexpr size_t MaxMarkers = 128;
  void setMarkers(const std::vector<FighterMarker>& markers) {
    markers_.assign(markers.begin(),
                    markers.begin() + static_cast<std::ptrdiff_t>(std::min(markers.size(), MaxMarkers)));
  }

  void setRing(const RingWall& ring) { ring_ = ring; }

  // Draws one frame into the current framebuffer of `width` × `height` pixels; `dt` advances
  // poses, particles and trails (seconds).
  void draw(int width, int height, float dt);

  // Window pixels (origin top-left) of a world point as the last frame drew it; false behind
  // the camera or outside the window.
  bool project(const glm::vec3& world, glm::vec2& pixel) const;

  const RenderStats& stats() const { return stats_; }

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  struct Batch {
    std::array<std::vector<Instance>, UnitShapeCount> byShape;
    void clear() {
      for (auto& v : byShape) v.clear();
    }
  };
  struct Animated {
    engine::Ref<engine::MeshRenderer> self;
    engine::Ref<engine::Animator> animator;
    PoseState pose;
    int64_t lastFrame = 0;
  };
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float life = 0.0f;  // seconds left; 0 is free
    float span = 1.0f;
    float size = 0.2f;
    glm::vec4 color{1.0f};
  };
  struct EffectSeen {
    engine::Ref<engine::ParticleSystem> self;
    int64_t emitted = 0;
    float carry = 0.0f;  // fraction of a particle owed by a playing effect
    int64_t lastFrame = 0;
  };
  static constexpr int TrailPoints = 10;
  struct TrailSeen {
    engine::Ref<engine::TrailRenderer> self;
    std::array<glm::vec3, TrailPoints> points{};
    std::array<float, TrailPoints> ages{};
    int head = 0;
    int count = 0;
    int64_t clears = 0;
    int64_t lastFrame = 0;
  };

  void chooseCamera(int width, int height);
  void collectMeshes();
  void collectMap();
  void collectEffects(float dt);
  void addPart(Batch& batch, const glm::mat4& model, int shape, const glm::vec3& size, const glm::vec4& color);
  static void push(Batch& batch, UnitShape shape, const glm::mat4& model, const glm::vec4& color);
  void uploadAndDraw(bool shadowPass);
  // `faceted`: the shape with its faces' normals (the lit programs); else corners only.
  void drawRange(int shape, size_t start, size_t count, bool counted, bool coarse, bool faceted);
  void prune();

  WorldStyle style_;
  std::vector<PartRole> rig_;
  std::vector<FighterMarker> markers_;
  RingWall ring_;
  float ringPulse_ = 0.0f;

  uint32_t shadowProgram_ = 0, smallProgram_ = 0, landProgram_ = 0;
  // The shapes lit per corner with their faces' normals: fogged per corner, and per pixel for
  // the long ones.
  std::array<uint32_t, 2> litPrograms_{};
  std::array<std::array<int, 10>, 2> litUniforms_{};
  // The ground's programs: with the Battle Royale ring's tint; the plain one every other map
  // uses, which folds the light and the fog into two colours per corner; and the plain one
  // without the shadow map for the cells that no shadow reaches this frame, and the ring's
  // without it.
  std::array<uint32_t, 4> groundPrograms_{};
  std::array<int, 9> landUniforms_{};
  std::array<int, 7> smallUniforms_{};
  int shadowViewProjection_ = -1;
  std::array<std::array<int, 10>, 4> groundUniforms_{};
  std::array<int, 4> groundRingTint_{-1, -1, -1, -1}, groundShadow_{-1, -1, -1, -1};
  std::array<uint32_t, UnitShapeCount> vao_{}, vbo_{};
  std::array<int, UnitShapeCount> indexCount_{};
  std::array<uint32_t, UnitShapeCount> ebo_{};
  std::array<uint32_t, UnitShapeCount> facetVao_{}, facetVbo_{}, facetEbo_{};
  std::array<int, UnitShapeCount> facetIndexCount_{};
  uint32_t instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // instances the GPU buffer holds
  bool ready_ = false;

  // Opaque things that cast shadows, small opaque things that only take them, see-through things,
  // and the fighters' rings and bars (opaque, lit like the rest, but a ring flat on the floor or a
  // bar floating over a head has no shadow worth a pass). Small things, opaque or see-through, are
  // lit per corner (the small program).
  // Opaque casters whose balls and tubes are only a few texels across in the shadow map (heads,
  // limbs) are kept apart: they cast with the shapes of fewer sides, the same shadow for less
  // than half the triangles.
  // Casters longer than a few units (walls, big rocks) are apart too: they take the fog per pixel.
  Batch opaque_, small_, transparent_, smallTransparent_, uncast_, detail_, large_;
  static constexpr int BatchCount = 7;
  // The floors and the land around them: one static mesh, rebuilt when the floors or the style
  // change; drawn after the opaque things (the depth test spares what they cover), chunks out of
  // view left out.
  std::vector<GroundSlab> slabs_, builtSlabs_;
  WorldStyle builtStyle_;
  GroundMesh groundMesh_;
  uint32_t groundVao_ = 0, groundVbo_ = 0, groundEbo_ = 0;
  std::vector<int> groundCounts_, litCounts_;
  std::vector<const void*> groundOffsets_, litOffsets_;
  // Where the casters' shadows may fall this frame (x, z rectangles), and the lowest ground.
  struct Footprint {
    glm::vec2 min, max;
  };
  // Two shadow maps in turn. Sampling a map that the raster threads are still drawing makes the
  // software driver hold this thread until they finish it, so a frame samples the map drawn the
  // frame before (with that frame's light box and footprints) while this frame's is drawn. With no
  // map from the frame before, or after a cut of the camera, the frame samples its own.
  struct ShadowMap {
    uint32_t texture = 0, fbo = 0;
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 focus{0.0f};
    int64_t frame = -1;  // drawn in this frame (-1: never)
    std::vector<Footprint> footprints;
  };
  std::array<ShadowMap, 2> shadowMaps_;
  const ShadowMap* sampled_ = nullptr;  // the map this frame's lit shapes read
  float groundLow_ = 0.0f;
  void collectShadowFootprints();
  void rebuildGround();
  // `unshadowed`: the program for the chunks in view that no footprint touches (0: none, all
  // take `program`).
  void drawGround(const std::vector<GroundChunk>& chunks, uint32_t program, uint32_t unshadowed);
  bool outerGround_ = false;  // this frame has a map floor (so the background is land, not sky)
  std::vector<Instance> upload_;
  std::array<size_t, UnitShapeCount * BatchCount> rangeStart_{}, rangeCount_{};

  std::unordered_map<const engine::MeshRenderer*, Animated> animated_;
  std::unordered_map<const engine::ParticleSystem*, EffectSeen> effects_;
  std::unordered_map<const engine::TrailRenderer*, TrailSeen> trails_;
  std::vector<Particle> particles_;
  size_t nextParticle_ = 0;
  uint32_t noise_ = 12345u;
  int64_t frame_ = 0;
  float dt_ = 0.0f;
  float lobbyTurn_ = 0.0f;

  glm::mat4 view_{1.0f}, projection_{1.0f}, viewProjection_{1.0f}, lightViewProjection_{1.0f};
  std::array<glm::vec4, 6> planes_{};
  glm::vec3 eye_{0.0f}, focus_{0.0f};
  bool orthographic_ = false;
  glm::vec3 viewForward_{0.0f, 0.0f, 1.0f};
  // From a world point toward the camera (the view's reverse in an orthographic view).
  glm::vec3 toViewer(const glm::vec4& at) const { return orthographic_ ? -viewForward_ : eye_ - glm::vec3(at); }
  glm::vec3 toLight_{0.0f, 1.0f, 0.0f};
  int width_ = 1, height_ = 1;
  float pixelsPerUnit_ = 1e9f;  // of an orthographic view, for leaving out sub-pixel details
  RenderStats stats_;
};

}  // namespace volley::desktop
