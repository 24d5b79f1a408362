// WeaponTemplates: procedural hand models, thrown copies, skin figures and combat effects.
//
// Index
//   shapes            small helpers for mesh parts and colours
//   weapons           the hand model and the thrown copy of every weapon view
//   skins             a figure per skin, coloured by the skin
//   effects           level effects, quad glow, explosions, punches, the rotating blade
#include "combat/WeaponTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/SkinData.h"
#include "catalogues/WeaponView.h"
#include "catalogues/WeaponsData.h"
#include "combat/Bullet.h"
#include "combat/CharStep.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/WeaponEffectPivot.h"
#include "combat/WeaponPivot.h"
#include "core/Core.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

namespace {

// ---------------------------------------------------------------- shapes

engine::MeshPart part(engine::MeshShape shape, glm::vec3 size, glm::vec3 position, glm::vec4 color,
                      glm::vec3 rotation = glm::vec3(0.0f)) {
  engine::MeshPart p;
  p.shape = shape;
  p.size = size;
  p.position = position;
  p.rotation = rotation;
  p.color = color;
  return p;
}

engine::MeshRenderer& addMesh(engine::GameObject& obj, std::vector<engine::MeshPart> parts) {
  auto& mesh = obj.addComponent<engine::MeshRenderer>();
  mesh.parts = std::move(parts);
  if (!mesh.parts.empty()) mesh.material.color = mesh.parts.front().color;
  mesh.fitBoundsToParts();
  return mesh;
}

engine::GameObject& child(engine::GameObject& parent, const char* name) {
  return engine::Engine::current().createObject(name, &parent);
}

void setLayer(engine::GameObject& obj, const char* layer) {
  if (const int n = engine::Layers::NameToLayer(layer); n >= 0) obj.setLayer(n);
}

// A colour from a hue in [0, 1) at fixed saturation and brightness.
glm::vec4 hueColor(float hue, float saturation = 0.65f, float value = 0.9f) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float r = value * (1.0f - saturation * (1.0f - f));
  switch (sector) {
    case 0:
      return {value, r, p, 1.0f};
    case 1:
      return {q, value, p, 1.0f};
    case 2:
      return {p, value, r, 1.0f};
    case 3:
      return {p, q, value, 1.0f};
    case 4:
      return {r, p, value, 1.0f};
    default:
      return {value, p, q, 1.0f};
  }
}

// ---------------------------------------------------------------- weapons

// Where effects sit on a weapon model: the far end of its parts along the model's up axis.
glm::vec3 effectPoint(const std::vector<engine::MeshPart>& parts) {
  float top = 0.0f;
  for (const engine::MeshPart& p : parts) top = std::max(top, p.position.y + p.size.y * 0.5f);
  return {0.0f, top, 0.0f};
}

std::vector<engine::MeshPart> partsOrDefault(const WeaponModel& model) {
  if (!model.parts.empty()) return model.parts;
  // A view without a model still shows something to throw: a grey stick.
  return {part(engine::MeshShape::Cylinder, {0.06f, 0.5f, 0.06f}, {0.0f, 0.2f, 0.0f}, {0.6f, 0.6f, 0.62f, 1.0f})};
}

void buildHandModel(engine::GameObject& obj, const std::vector<engine::MeshPart>& parts) {
  addMesh(obj, parts);
  engine::GameObject& pivot = child(obj, "EffectPivot");
  pivot.transform().setLocalPosition(effectPoint(parts));
  pivot.addComponent<WeaponEffectPivot>();
}

// Root: the body the physics world moves and the trigger volume on "Bullets"; "Pivot" (the spin)
// → "Model" (resting pose: lying flat at chest height) with the trail and the effect point.
void buildThrownCopy(engine::GameObject& obj, const std::vector<engine::MeshPart>& parts, bool rotating) {
  setLayer(obj, "Bullets");
  auto& rb = obj.addComponent<physics::Rigidbody>();
  rb.setBodyType(physics::RigidbodyType::Dynamic);
  rb.setIsBullet(true);
  rb.setDrag(0.0f);
  rb.setAngularDrag(0.0f);
  rb.setFreezeRotation(true);
  rb.setUseGravity(false);
  rb.setMass(0.2f);
  auto& volume = obj.addComponent<physics::SphereCollider>();
  volume.setIsTrigger(true);
  volume.setRadius(0.3f);
  volume.setCenter({0.0f, 1.0f, 0.0f});
  auto& bullet = obj.addComponent<Bullet>();
  bullet.Rotating = rotating;

  engine::GameObject& pivot = child(obj, "Pivot");
  engine::GameObject& model = child(pivot, "Model");
  model.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  model.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  addMesh(model, parts);
  auto& trail = model.addComponent<engine::TrailRenderer>();
  trail.emitting = false;
  trail.time = 0.15f;
  engine::GameObject& effect = child(model, "EffectPivot");
  effect.transform().setLocalPosition(effectPoint(parts));
  effect.addComponent<WeaponEffectPivot>();
}

// ---------------------------------------------------------------- skins

}  // namespace

// A round-headed figure about 1.8 units tall facing +z.
std::vector<engine::MeshPart> SkinModelParts(int id, int quality) {
  const glm::vec4 body = hueColor(static_cast<float>(id) * 0.618034f);
  const glm::vec4 trim =
      hueColor(static_cast<float>(id) * 0.618034f + 0.5f, 0.5f, 0.45f + 0.1f * static_cast<float>(quality));
  const glm::vec4 skinTone{0.96f, 0.8f, 0.66f, 1.0f};
  std::vector<engine::MeshPart> parts{
      part(engine::MeshShape::Capsule, {0.7f, 0.9f, 0.5f}, {0.0f, 0.95f, 0.0f}, body),
      part(engine::MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, {0.0f, 1.6f, 0.0f}, skinTone),
      part(engine::MeshShape::Box, {0.72f, 0.12f, 0.52f}, {0.0f, 0.9f, 0.0f}, trim),
      part(engine::MeshShape::Capsule, {0.18f, 0.6f, 0.18f}, {-0.18f, 0.3f, 0.0f}, trim),
      part(engine::MeshShape::Capsule, {0.18f, 0.6f, 0.18f}, {0.18f, 0.3f, 0.0f}, trim),
      part(engine::MeshShape::Capsule, {0.16f, 0.55f, 0.16f}, {-0.45f, 1.05f, 0.0f}, body),
      part(engine::MeshShape::Capsule, {0.16f, 0.55f, 0.16f}, {0.45f, 1.05f, 0.1f}, body, {-30.0f, 0.0f, 0.0f}),
  };
  // Past the seven parts of the body plan: a collar in the quality's colour (grey, green, blue,
  // purple, gold) and a hat that, with the colours, tells the skins apart.
  static constexpr glm::vec4 QualityColors[] = {{0.72f, 0.72f, 0.72f, 1.0f},
                                                {0.35f, 0.8f, 0.35f, 1.0f},
                                                {0.3f, 0.55f, 1.0f, 1.0f},
                                                {0.68f, 0.35f, 0.9f, 1.0f},
                                                {1.0f, 0.8f, 0.2f, 1.0f}};
  const glm::vec4 rim = QualityColors[std::clamp(quality, 1, 5) - 1];
  parts.push_back(part(engine::MeshShape::Cylinder, {0.42f, 0.07f, 0.42f}, {0.0f, 1.38f, 0.0f}, rim));
  const glm::vec4 hat = hueColor(static_cast<float>(id) * 0.618034f + 0.25f, 0.7f, 0.85f);
  switch (id % 5) {
    case 0:  // a cap with a peak
      parts.push_back(part(engine::MeshShape::Sphere, {0.54f, 0.3f, 0.54f}, {0.0f, 1.74f, 0.0f}, hat));
      parts.push_back(part(engine::MeshShape::Box, {0.36f, 0.04f, 0.24f}, {0.0f, 1.72f, 0.3f}, hat));
      break;
    case 1:  // a tall hat
      parts.push_back(part(engine::MeshShape::Cylinder, {0.6f, 0.04f, 0.6f}, {0.0f, 1.8f, 0.0f}, hat));
      parts.push_back(part(engine::MeshShape::Cylinder, {0.38f, 0.34f, 0.38f}, {0.0f, 1.98f, 0.0f}, hat));
      break;
    case 2:  // a helmet with a crest
      parts.push_back(part(engine::MeshShape::Sphere, {0.56f, 0.4f, 0.56f}, {0.0f, 1.7f, -0.02f}, hat));
      parts.push_back(part(engine::MeshShape::Box, {0.08f, 0.22f, 0.46f}, {0.0f, 1.92f, -0.04f}, rim));
      break;
    case 3:  // a crown
      parts.push_back(part(engine::MeshShape::Cylinder, {0.42f, 0.16f, 0.42f}, {0.0f, 1.86f, 0.0f}, rim));
      parts.push_back(part(engine::MeshShape::Sphere, {0.1f, 0.1f, 0.1f}, {0.0f, 1.97f, 0.2f}, hat));
      break;
    default:  // a headband and a backpack
      parts.push_back(part(engine::MeshShape::Cylinder, {0.53f, 0.08f, 0.53f}, {0.0f, 1.68f, 0.0f}, hat));
      parts.push_back(part(engine::MeshShape::Box, {0.44f, 0.5f, 0.22f}, {0.0f, 1.05f, -0.32f}, hat));
      break;
  }
  return parts;
}

namespace {

// The skin's figure; the hand point at the right hand.
void buildSkin(engine::GameObject& obj, int id, int quality) {
  auto& animator = obj.addComponent<engine::Animator>();
  animator.keepAnimatorStateOnDisable = true;
  obj.addComponent<CharStep>();
  auto& mesh = addMesh(obj, SkinModelParts(id, quality));
  mesh.fitBoundsToParts();
  engine::GameObject& hand = child(obj, "WeaponPivot");
  hand.transform().setLocalPosition({0.45f, 0.85f, 0.25f});
  hand.addComponent<WeaponPivot>();
}

// ---------------------------------------------------------------- effects

void buildLevelEffect(engine::GameObject& obj, int level) {
  auto& trail = obj.addComponent<engine::TrailRenderer>();
  trail.emitting = false;
  trail.time = 0.1f + 0.05f * static_cast<float>(level);
  if (level <= 0) return;
  // Warmer and larger with every damage level.
  const glm::vec4 glow = hueColor(0.15f - 0.04f * static_cast<float>(level), 0.8f, 1.0f);
  const float size = 0.12f + 0.05f * static_cast<float>(level);
  addMesh(obj, {part(engine::MeshShape::Sphere, glm::vec3(size), glm::vec3(0.0f), {glow.r, glow.g, glow.b, 0.7f})});
  auto& sparks = obj.addComponent<engine::ParticleSystem>();
  sparks.playOnAwake = true;
  sparks.startSize = size;
}

void buildQuadEffect(engine::GameObject& obj) {
  addMesh(obj, {part(engine::MeshShape::Sphere, glm::vec3(0.35f), glm::vec3(0.0f), {1.0f, 0.15f, 0.1f, 0.6f})});
  auto& glow = obj.addComponent<engine::ParticleSystem>();
  glow.playOnAwake = true;
  glow.startSize = 0.2f;
}

// A blast as wide as the explosion's reach (1.5 units).
void buildExplosion(engine::GameObject& obj, int variant) {
  const glm::vec4 fire = variant % 2 == 0 ? glm::vec4(1.0f, 0.55f, 0.1f, 0.8f) : glm::vec4(1.0f, 0.3f, 0.05f, 0.8f);
  addMesh(obj, {part(engine::MeshShape::Sphere, glm::vec3(3.0f, 1.2f, 3.0f), {0.0f, 0.6f, 0.0f}, fire)});
  auto& ps = obj.addComponent<engine::ParticleSystem>();
  ps.playOnAwake = true;
  ps.startSize = 0.8f;
}

void buildPunchEffect(engine::GameObject& obj, int variant) {
  const glm::vec4 color = variant % 2 == 0 ? glm::vec4(1.0f, 1.0f, 0.6f, 0.9f) : glm::vec4(1.0f, 0.85f, 0.4f, 0.9f);
  addMesh(obj, {part(engine::MeshShape::Box, {0.4f, 0.4f, 0.05f}, {0.0f, 1.2f, 0.0f}, color, {0.0f, 0.0f, 45.0f}),
                part(engine::MeshShape::Box, {0.4f, 0.4f, 0.05f}, {0.0f, 1.2f, 0.0f}, color)});
  auto& ps = obj.addComponent<engine::ParticleSystem>();
  ps.playOnAwake = true;
  ps.startSize = 0.3f;
}

// A blade the ring carries: its own kinematic body, so its trigger volume follows the ring as it
// turns, on "Bullets" so that it meets fighters and nothing of the game's pick-ups or weapons.
void buildBlade(engine::GameObject& obj) {
  obj.setTag("RotatingWeapon");
  setLayer(obj, "Bullets");
  auto& rb = obj.addComponent<physics::Rigidbody>();
  rb.setBodyType(physics::RigidbodyType::Kinematic);
  rb.setUseGravity(false);
  auto& volume = obj.addComponent<physics::SphereCollider>();
  volume.setIsTrigger(true);
  volume.setRadius(0.35f);
  obj.addComponent<RotatingBlade>();
  const glm::vec4 steel{0.8f, 0.82f, 0.88f, 1.0f};
  addMesh(obj, {part(engine::MeshShape::Box, {0.6f, 0.05f, 0.18f}, glm::vec3(0.0f), steel),
                part(engine::MeshShape::Box, {0.18f, 0.05f, 0.6f}, glm::vec3(0.0f), steel)});
}

}  // namespace

void RegisterWeaponTemplates() {
  if (!Core::WeaponsData) return;
  for (const WeaponView& view : Core::WeaponsData->Views) {
    // The builders keep their own copy of the parts: the catalogue may be replaced later.
    const std::vector<engine::MeshPart> parts = partsOrDefault(view.model);
    const bool rotating = view.model.Rotating;
    if (!view.templateName.empty())
      engine::Templates::Register(view.templateName, [parts](engine::GameObject& obj) { buildHandModel(obj, parts); });
    if (!view.bulletTemplate.empty())
      engine::Templates::Register(
          view.bulletTemplate, [parts, rotating](engine::GameObject& obj) { buildThrownCopy(obj, parts, rotating); });
  }
}

void RegisterSkinTemplates() {
  if (!Core::GameData) return;
  for (const SkinData& skin : Core::GameData->Skins) {
    if (skin.templateName.empty()) continue;
    const int id = skin.id;
    const int quality = static_cast<int>(skin.quality);
    engine::Templates::Register(skin.templateName,
                                [id, quality](engine::GameObject& obj) { buildSkin(obj, id, quality); });
  }
}

void RegisterEffectTemplates() {
  if (!Core::GameSettings) return;
  const TemplateSettings& t = Core::GameSettings->Templates;
  for (size_t i = 0; i < t.weaponLevelEffects.size(); ++i) {
    const int level = static_cast<int>(i);
    if (!t.weaponLevelEffects[i].empty())
      engine::Templates::Register(t.weaponLevelEffects[i],
                                  [level](engine::GameObject& obj) { buildLevelEffect(obj, level); });
  }
  if (!t.quadPowerUpEffect.empty()) engine::Templates::Register(t.quadPowerUpEffect, buildQuadEffect);
  for (size_t i = 0; i < t.explosions.size(); ++i) {
    const int variant = static_cast<int>(i);
    if (!t.explosions[i].empty())
      engine::Templates::Register(t.explosions[i],
                                  [variant](engine::GameObject& obj) { buildExplosion(obj, variant); });
  }
  for (size_t i = 0; i < t.punchEffects.size(); ++i) {
    const int variant = static_cast<int>(i);
    if (!t.punchEffects[i].empty())
      engine::Templates::Register(t.punchEffects[i],
                                  [variant](engine::GameObject& obj) { buildPunchEffect(obj, variant); });
  }
  if (!t.rotatingWeapon.empty()) engine::Templates::Register(t.rotatingWeapon, buildBlade);
}

}  // namespace volley
