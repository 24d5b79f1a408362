// PickupTemplates: builds the bottle, the health item and the pick-up effect from simple shapes.
#include "combat/PickupTemplates.h"

#include <string>
#include <vector>

#include "catalogues/GameSettings.h"
#include "combat/HealthItem.h"
#include "core/Core.h"
#include "core/ReturnToPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

namespace {

// Seconds the pick-up effect stays out before it goes back to its pool.
constexpr float GemEffectSeconds = 1.0f;
// Velocity lost per second by a health item, so its pop-out push fades within about a second.
constexpr float HealthItemDrag = 3.0f;

engine::MeshPart part(engine::MeshShape shape, glm::vec3 size, glm::vec3 position, glm::vec4 color) {
  engine::MeshPart p;
  p.shape = shape;
  p.size = size;
  p.position = position;
  p.color = color;
  return p;
}

// A bottle about 0.35 units tall, standing on the point's position. Bottles are collected by the
// fighter's walk over the grid, so they carry no collider.
void buildBottle(engine::GameObject& obj, glm::vec4 glass) {
  auto& mesh = obj.addComponent<engine::MeshRenderer>();
  mesh.material.color = glass;
  mesh.parts = {
      part(engine::MeshShape::Cylinder, {0.18f, 0.22f, 0.18f}, {0.0f, 0.11f, 0.0f}, glass),
      part(engine::MeshShape::Cylinder, {0.07f, 0.1f, 0.07f}, {0.0f, 0.27f, 0.0f}, glass),
      part(engine::MeshShape::Cylinder, {0.08f, 0.04f, 0.08f}, {0.0f, 0.34f, 0.0f}, {0.55f, 0.35f, 0.2f, 1.0f}),
  };
  mesh.fitBoundsToParts();
}

// Glass colours by point-template index, so several bottle kinds read apart.
glm::vec4 bottleColor(size_t index) {
  static const glm::vec4 colors[] = {
      {0.2f, 0.85f, 0.4f, 0.9f}, {0.25f, 0.55f, 1.0f, 0.9f}, {0.95f, 0.75f, 0.2f, 0.9f}, {0.85f, 0.3f, 0.9f, 0.9f}};
  return colors[index % (sizeof(colors) / sizeof(colors[0]))];
}

// A dynamic body that walls stop ("Default" meets every layer but the floor), a solid circle the
// fighters touch, a red cross to draw and the particles of the take.
void buildHealthItem(engine::GameObject& obj) {
  obj.setTag(HealthItem::Tag);
  auto& rb = obj.addComponent<physics::Rigidbody>();
  rb.setBodyType(physics::RigidbodyType::Dynamic);
  rb.setDrag(HealthItemDrag);
  rb.setFreezeRotation(true);
  auto& collider = obj.addComponent<physics::SphereCollider>();
  collider.setRadius(0.4f);

  engine::Engine& engine = engine::Engine::current();
  engine::GameObject& graphics = engine.createObject(HealthItem::GraphicsName, &obj);
  auto& mesh = graphics.addComponent<engine::MeshRenderer>();
  const glm::vec4 white{1.0f}, red{0.9f, 0.1f, 0.12f, 1.0f};
  mesh.material.color = white;
  mesh.parts = {
      part(engine::MeshShape::Box, {0.6f, 0.6f, 0.6f}, {0.0f, 0.3f, 0.0f}, white),
      part(engine::MeshShape::Box, {0.5f, 0.14f, 0.62f}, {0.0f, 0.3f, 0.0f}, red),
      part(engine::MeshShape::Box, {0.14f, 0.5f, 0.62f}, {0.0f, 0.3f, 0.0f}, red),
  };
  mesh.fitBoundsToParts();

  engine::GameObject& fx = engine.createObject("TakeParticles", &obj);
  fx.addComponent<engine::ParticleSystem>();

  obj.addComponent<HealthItem>();
}

// A pooled effect is enabled anew each time it is taken from its pool; it plays every time.
class PlayOnEnable : public engine::Component {
 public:
  void onEnable() override {
    if (auto* particles = gameObject().getComponent<engine::ParticleSystem>()) particles->Play();
  }
};

void buildGemEffect(engine::GameObject& obj) {
  auto& particles = obj.addComponent<engine::ParticleSystem>();
  particles.startSize = 0.3f;
  obj.addComponent<PlayOnEnable>();
  obj.addComponent<ReturnToPool>().delay = GemEffectSeconds;
}

}  // namespace

void RegisterPickupTemplates() {
  if (!Core::GameSettings) return;
  const TemplateSettings& names = Core::GameSettings->Templates;
  for (size_t i = 0; i < names.pointTemplates.size(); ++i) {
    if (names.pointTemplates[i].empty()) continue;
    const glm::vec4 glass = bottleColor(i);
    engine::Templates::Register(names.pointTemplates[i], [glass](engine::GameObject& obj) { buildBottle(obj, glass); });
  }
  if (!names.healthItem.empty()) engine::Templates::Register(names.healthItem, buildHealthItem);
  if (!names.gemPickUpFX.empty()) engine::Templates::Register(names.gemPickUpFX, buildGemEffect);
}

}  // namespace volley
