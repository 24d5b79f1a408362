/*
 * Turns template settings into engine components. Each registered name is bound to a factory that
 * adds the component to the given object, writes the settings found in Params over the component's
 * own values, and returns it. Most reads pass the field's current value as the fallback, so a
 * setting left out keeps what the component was built with. The small readers turn number arrays
 * and shape names into engine types, and ReadMeshParts uses them for part lists. The factories
 * capture nothing, so they share no state with each other.
 */
#include "platform/engine/EngineComponents.h"

#include <algorithm>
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

// Four numbers are taken as they stand and three get alpha 1, so [1, 0.5, 0] becomes (1, 0.5, 0,
// 1). Any other count returns the whole fallback; a colour is never half replaced.
glm::vec4 readColor(const Params& p, const char* key, glm::vec4 fallback) {
  const std::vector<float> c = p.getFloats(key);
  if (c.size() == 4) return {c[0], c[1], c[2], c[3]};
  if (c.size() == 3) return {c[0], c[1], c[2], 1.0f};
  return fallback;
}

// Only an array of exactly two numbers counts; with one or three, the fallback is used whole.
glm::vec2 readVec2(const Params& p, const char* key, glm::vec2 fallback) {
  const std::vector<float> v = p.getFloats(key);
  return v.size() == 2 ? glm::vec2(v[0], v[1]) : fallback;
}

// The match is exact and case-sensitive, so "Sphere" ends up as a box. "box" needs no test of its
// own because it falls through to the last return.
MeshShape shapeNamed(const std::string& name) {
  if (name == "sphere") return MeshShape::Sphere;
  if (name == "cylinder") return MeshShape::Cylinder;
  if (name == "capsule") return MeshShape::Capsule;
  return MeshShape::Box;
}

}  // namespace

// Appends to `out` without clearing it, so reading twice into the same vector keeps both sets.
// Each part starts from a fresh MeshPart, so a setting left out takes the MeshPart default and not
// the value of the part before it.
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
  Templates::RegisterComponent("RectTransform", [](GameObject& obj, const Params& p) -> Component& {
    // As in every factory here, the component is added first and its settings are written
    // afterwards. Its awake() sees those settings only if waking is held back while the object is
    // built, which GameObject::refresh does while wakeSuspend_ is above zero.
    auto& rt = obj.addComponent<RectTransform>();
    rt.anchorMin = readVec2(p, "anchorMin", rt.anchorMin);
    rt.anchorMax = readVec2(p, "anchorMax", rt.anchorMax);
    rt.offsetMin = readVec2(p, "offsetMin", rt.offsetMin);
    rt.offsetMax = readVec2(p, "offsetMax", rt.offsetMax);
    rt.pivot = readVec2(p, "pivot", rt.pivot);
    return rt;
  });
  Templates::RegisterComponent("Canvas", [](GameObject& obj, const Params& p) -> Component& {
    auto& c = obj.addComponent<Canvas>();
    c.sortingOrder = p.getInt("sortingOrder", c.sortingOrder);
    return c;
  });
  Templates::RegisterComponent("CanvasGroup", [](GameObject& obj, const Params& p) -> Component& {
    auto& g = obj.addComponent<CanvasGroup>();
    // Alpha is held to 0 … 1: a setting of 1.5 is stored as 1, and -0.2 as 0.
    g.alpha = std::clamp(p.getFloat("alpha", g.alpha), 0.0f, 1.0f);
    g.interactable = p.getBool("interactable", g.interactable);
    g.blocksRaycasts = p.getBool("blocksRaycasts", g.blocksRaycasts);
    return g;
  });
  Templates::RegisterComponent("Image", [](GameObject& obj, const Params& p) -> Component& {
    auto& img = obj.addComponent<Image>();
    img.sprite = p.getString("sprite");
    img.color = readColor(p, "color", img.color);
    // The fill goes through setFill and not straight into the field, so a template value is
    // treated like one set by code.
    img.setFill(p.getFloat("fillAmount", img.fillAmount));
    img.raycastTarget = p.getBool("raycastTarget", img.raycastTarget);
    return img;
  });
  Templates::RegisterComponent("Text", [](GameObject& obj, const Params& p) -> Component& {
    auto& t = obj.addComponent<Text>();
    t.text = p.getString("text");
    t.color = readColor(p, "color", t.color);
    t.fontSize = p.getFloat("fontSize", t.fontSize);
    t.raycastTarget = p.getBool("raycastTarget", t.raycastTarget);
    return t;
  });
  Templates::RegisterComponent("Button", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<Button>();
    b.interactable = p.getBool("interactable", b.interactable);
    return b;
  });
  Templates::RegisterComponent("Toggle", [](GameObject& obj, const Params& p) -> Component& {
    auto& t = obj.addComponent<Toggle>();
    t.interactable = p.getBool("interactable", t.interactable);
    // An absent isOn means off, whatever the component started with. The setter without
    // notification is used because building an object is not a change to report.
    t.setIsOnWithoutNotify(p.getBool("isOn", false));
    return t;
  });
  Templates::RegisterComponent("Slider", [](GameObject& obj, const Params& p) -> Component& {
    auto& s = obj.addComponent<Slider>();
    s.interactable = p.getBool("interactable", s.interactable);
    s.minValue = p.getFloat("minValue", s.minValue);
    s.maxValue = p.getFloat("maxValue", s.maxValue);
    // The range must be read before the value, because an absent value falls back to the minimum
    // just read: with minValue 2 and no value, the slider is set to 2.
    s.setValueWithoutNotify(p.getFloat("value", s.minValue));
    return s;
  });
  Templates::RegisterComponent("ScrollRect", [](GameObject& obj, const Params& p) -> Component& {
    auto& s = obj.addComponent<ScrollRect>();
    s.horizontal = p.getBool("horizontal", s.horizontal);
    s.vertical = p.getBool("vertical", s.vertical);
    // The scroll positions are reached through accessors, so an absent setting writes the current
    // position back.
    s.setHorizontalNormalizedPosition(p.getFloat("horizontalNormalizedPosition", s.horizontalNormalizedPosition()));
    s.setVerticalNormalizedPosition(p.getFloat("verticalNormalizedPosition", s.verticalNormalizedPosition()));
    return s;
  });
  Templates::RegisterComponent("InputField", [](GameObject& obj, const Params& p) -> Component& {
    auto& f = obj.addComponent<InputField>();
    f.interactable = p.getBool("interactable", f.interactable);
    f.text = p.getString("text");
    // A negative limit is raised to 0, so -5 is stored as 0.
    f.characterLimit = std::max(0, p.getInt("characterLimit", f.characterLimit));
    return f;
  });
  Templates::RegisterComponent("Camera", [](GameObject& obj, const Params& p) -> Component& {
    auto& cam = obj.addComponent<Camera>();
    cam.orthographic = p.getBool("orthographic", cam.orthographic);
    // Both the orthographic size and the field of view are read whichever projection is chosen, so
    // a template can carry both and code can switch later.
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
    // Has to follow ReadMeshParts, since the bounds are worked out from the parts; code that
    // changes the parts later must fit them again.
    mr.fitBoundsToParts();
    return mr;
  });
}

}  // namespace volley::engine
