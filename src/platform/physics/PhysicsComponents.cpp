// PhysicsComponents: factories that build the physics components from scene settings.
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace volley::physics {

namespace {

// Turns scene settings into physics components: each factory adds its component to the object,
// then applies the settings through the ordinary setters, so their checks and world notifications
// hold here too. Keys that are absent are mostly not touched, which leaves the component's own
// defaults standing. The collider factories set their sizes first and then share one helper for
// centre, trigger flag and enabled state, with the enabled state last so that it changes on a
// fully configured collider.
void readCommon(Collider& c, const engine::Params& p) {
  if (p.has("center")) c.setCenter(p.getVec3("center"));
  if (p.has("isTrigger")) c.setIsTrigger(p.getBool("isTrigger"));
  if (p.has("enabled")) c.setEnabled(p.getBool("enabled", true));
}

}  // namespace

void RegisterPhysicsComponents() {
  using engine::GameObject;
  using engine::Params;
  engine::Templates::RegisterComponent("Rigidbody", [](GameObject& obj, const Params& p) -> engine::Component& {
    auto& rb = obj.addComponent<Rigidbody>();
    if (p.has("bodyType")) {
      const std::string type = p.getString("bodyType");
      if (type == "Dynamic")
        rb.setBodyType(RigidbodyType::Dynamic);
      else if (type == "Kinematic")
        rb.setBodyType(RigidbodyType::Kinematic);
      else if (type == "Static")
        rb.setBodyType(RigidbodyType::Static);
      else
        engine::Log::warning("Rigidbody on '" + obj.name() + "': unknown bodyType '" + type + "'; Dynamic used");
    }
    // Applied after bodyType, so when a scene gives both keys this call comes second.
    if (p.has("isKinematic")) rb.setIsKinematic(p.getBool("isKinematic"));
    if (p.has("mass")) rb.setMass(p.getFloat("mass", 1.0f));
    if (p.has("drag")) rb.setDrag(p.getFloat("drag"));
    if (p.has("angularDrag")) rb.setAngularDrag(p.getFloat("angularDrag"));
    if (p.has("isBullet")) rb.setIsBullet(p.getBool("isBullet"));
    if (p.has("freezeRotation")) rb.setFreezeRotation(p.getBool("freezeRotation"));
    if (p.has("useGravity")) rb.setUseGravity(p.getBool("useGravity", true));
    return rb;
  });
  engine::Templates::RegisterComponent("BoxCollider", [](GameObject& obj, const Params& p) -> engine::Component& {
    auto& c = obj.addComponent<BoxCollider>();
    // Signs are dropped by setSize: [2, 1, -4] is stored as 2, 1, 4.
    if (p.has("size")) c.setSize(p.getVec3("size", glm::vec3(1.0f)));
    readCommon(c, p);
    return c;
  });
  engine::Templates::RegisterComponent("SphereCollider", [](GameObject& obj, const Params& p) -> engine::Component& {
    auto& c = obj.addComponent<SphereCollider>();
    // A radius that is not finite is refused by the setter with a warning, and the collider keeps
    // its initial 0.5.
    if (p.has("radius")) c.setRadius(p.getFloat("radius", 0.5f));
    readCommon(c, p);
    return c;
  });
  engine::Templates::RegisterComponent("CapsuleCollider", [](GameObject& obj, const Params& p) -> engine::Component& {
    auto& c = obj.addComponent<CapsuleCollider>();
    if (p.has("radius")) c.setRadius(p.getFloat("radius", 0.5f));
    // Radius and height are stored independently; a height shorter than the two caps is only
    // evened out when WorldShape reads it.
    if (p.has("height")) c.setHeight(p.getFloat("height", 2.0f));
    readCommon(c, p);
    return c;
  });
}

}  // namespace volley::physics
