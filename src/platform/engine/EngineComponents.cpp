#include "platform/engine/EngineComponents.h"

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Params.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Widgets.h"

namespace volley::engine {

namespace {

glm::vec4 readColor(const Params& p, const char* key, glm::vec4 fallback) {
  const std::vector<float> c = p.getFloats(key);
  if (c.size() == 4) return {c[0], c[1], c[2], c[3]};
  if (c.size() == 3) return {c[0], c[1], c[2], 1.0f};
  return fallback;
}

MeshShape shapeNamed(const std::string& name) {
  if (name == "sphere") return MeshShape::Sphere;
  if (name == "cylinder") return MeshShape::Cylinder;
  if (name == "capsule") return MeshShape::Capsule;
  return MeshShape::Box;
}

}  // namespace

void ReadMeshParts(const Params& params, const char* key, std::vector<MeshPart>& out) {
  for (const Params& part : params.children(key)) {
    MeshPart m;
    m.shape = shapeNamed(part.getString("shape", "box"));
    m.size = part.getVec3("size", m.size);
    m.position = part.getVec3("position", m.position);
    m.rotation = part.getVec3("rotation", m.rotation);
    m.color = readColor(part, "color", m.color);
    out.push_back(m);
  }
}

void RegisterEngineComponents() {
  Templates::RegisterComponent("Text", [](GameObject& obj, const Params& p) -> Component& {
    auto& t = obj.addComponent<Text>();
    t.text = p.getString("text");
    return t;
  });
  Templates::RegisterComponent("Button", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<Button>();
    b.interactable = p.getBool("interactable", b.interactable);
    return b;
  });
  Templates::RegisterComponent("Camera", [](GameObject& obj, const Params& p) -> Component& {
    auto& cam = obj.addComponent<Camera>();
    cam.orthographic = p.getBool("orthographic", cam.orthographic);
    cam.orthographicSize = p.getFloat("orthographicSize", cam.orthographicSize);
    cam.fieldOfView = p.getFloat("fieldOfView", cam.fieldOfView);
    cam.aspect = p.getFloat("aspect", cam.aspect);
    cam.nearClip = p.getFloat("nearClip", cam.nearClip);
    cam.farClip = p.getFloat("farClip", cam.farClip);
    return cam;
  });
  Templates::RegisterComponent("Animator", [](GameObject& obj, const Params& p) -> Component& {
    auto& a = obj.addComponent<Animator>();
    a.keepAnimatorStateOnDisable = p.getBool("keepAnimatorStateOnDisable", a.keepAnimatorStateOnDisable);
    return a;
  });
  Templates::RegisterComponent("ParticleSystem", [](GameObject& obj, const Params& p) -> Component& {
    auto& ps = obj.addComponent<ParticleSystem>();
    ps.playOnAwake = p.getBool("playOnAwake", ps.playOnAwake);
    ps.startSize = p.getFloat("startSize", ps.startSize);
    return ps;
  });
  Templates::RegisterComponent("TrailRenderer", [](GameObject& obj, const Params& p) -> Component& {
    auto& tr = obj.addComponent<TrailRenderer>();
    tr.emitting = p.getBool("emitting", tr.emitting);
    tr.time = p.getFloat("time", tr.time);
    return tr;
  });
  Templates::RegisterComponent("MeshRenderer", [](GameObject& obj, const Params& p) -> Component& {
    auto& mr = obj.addComponent<MeshRenderer>();
    mr.material.mainTexture = p.getString("texture");
    mr.material.color = readColor(p, "color", mr.material.color);
    ReadMeshParts(p, "parts", mr.parts);
    mr.fitBoundsToParts();
    return mr;
  });
}

}  // namespace volley::engine
