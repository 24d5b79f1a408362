#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace volley::desktop {

namespace {

constexpr int ShadowSize = 1024;
constexpr float ShadowReach = 24.0f;  // half the side of the light's box in a match, world units
// Round things narrower than this cast with the coarse shapes: under about eight texels.
constexpr float ShadowDetail = 8.0f * 2.0f * ShadowReach / static_cast<float>(ShadowSize);
constexpr float NearlyOpaque = 0.85f;
// Longer than this (world units), a shape's fog is worked out per pixel: per corner, the ramp
// would be drawn straight across it.
constexpr float LongShape = 6.0f;
constexpr float ThinLimbPixels = 14.0f;  // across, under which a capsule is drawn with six sides
constexpr size_t MaxParticles = 2048;
constexpr int64_t ForgetAfterFrames = 240;  // cached poses, effects and trails not seen this long

// Opaque and see-through shapes: their faces are flat, so the light from the face's normal is
// the same at every corner and is worked out there, as is the fog (these shapes are a few units
// across at most, over which the fog's ramp is close to straight). What shows in shadow and what
// the sun adds come out fogged; per pixel only the shadow tap and a multiply-add are left.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 iModel;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform vec3 uFocus;
uniform vec2 uFog;
uniform float uFacing;  // -1 while the insides of open or see-through shapes are drawn
out vec4 vShade;  // rgb: the colour in shadow; a: the shape's alpha
out vec3 vSunAdds;
out vec3 vLight;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  // Normals go through the cofactors of the model's 3x3 part: right under any scale, no inverse.
  mat3 m = mat3(iModel);
  vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal * uFacing +
                     vec3(0.0, 1e-6, 0.0));
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 shadowed = iColor.rgb * (mix(uBounce, uSky, n.y * 0.5 + 0.5) + uSun * diffuse * 0.35);
  vec3 sunAdds = iColor.rgb * uSun * diffuse * 0.65;
#ifdef PIXEL_FOG
  vShade = vec4(shadowed, iColor.a);
  vSunAdds = sunAdds;
  vFlat = world.xz;
#else
  float fog = smoothstep(uFog.x, uFog.y, length(world.xz - uFocus.xz)) * 0.85;
  vShade = vec4(mix(shadowed, uSky, fog), iColor.a);
  vSunAdds = sunAdds * (1.0 - fog);
#endif
  vec3 l = (uLightViewProjection * world).xyz * 0.5 + 0.5;  // the light's box is orthographic
  vLight = vec3(l.xy, min(l.z - 0.003, 1.0));
  gl_Position = uViewProjection * world;
}
)";

// One tap: outside the light's box the texture's border reads as lit.
const char* const LitFragment = R"(#version 330 core
in vec4 vShade;
in vec3 vSunAdds;
in vec3 vLight;
uniform sampler2DShadow uShadow;
uniform vec3 uSky;
uniform vec3 uFocus;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec3 c = vShade.rgb + vSunAdds * texture(uShadow, vLight);
#ifdef PIXEL_FOG
  c = mix(c, uSky, smoothstep(uFog.x, uFog.y, length(vFlat - uFocus.xz)) * 0.85);
#endif
  fragColor = vec4(c, vShade.a);
}
)";

// Long shapes (walls, the Battle Royale ring) span much of the fog's ramp: they take it per pixel.
const char* const PixelFogVertexHead = "#version 330 core\n#define PIXEL_FOG\nout vec2 vFlat;\n";
const char* const PixelFogFragmentHead = "#version 330 core\n#define PIXEL_FOG\nin vec2 vFlat;\n";

// The floors fill most of the screen, so everything but the shadow is worked out per corner of
// the ground mesh (its cells carry the checker's colours, the land its own): the light from the
// corner's normal split into the part in shadow and the sun's share on top, and the fog. Per pixel
// only one shadow tap, the Battle Royale ring's tint and the two mixes are left.
const char* const GroundVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in float aHaze;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform vec3 uFocus;
uniform vec2 uFog;
uniform vec4 uRing;  // the Battle Royale ring: centre x, z, radius, tint strength (0: none)
out vec3 vColor;
out vec3 vShadowed;
out vec3 vSunShare;
out vec3 vLight;
out float vFog;
out float vRing;
void main() {
  vec4 world = vec4(aPosition, 1.0);
  vec4 l = uLightViewProjection * world;
  vec3 s = l.xyz / l.w * 0.5 + 0.5;
  vLight = vec3(s.xy, min(s.z - 0.003, 1.0));
  float diffuse = max(dot(aNormal, uToLight), 0.0);
  vShadowed = mix(uBounce, uSky, aNormal.y * 0.5 + 0.5) + uSun * diffuse * 0.35;
  vSunShare = uSun * diffuse * 0.65;
  vColor = aColor;
  vFog = max(smoothstep(uFog.x, uFog.y, length(aPosition.xz - uFocus.xz)) * 0.85, aHaze);
  vRing = uRing.w > 0.0 ? length(aPosition.xz - uRing.xy) - uRing.z : -1.0;
  gl_Position = uViewProjection * world;
}
)";

const char* const GroundFragment = R"(#version 330 core
in vec3 vColor;
in vec3 vShadowed;
in vec3 vSunShare;
in vec3 vLight;
in float vFog;
in float vRing;
uniform vec3 uFogColor;
uniform float uRingTint;
uniform sampler2DShadow uShadow;
out vec4 fragColor;
void main() {
  // Outside the ring the floor turns a warning violet, so the safe circle reads at a glance.
  vec3 base = vRing > 0.0 ? mix(vColor, vec3(0.55, 0.25, 0.75), uRingTint) : vColor;
  // One tap (outside the map the texture's border reads as lit); none where no shadow falls.
#ifdef UNSHADOWED
  vec3 c = base * (vShadowed + vSunShare);
#else
  vec3 c = base * (vShadowed + vSunShare * texture(uShadow, vLight));
#endif
  fragColor = vec4(mix(c, uFogColor, vFog), 1.0);
}
)";

// Without the ring the colour of a corner is fixed but for the shadow, so the light and the fog
// fold into what shows in shadow and what the sun adds (both fogged): per pixel one shadow tap
// and one multiply-add. The corners of a cell share its colour and normal, so the picture is the
// same as the ring program's without a tint. Cells that no caster's shadow reaches this frame
// take the UNSHADOWED variant: the sum is worked out per corner and a pixel is a copy of it.
const char* const GroundPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in float aHaze;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform vec3 uFocus;
uniform vec2 uFog;
uniform vec3 uFogColor;
out vec3 vShade;
#ifndef UNSHADOWED
out vec3 vSunAdds;
out vec3 vLight;
#endif
void main() {
  vec4 world = vec4(aPosition, 1.0);
  float diffuse = max(dot(aNormal, uToLight), 0.0);
  vec3 shadowed = mix(uBounce, uSky, aNormal.y * 0.5 + 0.5) + uSun * diffuse * 0.35;
  float fog = max(smoothstep(uFog.x, uFog.y, length(aPosition.xz - uFocus.xz)) * 0.85, aHaze);
  vShade = mix(aColor * shadowed, uFogColor, fog);
  vec3 sunAdds = aColor * uSun * diffuse * 0.65 * (1.0 - fog);
#ifdef UNSHADOWED
  vShade += sunAdds;
#else
  vSunAdds = sunAdds;
  vec4 l = uLightViewProjection * world;
  vec3 s = l.xyz / l.w * 0.5 + 0.5;
  vLight = vec3(s.xy, min(s.z - 0.003, 1.0));
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const GroundPlainFragment = R"(#version 330 core
in vec3 vShade;
#ifdef UNSHADOWED
out vec4 fragColor;
void main() { fragColor = vec4(vShade, 1.0); }
#else
in vec3 vSunAdds;
in vec3 vLight;
uniform sampler2DShadow uShadow;
out vec4 fragColor;
void main() { fragColor = vec4(vShade + vSunAdds * texture(uShadow, vLight), 1.0); }
#endif
)";

const char* const UnshadowedHead = "#version 330 core\n#define UNSHADOWED\n";

// The land beyond the reach of the walls' shadows: lit, tinted and fogged per corner, like the
// small things, so its many pixels cost no more than a copy of the colour.
const char* const LandVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in float aHaze;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform vec3 uFocus;
uniform vec2 uFog;
uniform vec4 uRing;
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
  vec3 base = aColor;
  if (uRing.w > 0.0 && length(aPosition.xz - uRing.xy) > uRing.z) base = mix(base, vec3(0.55, 0.25, 0.75), uRing.w);
  float diffuse = max(dot(aNormal, uToLight), 0.0);
  vec3 c = base * (mix(uBounce, uSky, aNormal.y * 0.5 + 0.5) + uSun * diffuse);
  float fog = max(smoothstep(uFog.x, uFog.y, length(aPosition.xz - uFocus.xz)) * 0.85, aHaze);
  vColor = vec4(mix(c, uFogColor, fog), 1.0);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Small things (bottles, coins, crumbs) are a few pixels across: a software rasteriser runs the
// fragment shader for whole blocks of pixels per triangle, so for them the light is worked out
// per corner (the corner's direction from the centre stands for the normal) and the fragment
// shader only passes the colour on.
const char* const SmallVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 iModel;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform vec3 uFocus;
uniform vec2 uFog;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iModel) * aPosition + vec3(0.0, 1e-4, 0.0));
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 c = iColor.rgb * (mix(uBounce, uSky, n.y * 0.5 + 0.5) + uSun * diffuse);
  float fog = smoothstep(uFog.x, uFog.y, length(world.xz - uFocus.xz));
  vColor = vec4(mix(c, uSky, fog * 0.85), iColor.a);
  gl_Position = uViewProjection * world;
}
)";

const char* const SmallFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// `head` stands in for the source's first line (its #version) when given: a variant's defines.
uint32_t compile(GLenum kind, const char* source, std::string& error, const char* head = nullptr) {
  const GLuint shader = glCreateShader(kind);
  const char* body = source;
  if (head)
    if (const char* eol = std::strchr(source, '\n')) body = eol + 1;
  const char* parts[] = {head ? head : "", body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

uint32_t link(const char* vertex, const char* fragment, std::string& error, const char* vertexHead = nullptr,
              const char* fragmentHead = nullptr) {
  const uint32_t vs = compile(GL_VERTEX_SHADER, vertex, error, vertexHead);
  if (!vs) return 0;
  const uint32_t fs = compile(GL_FRAGMENT_SHADER, fragment, error, fragmentHead);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program did not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GLint uniform(uint32_t program, const char* name) { return glGetUniformLocation(program, name); }

glm::mat4 partMatrix(const glm::vec3& position, const glm::vec3& eulerDegrees) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  if (eulerDegrees != glm::vec3(0.0f)) m *= glm::mat4_cast(engine::Transform::eulerToRotation(eulerDegrees));
  return m;
}

// Frustum planes (inside: dot(plane, (p, 1)) ≥ 0) from a view-projection matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

// An axis-aligned box is out of view when all of it lies behind one plane.
bool boxVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& lo, const glm::vec3& hi) {
  for (const glm::vec4& p : planes) {
    const glm::vec3 far(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  particles_.resize(MaxParticles);
  animated_.reserve(256);
  effects_.reserve(256);
  trails_.reserve(128);
  upload_.reserve(16384);
  for (ShadowMap& m : shadowMaps_) m.footprints.reserve(8192);
  slabs_.reserve(16);
  builtSlabs_.reserve(16);
  for (auto* batch : {&opaque_, &small_, &transparent_, &smallTransparent_, &uncast_, &detail_, &large_})
    for (auto& v : batch->byShape) v.reserve(8192);
}

SceneRenderer::~SceneRenderer() {
  if (!ready_) return;
  for (const uint32_t p : litPrograms_) glDeleteProgram(p);
  glDeleteProgram(shadowProgram_);
  for (const uint32_t p : groundPrograms_) glDeleteProgram(p);
  glDeleteProgram(smallProgram_);
  glDeleteProgram(landProgram_);
  glDeleteVertexArrays(UnitShapeCount, vao_.data());
  glDeleteBuffers(UnitShapeCount, vbo_.data());
  glDeleteBuffers(UnitShapeCount, ebo_.data());
  glDeleteVertexArrays(UnitShapeCount, facetVao_.data());
  glDeleteBuffers(UnitShapeCount, facetVbo_.data());
  glDeleteBuffers(UnitShapeCount, facetEbo_.data());
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &groundVao_);
  glDeleteBuffers(1, &groundVbo_);
  glDeleteBuffers(1, &groundEbo_);
  for (ShadowMap& m : shadowMaps_) {
    glDeleteFramebuffers(1, &m.fbo);
    glDeleteTextures(1, &m.texture);
  }
}

bool SceneRenderer::init(std::string& error) {
  litPrograms_[0] = link(LitVertex, LitFragment, error);
  if (!litPrograms_[0]) return false;
  litPrograms_[1] = link(LitVertex, LitFragment, error, PixelFogVertexHead, PixelFogFragmentHead);
  if (!litPrograms_[1]) return false;
  shadowProgram_ = link(ShadowVertex, ShadowFragment, error);
  if (!shadowProgram_) return false;
  groundPrograms_[0] = link(GroundVertexShader, GroundFragment, error);
  if (!groundPrograms_[0]) return false;
  groundPrograms_[1] = link(GroundPlainVertex, GroundPlainFragment, error);
  if (!groundPrograms_[1]) return false;
  groundPrograms_[2] = link(GroundPlainVertex, GroundPlainFragment, error, UnshadowedHead, UnshadowedHead);
  if (!groundPrograms_[2]) return false;
  groundPrograms_[3] = link(GroundVertexShader, GroundFragment, error, nullptr, UnshadowedHead);
  if (!groundPrograms_[3]) return false;
  smallProgram_ = link(SmallVertex, SmallFragment, error);
  if (!smallProgram_) return false;
  landProgram_ = link(LandVertex, SmallFragment, error);
  if (!landProgram_) return false;
  // Looked up once: a name lookup per uniform per frame is measurable on a software driver.
  shadowViewProjection_ = uniform(shadowProgram_, "uViewProjection");
  const char* const litNames[] = {
      "uViewProjection", "uLightViewProjection", "uToLight", "uSun", "uSky", "uBounce", "uFocus", "uFog", "uShadow",
      "uFacing"};
  const char* const groundNames[] = {
      "uViewProjection", "uLightViewProjection", "uToLight", "uSun", "uSky", "uBounce", "uFocus", "uFog", "uRing",
      "uFogColor"};
  const char* const smallNames[] = {"uViewProjection", "uToLight", "uSun", "uSky", "uBounce", "uFocus", "uFog"};
  const char* const landNames[] = {"uViewProjection", "uToLight", "uSun",  "uSky",     "uBounce",
                                   "uFocus",          "uFog",     "uRing", "uFogColor"};
  // One name for each location slot: a missing name would be read past the end.
  static_assert(std::size(landNames) == std::tuple_size_v<decltype(landUniforms_)>);
  static_assert(std::size(litNames) == std::tuple_size_v<decltype(litUniforms_)::value_type>);
  static_assert(std::size(groundNames) == std::tuple_size_v<decltype(groundUniforms_)::value_type>);
  static_assert(std::size(smallNames) == std::tuple_size_v<decltype(smallUniforms_)>);
  for (size_t i = 0; i < smallUniforms_.size(); ++i) smallUniforms_[i] = uniform(smallProgram_, smallNames[i]);
  for (size_t g = 0; g < litPrograms_.size(); ++g)
    for (size_t i = 0; i < litUniforms_[g].size(); ++i) litUniforms_[g][i] = uniform(litPrograms_[g], litNames[i]);
  for (size_t g = 0; g < groundPrograms_.size(); ++g) {
    // The plain program has no ring: its lookups give -1, which setting a uniform ignores.
    for (size_t i = 0; i < groundUniforms_[g].size(); ++i)
      groundUniforms_[g][i] = uniform(groundPrograms_[g], groundNames[i]);
    groundRingTint_[g] = uniform(groundPrograms_[g], "uRingTint");
    groundShadow_[g] = uniform(groundPrograms_[g], "uShadow");
  }
  for (size_t i = 0; i < landUniforms_.size(); ++i) landUniforms_[i] = uniform(landProgram_, landNames[i]);

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(UnitShapeCount, vao_.data());
  glGenBuffers(UnitShapeCount, vbo_.data());
  glGenBuffers(UnitShapeCount, ebo_.data());
  for (int s = 0; s < UnitShapeCount; ++s) {
    const IndexedShape shape = IndexTriangles(BuildUnitShape(static_cast<UnitShape>(s)));
    indexCount_[static_cast<size_t>(s)] = static_cast<int>(shape.indices.size());
    glBindVertexArray(vao_[static_cast<size_t>(s)]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[static_cast<size_t>(s)]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(glm::vec3)),
                 shape.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_[static_cast<size_t>(s)]);  // kept by the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(uint16_t)),
                 shape.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    for (GLuint a = 1; a <= 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glGenVertexArrays(UnitShapeCount, facetVao_.data());
  glGenBuffers(UnitShapeCount, facetVbo_.data());
  glGenBuffers(UnitShapeCount, facetEbo_.data());
  for (int s = 0; s < UnitShapeCount; ++s) {
    const size_t k = static_cast<size_t>(s);
    const FacetedShape shape = FacetTriangles(BuildUnitShape(static_cast<UnitShape>(s)));
    facetIndexCount_[k] = static_cast<int>(shape.indices.size());
    glBindVertexArray(facetVao_[k]);
    glBindBuffer(GL_ARRAY_BUFFER, facetVbo_[k]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(FacetedShape::Corner)),
                 shape.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, facetEbo_[k]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(uint16_t)),
                 shape.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(FacetedShape::Corner);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FacetedShape::Corner, position)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FacetedShape::Corner, normal)));
    for (GLuint a = 1; a <= 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glGenVertexArrays(1, &groundVao_);
  glGenBuffers(1, &groundVbo_);
  glGenBuffers(1, &groundEbo_);
  glBindVertexArray(groundVao_);
  glBindBuffer(GL_ARRAY_BUFFER, groundVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, groundEbo_);
  const GLsizei stride = sizeof(GroundVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GroundVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GroundVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GroundVertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GroundVertex, haze)));
  glBindVertexArray(0);

  bool complete = true;
  for (ShadowMap& m : shadowMaps_) {
    glGenTextures(1, &m.texture);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    // Sixteen bits are steps of a 65 000th of the light's 99 units, far finer than the comparison's
    // bias, and half the memory that each frame clears, writes and samples.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, ShadowSize, ShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Beyond the light's box nothing is in shadow: the border is the far depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ready_ = true;  // what exists is released by the destructor from here on
  if (!complete) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  return true;
}

void SceneRenderer::chooseCamera(int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const engine::Camera* cam = nullptr;
  for (const engine::Camera* c : engine::Camera::AllCameras())
    if (c->isActiveAndEnabled()) {
      cam = c;
      break;
    }
  // The game's coordinates are left-handed (x right, y up, z forward), hence the LH matrices.
  pixelsPerUnit_ = 1e9f;  // a perspective view keeps every detail
  if (cam) {
    const engine::Transform& t = cam->transform();
    eye_ = t.position();
    const glm::vec3 forward = t.forward();
    orthographic_ = cam->orthographic;
    viewForward_ = forward;
    view_ = glm::lookAtLH(eye_, eye_ + forward, t.up());
    if (cam->orthographic) {
      const float h = cam->orthographicSize;
      projection_ = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, cam->nearClip, cam->farClip);
      pixelsPerUnit_ = static_cast<float>(height) / (2.0f * std::max(h, 0.01f));
    } else {
      projection_ = glm::perspectiveLH_NO(glm::radians(cam->fieldOfView), aspect, cam->nearClip, cam->farClip);
    }
    // Where the view meets the ground: the centre of the light's box and of the fog.
    focus_ = forward.y < -0.05f ? eye_ + forward * (-eye_.y / forward.y) : eye_ + forward * 10.0f;
  } else {
    // The lobby: a three-quarter view of the fighter, swaying slowly from side to side.
    orthographic_ = false;
    lobbyTurn_ = std::fmod(lobbyTurn_ + dt_ * 0.25f, 6.2831853f);
    const float turn = 0.5f + std::sin(lobbyTurn_) * 0.35f;
    const glm::vec3 target = focus_ + glm::vec3(0.0f, 1.0f, 0.0f);
    eye_ = target + glm::vec3(std::sin(turn) * 4.6f, 1.3f, std::cos(turn) * 4.6f);
    view_ = glm::lookAtLH(eye_, target, glm::vec3(0.0f, 1.0f, 0.0f));
    projection_ = glm::perspectiveLH_NO(glm::radians(38.0f), aspect, 0.1f, 200.0f);
  }
  viewProjection_ = projection_ * view_;
  planes_ = frustumPlanes(viewProjection_);

  // The sun stands high and a little toward the camera, so the faces the player sees are lit.
  const glm::vec3 towardCamera =
      glm::normalize(glm::vec3(eye_.x - focus_.x, 0.0f, eye_.z - focus_.z) + glm::vec3(1e-4f));
  toLight_ = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) + towardCamera * 0.45f +
                            glm::vec3(towardCamera.z, 0.0f, -towardCamera.x) * 0.3f);
  const glm::vec3 toLight = toLight_;
  const glm::mat4 lightView = glm::lookAtLH(focus_ + toLight * 45.0f, focus_, glm::vec3(0.0f, 0.0f, 1.0f));
  const float reach = cam ? ShadowReach : 8.0f;
  lightViewProjection_ = glm::orthoLH_NO(-reach, reach, -reach, reach, 1.0f, 100.0f) * lightView;
  // The box follows the camera in whole texels: still things' shadow edges stay put while it moves
  // (no crawl), and a map drawn the frame before lays them where this frame's would.
  const float half = static_cast<float>(ShadowSize) * 0.5f;
  const glm::vec2 texel = glm::vec2(lightViewProjection_[3]) * half;
  const glm::vec2 shift = (glm::round(texel) - texel) / half;
  lightViewProjection_ = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * lightViewProjection_;
}

void SceneRenderer::push(Batch& batch, UnitShape shape, const glm::mat4& model, const glm::vec4& color) {
  // Back faces are culled, so a mirrored matrix (a negative scale) would show a shape's inside.
  // Every unit shape is symmetric across its own x = 0 plane: flipping x back gives the same
  // surface with the winding the culling expects.
  glm::mat4 m = model;
  if (shape != UnitShape::BoxFront && glm::determinant(glm::mat3(m)) < 0.0f) m[0] = -m[0];
  batch.byShape[static_cast<size_t>(shape)].push_back({m, color});
}

void SceneRenderer::addPart(Batch& batch, const glm::mat4& model, int shape, const glm::vec3& size,
                            const glm::vec4& color) {
  // Details under a few pixels on screen are left out (a bottle's neck from the match camera);
  // small things get fewer sides and no shadow of their own (a bottle's would be a few pixels).
  const float largest = std::max(size.x, std::max(size.y, size.z));
  if (largest * pixelsPerUnit_ < 4.0f) return;
  const bool small = largest < 0.45f;
  // Across its round section (a capsule's length does not make its shadow's outline finer).
  const float round = std::max(size.x, size.z);
  Batch* target = &batch;
  if (small)
    target = &batch == &opaque_ ? &small_ : &batch == &transparent_ ? &smallTransparent_ : &batch;
  else if (&batch == &opaque_ && shape != static_cast<int>(engine::MeshShape::Box) && round < ShadowDetail)
    target = &detail_;
  else if (&batch == &opaque_ &&
           std::max({glm::length(glm::vec3(model[0])) * size.x, glm::length(glm::vec3(model[1])) * size.y,
                     glm::length(glm::vec3(model[2])) * size.z}) > LongShape)
    target = &large_;
  Batch& into = *target;
  // A ball under two dozen pixels across shows no more of its outline with six bands than four.
  const UnitShape ball = small                            ? UnitShape::SphereLow
                         : round * pixelsPerUnit_ < 24.0f ? UnitShape::SphereMid
                                                          : UnitShape::Sphere;
  // Under ten pixels a six-sided tube and a box look alike, and the box has half the triangles.
  const UnitShape tube = largest * pixelsPerUnit_ < 10.0f ? UnitShape::Box
                         : small                          ? UnitShape::CylinderLow
                                                          : UnitShape::Cylinder;
  if (shape == static_cast<int>(engine::MeshShape::Capsule)) {
    // A cylinder between two balls, so the ends stay round however long the capsule is.
    const float d = std::max(std::min(size.x, size.z), 0.001f);
    const float body = std::max(size.y - d, 0.0f);
    // A limb a dozen pixels thick shows six sides as well as twelve: tube and ends take six.
    const bool thin = round * pixelsPerUnit_ < ThinLimbPixels;
    push(into, thin && tube == UnitShape::Cylinder ? UnitShape::CylinderLow : tube,
         glm::scale(model, glm::vec3(size.x, body, size.z)), color);
    for (const float end : {-0.5f, 0.5f}) {
      const glm::mat4 cap = glm::translate(model, glm::vec3(0.0f, end * body, 0.0f));
      push(into, thin ? UnitShape::SphereLow : ball, glm::scale(cap, glm::vec3(size.x, d, size.z)), color);
    }
    return;
  }
  const UnitShape unit = shape == static_cast<int>(engine::MeshShape::Sphere)     ? ball
                         : shape == static_cast<int>(engine::MeshShape::Cylinder) ? tube
                                                                                  : UnitShape::Box;
  const glm::mat4 placed = glm::scale(model, size);
  // Small boxes (the bottles, by the thousand) draw the three sides that face the match camera.
  // Mirrored, a side's gradient runs across the other diagonal: only seen where a box is large
  // on screen, as in the lobby's close view, which keeps the whole box.
  if (orthographic_ && unit == UnitShape::Box && (&into == &small_ || &into == &smallTransparent_))
    push(into, UnitShape::BoxFront, FaceToward(placed, toViewer(placed[3])), color);
  else
    push(into, unit, placed, color);
}

void SceneRenderer::collectMeshes() {
  bool lobbyTargetFound = false;
  for (engine::MeshRenderer* r : engine::MeshRenderer::All()) {
    if (r->parts.empty()) continue;
    const glm::vec3 centre = r->worldCenter();
    // Parts past the body plan (hats, collars, packs) ride on the head.
    const bool rigged = !rig_.empty() && r->parts.size() >= rig_.size() && r->parts.size() <= rig_.size() + 8;
    Animated* animated = nullptr;
    if (rigged) {
      animated = &animated_[r];
      if (animated->self.get() != r) {
        *animated = Animated{};
        animated->self = r->gameObject().getComponentRef<engine::MeshRenderer>();
        animated->animator = r->gameObject().getComponentRef<engine::Animator>();
      }
      animated->lastFrame = frame_;
      // Without a scene camera (the lobby) the view frames the first posed figure.
      if (animated->animator && !lobbyTargetFound && engine::Camera::AllCameras().empty()) {
        focus_ = r->transform().position();
        lobbyTargetFound = true;
      }
    }
    const float radius = std::max(r->worldExtents().x, 0.5f) + (rigged ? 1.2f : 0.2f);
    if (!sphereVisible(planes_, centre, radius)) {
      ++stats_.culledRenderers;
      continue;
    }
    glm::mat4 world = r->transform().localToWorldMatrix();
    // A fighter hit just now flashes white for a moment.
    float flash = 0.0f;
    if (rigged)
      for (const FighterMarker& f : markers_)
        if (f.model == r) flash = std::clamp(f.flash, 0.0f, 1.0f);
    const PoseState* pose = nullptr;
    if (animated) {
      if (const engine::Animator* animator = animated->animator.get()) {
        AdvancePose(animated->pose, *animator, dt_);
        pose = &animated->pose;
        world *= RootPose(animated->pose);
      }
    }
    for (size_t i = 0; i < r->parts.size(); ++i) {
      const engine::MeshPart& p = r->parts[i];
      glm::mat4 m = world;
      if (pose) m *= PartPose(*pose, i < rig_.size() ? rig_[i] : PartRole::Head, p);
      m *= partMatrix(p.position, p.rotation);
      // The parts carry their own colours; the material's colour is the model's main one, a summary.
      glm::vec4 color =
          flash > 0.0f ? glm::vec4(glm::mix(glm::vec3(p.color), glm::vec3(1.0f), flash), p.color.a) : p.color;
      // Nearly opaque parts (the bottles' glass) are drawn opaque: a tenth of the floor showing
      // through a few pixels is not seen, and blending them costs a read of every pixel and
      // their place after everything else.
      const bool seeThrough = color.a < NearlyOpaque;
      if (!seeThrough) color.a = 1.0f;
      addPart(seeThrough ? transparent_ : opaque_, m, static_cast<int>(p.shape), p.size, color);
    }
  }
  // Rings on the ground at the fighters' feet.
  for (const FighterMarker& f : markers_) {
    if (!sphereVisible(planes_, f.position, 0.8f)) continue;  // out of view: its triangles would be clipped away
    const glm::mat4 ring = glm::translate(glm::mat4(1.0f), glm::vec3(f.position.x, 0.03f, f.position.z));
    uncast_.byShape[static_cast<size_t>(UnitShape::Cylinder)].push_back(
        {glm::scale(ring, glm::vec3(1.5f, 0.04f, 1.5f)), f.ring});
  }
}

void SceneRenderer::collectMap() {
  const int ground = engine::Layers::NameToLayer("Ground");
  const int obstacles = engine::Layers::NameToLayer("Obstacles");
  const int low = engine::Layers::NameToLayer("PlayerObstacles");
  outerGround_ = false;
  for (const physics::Collider* c : physics::Collider::Enabled()) {
    if (c->isTrigger() || c->attachedRigidbody()) continue;
    const engine::GameObject& obj = c->gameObject();
    const int layer = obj.layer();
    if (layer != ground && layer != obstacles && layer != low) continue;
    if (obj.getComponent<engine::MeshRenderer>()) continue;  // it draws itself
    if (layer == ground) {
      // The walkable top is the object's height; the slab hangs below it.
      const physics::Bounds b = c->bounds();
      const glm::vec3 half = b.size() * 0.5f;
      slabs_.push_back({{b.center.x - half.x, b.center.z - half.z},
                        {b.center.x + half.x, b.center.z + half.z},
                        obj.transform().position().y});
      outerGround_ = true;
      continue;
    }
    const glm::mat4 world = obj.transform().localToWorldMatrix() * glm::translate(glm::mat4(1.0f), c->center());
    const glm::vec3 scale = glm::abs(obj.transform().lossyScale());
    const bool wall = std::max(scale.x, scale.z) >= 10.0f;
    glm::vec4 color(wall ? style_.wall : style_.obstacle, 1.0f);
    if (layer == low) color = glm::vec4(style_.wall * 0.9f + 0.1f, 1.0f);
    switch (c->shape()) {
      case physics::ColliderShape::Box:
        addPart(opaque_, world, static_cast<int>(engine::MeshShape::Box),
                static_cast<const physics::BoxCollider*>(c)->size(), color);
        break;
      case physics::ColliderShape::Sphere: {
        const float d = static_cast<const physics::SphereCollider*>(c)->radius() * 2.0f;
        addPart(opaque_, world, static_cast<int>(engine::MeshShape::Sphere), glm::vec3(d), color);
        break;
      }
      case physics::ColliderShape::Capsule: {
        const auto* cap = static_cast<const physics::CapsuleCollider*>(c);
        const float d = cap->radius() * 2.0f;
        addPart(opaque_, world, static_cast<int>(engine::MeshShape::Capsule),
                glm::vec3(d, std::max(cap->height(), d), d), color);
        break;
      }
    }
  }
}

void SceneRenderer::collectEffects(float dt) {
  auto random = [this] {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / 16777216.0f;
  };
  auto spawn = [&](const glm::vec3& at, float size) {
    Particle& p = particles_[nextParticle_];
    nextParticle_ = (nextParticle_ + 1) % particles_.size();
    p.position = at + glm::vec3(random() - 0.5f, random() * 0.3f, random() - 0.5f) * 0.4f;
    p.velocity = glm::vec3((random() - 0.5f) * 2.0f, 1.0f + random() * 1.5f, (random() - 0.5f) * 2.0f);
    p.span = p.life = 0.45f + random() * 0.35f;
    p.size = std::clamp(size * 0.3f, 0.07f, 0.45f);
    const float warm = random() * 0.15f;
    p.color = glm::vec4(1.0f, 0.95f - warm, 0.85f - warm * 2.0f, 0.8f);
  };
  for (engine::ParticleSystem* ps : engine::ParticleSystem::All()) {
    EffectSeen& e = effects_[ps];
    if (e.self.get() != ps) {
      e = EffectSeen{};
      e.self = ps->gameObject().getComponentRef<engine::ParticleSystem>();
      e.emitted = ps->emittedCount();  // bursts from before it was first seen are over
    }
    e.lastFrame = frame_;
    const int64_t burst = std::min<int64_t>(ps->emittedCount() - e.emitted, 24);
    e.emitted = ps->emittedCount();
    for (int64_t i = 0; i < burst; ++i) spawn(ps->lastEmitPosition(), ps->startSize);
    if (ps->isPlaying()) {
      e.carry += dt * 6.0f;
      const glm::vec3 at = ps->transform().position();
      for (; e.carry >= 1.0f; e.carry -= 1.0f) spawn(at, ps->startSize);
    }
  }
  // Effect particles and trail dots are small boxes: their three sides toward the camera.
  auto& boxes = smallTransparent_.byShape[static_cast<size_t>(UnitShape::BoxFront)];
  for (Particle& p : particles_) {
    if (p.life <= 0.0f) continue;
    p.life -= dt;
    p.velocity.y -= 4.0f * dt;
    p.position += p.velocity * dt;
    if (p.life <= 0.0f) continue;
    ++stats_.particles;
    const float k = p.life / p.span;
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(p.size * (0.4f + 0.6f * k)));
    boxes.push_back({FaceToward(m, toViewer(m[3])), glm::vec4(glm::vec3(p.color), p.color.a * k)});
  }

  if (ring_.radius > 0.0f) {
    ringPulse_ = std::fmod(ringPulse_ + dt * 3.0f, 6.2831853f);
    const float alpha = ring_.shrinking ? 0.45f + 0.15f * std::sin(ringPulse_) : 0.4f;
    const glm::vec3 at(ring_.center.x, 1.5f, ring_.center.z);
    transparent_.byShape[static_cast<size_t>(UnitShape::Tube)].push_back(
        {glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(ring_.radius * 2.0f, 3.0f, ring_.radius * 2.0f)),
         glm::vec4(0.3f, 0.6f, 1.0f, alpha)});
  }

  auto& balls = smallTransparent_.byShape[static_cast<size_t>(UnitShape::SphereLow)];
  // A trail's points are a few pixels across from the match camera: there a box draws the same
  // dot with a third of the triangles.
  auto& dots = smallTransparent_.byShape[static_cast<size_t>(UnitShape::BoxFront)];
  for (engine::TrailRenderer* tr : engine::TrailRenderer::All()) {
    TrailSeen& s = trails_[tr];
    if (s.self.get() != tr) {
      s = TrailSeen{};
      s.self = tr->gameObject().getComponentRef<engine::TrailRenderer>();
      s.clears = tr->clearCount();
    }
    s.lastFrame = frame_;
    if (tr->clearCount() != s.clears) {
      s.clears = tr->clearCount();
      s.count = 0;
    }
    for (int i = 0; i < s.count; ++i) s.ages[static_cast<size_t>((s.head - 1 - i + TrailPoints) % TrailPoints)] += dt;
    const float span = std::max(tr->time, 0.05f);
    while (s.count > 0 && s.ages[static_cast<size_t>((s.head - s.count + TrailPoints) % TrailPoints)] > span) --s.count;
    if (tr->emitting) {
      s.points[static_cast<size_t>(s.head)] = tr->transform().position();
      s.ages[static_cast<size_t>(s.head)] = 0.0f;
      s.head = (s.head + 1) % TrailPoints;
      s.count = std::min(s.count + 1, TrailPoints);
    }
    for (int i = 0; i < s.count; ++i) {
      const size_t k = static_cast<size_t>((s.head - 1 - i + TrailPoints) % TrailPoints);
      const float fade = 1.0f - s.ages[k] / span;
      const float size = 0.05f + 0.2f * fade;
      const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), s.points[k]), glm::vec3(size));
      const glm::vec4 glow(1.0f, 0.95f, 0.6f, 0.55f * fade);
      if (size * pixelsPerUnit_ < 8.0f)
        dots.push_back({FaceToward(m, toViewer(m[3])), glow});
      else
        balls.push_back({m, glow});
    }
  }
}

void SceneRenderer::prune() {
  const int64_t before = frame_ - ForgetAfterFrames;
  std::erase_if(animated_, [before](const auto& kv) { return kv.second.lastFrame < before; });
  std::erase_if(effects_, [before](const auto& kv) { return kv.second.lastFrame < before; });
  std::erase_if(trails_, [before](const auto& kv) { return kv.second.lastFrame < before; });
}

void SceneRenderer::drawRange(int shape, size_t start, size_t count, bool counted, bool coarse, bool faceted) {
  if (count == 0) return;
  const size_t s = static_cast<size_t>(shape);
  // The instances are laid out alike for every shape: the coarse ball or tube draws the same ones.
  // In the shadow map a large ball keeps its ten sides but not all its bands: seen from the sun
  // its outline moves by a fraction of a texel, for 40 triangles less.
  const size_t mesh = !counted && shape == static_cast<int>(UnitShape::Sphere) && !coarse
                          ? static_cast<size_t>(UnitShape::SphereMid)
                      : !coarse ? s
                      : shape == static_cast<int>(UnitShape::Sphere) || shape == static_cast<int>(UnitShape::SphereMid)
                          ? static_cast<size_t>(UnitShape::SphereLow)
                      : shape == static_cast<int>(UnitShape::Cylinder) ? static_cast<size_t>(UnitShape::CylinderLow)
                                                                       : s;

  glBindVertexArray(faceted ? facetVao_[mesh] : vao_[mesh]);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = start * sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, color)));
  const int indices = faceted ? facetIndexCount_[mesh] : indexCount_[mesh];
  // The front sides of a box are placed by mirroring, which may turn their winding.
  const bool front = mesh == static_cast<size_t>(UnitShape::BoxFront);
  if (front) glDisable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  if (front) glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
  const int triangles = indices / 3 * static_cast<int>(count);
  if (counted) {
    stats_.instances += static_cast<int>(count);
    stats_.triangles += triangles;
  } else {
    stats_.shadowCasters += static_cast<int>(count);
    stats_.shadowTriangles += triangles;
  }
}

void SceneRenderer::uploadAndDraw(bool shadowPass) {
  // The small things' program takes its normals from the corners' directions: the shared corners.
  auto drawBatch = [&](int batch, bool faceted) {
    for (int s = 0; s < UnitShapeCount; ++s) {
      const size_t range = static_cast<size_t>(batch * UnitShapeCount + s);
      drawRange(s, rangeStart_[range], rangeCount_[range], !shadowPass, shadowPass && batch == 5, faceted);
    }
  };
  if (shadowPass) {
    // Only the casters; the ground and small things never cast.
    drawBatch(0, false);
    drawBatch(5, false);
    drawBatch(6, false);
  } else {
    // What samples no shadow map goes first, so this thread submits it while the raster threads
    // still draw the shadow map: the land beyond the walls (nothing drawn later lies under it)
    // and the small things. Then the opaque things, so the depth test spares the floor's pixels
    // under them.
    drawGround(groundMesh_.farChunks, landProgram_, 0);
    glUseProgram(smallProgram_);
    drawBatch(1, false);
    // The land and the small things go to the raster threads now, beside the shadow map, while
    // this thread submits the lit shapes (which read last frame's map, so nothing holds it).
    glFlush();
    glUseProgram(litPrograms_[0]);
    drawBatch(0, true);
    drawBatch(5, true);
    drawBatch(4, true);
    glUseProgram(litPrograms_[1]);
    drawBatch(6, true);
    if (ring_.radius > 0.0f)
      drawGround(groundMesh_.chunks, groundPrograms_[0], groundPrograms_[3]);
    else
      drawGround(groundMesh_.chunks, groundPrograms_[1], groundPrograms_[2]);
    // The opaque picture goes to the raster threads now, while this thread submits the rest.
    glFlush();
    // See-through things are few, and the ring's wall is long: fogged per pixel.
    glUseProgram(litPrograms_[1]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Both sides of see-through shapes show (the ring's wall is an open tube): the insides first,
    // lit from their own side, then the outsides over them.
    glCullFace(GL_FRONT);
    glUniform1f(litUniforms_[1][9], -1.0f);
    drawBatch(2, true);
    glCullFace(GL_BACK);
    glUniform1f(litUniforms_[1][9], 1.0f);
    drawBatch(2, true);
    glUseProgram(smallProgram_);
    drawBatch(3, false);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

void SceneRenderer::draw(int width, int height, float dt) {
  const auto started = std::chrono::steady_clock::now();
  stats_ = RenderStats{};
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  dt_ = dt;
  ++frame_;
  opaque_.clear();
  uncast_.clear();
  detail_.clear();
  large_.clear();
  small_.clear();
  transparent_.clear();
  smallTransparent_.clear();
  slabs_.clear();

  chooseCamera(width_, height_);
  collectMap();
  collectMeshes();
  collectEffects(dt);
  if (frame_ % ForgetAfterFrames == 0) prune();
  collectShadowFootprints();

  // One upload: the opaque shapes, then the see-through ones.
  upload_.clear();
  for (int pass = 0; pass < BatchCount; ++pass) {
    const Batch& batch = pass == 0   ? opaque_
                         : pass == 1 ? small_
                         : pass == 2 ? transparent_
                         : pass == 3 ? smallTransparent_
                         : pass == 4 ? uncast_
                         : pass == 5 ? detail_
                                     : large_;
    for (int s = 0; s < UnitShapeCount; ++s) {
      const size_t range = static_cast<size_t>(pass * UnitShapeCount + s);
      rangeStart_[range] = upload_.size();
      rangeCount_[range] = batch.byShape[static_cast<size_t>(s)].size();
      upload_.insert(upload_.end(), batch.byShape[static_cast<size_t>(s)].begin(),
                     batch.byShape[static_cast<size_t>(s)].end());
    }
  }
  if (slabs_ != builtSlabs_ || !(style_ == builtStyle_)) rebuildGround();
  stats_.collectMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (!ready_) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (upload_.size() > instanceCapacity_) instanceCapacity_ = std::max<size_t>(upload_.size() * 2, 4096);
  // Orphaning the buffer lets the driver keep drawing last frame's copy while this one fills.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data());

  glEnable(GL_DEPTH_TEST);
  // Closed shapes show only their outsides: culling the backs halves the triangles to set up. The
  // left-handed view mirrors the winding, so outsides turn clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);

  // Shadow map from the sun: opaque things only.
  ShadowMap& drawn = shadowMaps_[static_cast<size_t>(frame_ % 2)];
  const ShadowMap& before = shadowMaps_[static_cast<size_t>((frame_ + 1) % 2)];
  drawn.lightViewProjection = lightViewProjection_;
  drawn.focus = focus_;
  drawn.frame = frame_;
  // The frame before's map stands in for a frame's own while the camera follows on: a moving
  // shadow trails by one frame, a 60th of a second. After a cut the frame draws with its own.
  constexpr float CutDistance = 2.0f;
  const bool follows = before.frame == frame_ - 1 && glm::distance(before.focus, focus_) < CutDistance;
  sampled_ = follows ? &before : &drawn;
  glBindFramebuffer(GL_FRAMEBUFFER, drawn.fbo);
  glViewport(0, 0, ShadowSize, ShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // The casters' far sides: half the triangles, and their depth sits behind the lit faces.
  glCullFace(GL_FRONT);
  uploadAndDraw(true);
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glViewport(0, 0, width_, height_);
  // Warm key light, cool sky fill, a soft bounce from the ground: nothing goes black.
  const glm::vec3 sun(0.55f, 0.50f, 0.42f), bounce(0.50f, 0.48f, 0.46f);
  const glm::vec3 sky = style_.sky * 0.45f + 0.3f;
  // Past the land's far end the background is the land as the fog leaves it, so its end never shows.
  const glm::vec3 farLand = glm::mix(style_.ground.outer * (sky + sun * std::max(toLight_.y, 0.0f)), sky, 0.8f);
  const glm::vec3 clear = outerGround_ ? farLand : style_.sky * 0.97f;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float tint = ring_.radius > 0.0f ? (ring_.shrinking ? 0.38f + 0.08f * std::sin(ringPulse_) : 0.3f) : 0.0f;
  // What every scene program shares: the camera, the light (direction, sun, sky, bounce), the
  // fog's centre and its near and far distances.
  const auto camera = [&](int viewProjection, const int* light, int fog) {
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(light[0], 1, glm::value_ptr(toLight_));
    glUniform3fv(light[1], 1, glm::value_ptr(sun));
    glUniform3fv(light[2], 1, glm::value_ptr(sky));
    glUniform3fv(light[3], 1, glm::value_ptr(bounce));
    glUniform3fv(light[4], 1, glm::value_ptr(focus_));
    glUniform2f(fog, 18.0f, 42.0f);
  };
  for (size_t g = 0; g < groundPrograms_.size(); ++g) {
    const auto& u = groundUniforms_[g];
    glUseProgram(groundPrograms_[g]);
    camera(u[0], &u[2], u[7]);
    glUniformMatrix4fv(u[1], 1, GL_FALSE, glm::value_ptr(sampled_->lightViewProjection));
    glUniform4f(u[8], ring_.center.x, ring_.center.z, ring_.radius, tint);
    glUniform3fv(u[9], 1, glm::value_ptr(sky));
    glUniform1f(groundRingTint_[g], tint);
    glUniform1i(groundShadow_[g], 0);
  }
  glUseProgram(landProgram_);
  camera(landUniforms_[0], &landUniforms_[1], landUniforms_[6]);
  glUniform4f(landUniforms_[7], ring_.center.x, ring_.center.z, ring_.radius, tint);
  glUniform3fv(landUniforms_[8], 1, glm::value_ptr(sky));
  glUseProgram(smallProgram_);
  camera(smallUniforms_[0], &smallUniforms_[1], smallUniforms_[6]);
  for (size_t g = 0; g < litPrograms_.size(); ++g) {
    const auto& u = litUniforms_[g];
    glUseProgram(litPrograms_[g]);
    camera(u[0], &u[2], u[7]);
    glUniformMatrix4fv(u[1], 1, GL_FALSE, glm::value_ptr(sampled_->lightViewProjection));
    glUniform1i(u[8], 0);
    glUniform1f(u[9], 1.0f);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sampled_->texture);
  uploadAndDraw(false);
  glDisable(GL_CULL_FACE);
  glUseProgram(0);
  stats_.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void SceneRenderer::rebuildGround() {
  builtSlabs_ = slabs_;
  builtStyle_ = style_;
  GroundLook look = style_.ground;
  look.floor = style_.floor;
  look.floorAlt = style_.floorAlt;
  BuildGround(slabs_, look, groundMesh_);
  const size_t ranges = groundMesh_.chunks.size() + groundMesh_.farChunks.size();
  for (auto* v : {&groundCounts_, &litCounts_}) v->reserve(ranges);
  for (auto* v : {&groundOffsets_, &litOffsets_}) v->reserve(ranges);
  groundLow_ = 0.0f;
  for (size_t i = 0; i < groundMesh_.chunks.size(); ++i)
    groundLow_ = i == 0 ? groundMesh_.chunks[i].min.y : std::min(groundLow_, groundMesh_.chunks[i].min.y);
  if (!ready_) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, groundVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(groundMesh_.vertices.size() * sizeof(GroundVertex)),
               groundMesh_.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, groundEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(groundMesh_.indices.size() * sizeof(uint32_t)),
               groundMesh_.indices.data(), GL_STATIC_DRAW);
}

void SceneRenderer::collectShadowFootprints() {
  std::vector<Footprint>& footprints = shadowMaps_[static_cast<size_t>(frame_ % 2)].footprints;
  footprints.clear();
  for (const Batch* batch : {&opaque_, &detail_, &large_})
    for (const auto& shape : batch->byShape)
      for (const Instance& i : shape) {
        Footprint f;
        if (ShadowFootprint(i.model, toLight_, groundLow_, f.min, f.max)) footprints.push_back(f);
      }
}

void SceneRenderer::drawGround(const std::vector<GroundChunk>& chunks, uint32_t program, uint32_t unshadowed) {
  // Chunks in view; with an `unshadowed` program, those that no footprint touches go to it.
  auto add = [](std::vector<int>& counts, std::vector<const void*>& offsets, const GroundChunk& c) {
    const void* offset = reinterpret_cast<const void*>(static_cast<size_t>(c.first) * sizeof(uint32_t));
    // Neighbouring chunks in the index buffer draw as one range.
    if (!counts.empty() &&
        static_cast<const char*>(offsets.back()) + static_cast<size_t>(counts.back()) * sizeof(uint32_t) ==
            static_cast<const char*>(offset)) {
      counts.back() += static_cast<int>(c.count);
      return;
    }
    counts.push_back(static_cast<int>(c.count));
    offsets.push_back(offset);
  };
  groundCounts_.clear();
  groundOffsets_.clear();
  litCounts_.clear();
  litOffsets_.clear();
  for (const GroundChunk& c : chunks) {
    if (!boxVisible(planes_, c.min, c.max)) continue;
    bool shaded = unshadowed == 0;
    // The footprints of the casters in the map that is sampled.
    const std::vector<Footprint>& footprints = sampled_->footprints;
    for (size_t k = 0; k < footprints.size() && !shaded; ++k) {
      const Footprint& f = footprints[k];
      shaded = f.min.x <= c.max.x && f.max.x >= c.min.x && f.min.y <= c.max.z && f.max.y >= c.min.z;
    }
    if (shaded)
      add(groundCounts_, groundOffsets_, c);
    else
      add(litCounts_, litOffsets_, c);
  }
  glBindVertexArray(groundVao_);
  auto submit = [this](uint32_t with, const std::vector<int>& counts, const std::vector<const void*>& offsets,
                       bool shadowed) {
    if (counts.empty()) return;
    for (const int n : counts) {
      stats_.triangles += n / 3;
      if (shadowed) stats_.shadowedGroundTriangles += n / 3;
    }
    glUseProgram(with);
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                        static_cast<GLsizei>(counts.size()));
    ++stats_.drawCalls;
  };
  submit(unshadowed, litCounts_, litOffsets_, false);
  submit(program, groundCounts_, groundOffsets_, program != landProgram_);
}

bool SceneRenderer::project(const glm::vec3& world, glm::vec2& pixel) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
  if (clip.w <= 0.0f) return false;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return false;
  pixel.x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(width_);
  pixel.y = (0.5f - ndc.y * 0.5f) * static_cast<float>(height_);
  return true;
}

}  // namespace volley::desktop
