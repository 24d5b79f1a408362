// SceneManager: reads scene files, replaces the current scene and builds the new one.
#include "platform/engine/SceneManager.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace volley::engine {

namespace {

// Deeper nesting of objects than this is a damaged file, not a design; it would only exhaust the
// stack. The JSON text as a whole is limited by ParseJson.
constexpr int kMaxDepth = 64;

// Returns null for an absent key, so a caller can test and use a member in one `if`. The pointer
// aims into `node` and is good only while that document lives unchanged.
const Json* member(const Json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// Writes `out` only once all three numbers have passed, so [1, 2] or [1, "2", 3] returns false and
// leaves the caller's vector as it was.
bool readVec3(const Json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  glm::vec3 v;
  for (size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    const double d = j[i].get<double>();
    // Written as a negated <= so that a NaN fails too.
    if (!(std::fabs(d) <= 1e30)) return false;  // far beyond any map, and keeps the float cast defined
    v[static_cast<int>(i)] = static_cast<float>(d);
  }
  out = v;
  return true;
}

}  // namespace

// Only records the request; nothing is read until processPending runs. The caller and `pending_`
// share one record, which is how the outcome reaches the returned pointer.
std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = std::move(name);
  pending_ = load;
  return load;
}

// Does not touch `pending_`, so a load already asked for still runs at its own time and then
// replaces this scene.
bool SceneManager::LoadSceneNow(const std::string& name) {
  std::string error;
  if (build(name, error)) return true;
  Log::error(error);
  return false;
}

bool SceneManager::LoadSceneFromText(const std::string& name, std::string_view text) {
  std::string error;
  if (buildFromText(name, text, error)) return true;
  Log::error(error);
  return false;
}

// The name check comes first and short-circuits, so a path never reaches Resources. True says that
// a file was found, not that its contents will parse.
bool SceneManager::SceneExists(std::string_view name) const {
  return IsPlainSceneName(name) && !Resources::FullPath("Scenes/" + std::string(name)).empty();
}

// Explicit ASCII ranges keep the answer independent of the locale, and the bytes of accented
// letters fail. "Level-2 b" passes; "a/b" and "a.json" do not.
bool SceneManager::IsPlainSceneName(std::string_view name) {
  if (name.empty() || name.size() > MaxSceneNameLength) return false;
  for (const char ch : name) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                       ch == '-' || ch == ' ';
    if (!plain) return false;
  }
  return true;
}

void SceneManager::processPending() {
  if (!pending_) return;
  // Taken out before the build, so a LoadSceneAsync made by a component waking in the new scene
  // sets a fresh `pending_` that waits for the next call.
  std::shared_ptr<SceneLoad> load = std::move(pending_);
  pending_.reset();
  std::string error;
  if (build(load->sceneName, error)) {
    load->done = true;
  } else {
    load->failed = true;
    load->error = error;
    Log::error(error);
  }
}

// Hands the message back instead of logging it, because processPending also stores it in the
// load's record.
bool SceneManager::build(const std::string& name, std::string& error) {
  if (!engine_) {
    error = "Scene '" + name + "' cannot load: no engine";
    return false;
  }
  // An empty name passes here on purpose of the next step: it gets no lookup and ends as "not
  // found" rather than "refused".
  if (!name.empty() && !IsPlainSceneName(name)) {
    error = "Scene '" + name + "' refused: a scene name is a plain name, not a path";
    return false;
  }
  const std::optional<std::string> text = name.empty() ? std::nullopt : Resources::LoadText("Scenes/" + name);
  if (!text) {
    error = "Scene '" + name + "' not found: no file Scenes/" + name + ".json in " + Resources::assetsDir();
    return false;
  }
  return buildFromText(name, *text, error);
}

// Common end of loads from a file and from given text. Every false return comes before
// unloadCurrent; after that the result is true, and faulty entries are logged and skipped one by
// one.
bool SceneManager::buildFromText(const std::string& name, std::string_view text, std::string& error) {
  // Repeated from build because LoadSceneFromText comes here directly.
  if (!engine_) {
    error = "Scene '" + name + "' cannot load: no engine";
    return false;
  }
  // The whole file is checked before the current scene is touched, so a damaged one changes nothing.
  Json doc;
  std::vector<std::string> duplicates;
  if (std::string problem; !ParseJson(text, doc, problem, DuplicateKeys::Report, &duplicates)) {
    error = "Scene '" + name + "' is damaged: " + problem;
    return false;
  }
  // The scene still loads with the last value of each; the warning tells its editor.
  for (const std::string& duplicate : duplicates) Log::warning("Scene '" + name + "': " + duplicate);
  if (!doc.is_object()) {
    error = "Scene '" + name + "' is damaged: the top level is not a JSON object";
    return false;
  }
  // A missing "objects" is valid: `{}` loads as an empty scene.
  const Json* objects = member(doc, "objects");
  if (objects && !objects->is_array()) {
    error = "Scene '" + name + "' is damaged: \"objects\" is not an array";
    return false;
  }

  // Must come before any new object is built, since it destroys the roots of every scene but 0 and
  // would take the new ones too.
  unloadCurrent();
  // Each load takes a new id, even of the same scene: the first gets 2, the next 3.
  activeId_ = nextId_++;
  activeName_ = name;
  building_ = name;
  // Must be matched by resumeWake below, so no early return may be added between the two.
  engine_->suspendWake();
  if (objects)
    for (const Json& node : *objects) buildObject(&node, nullptr, 0);
  engine_->resumeWake();  // awake and onEnable, now that the whole scene exists
  building_.clear();
  Log::info("Scene loaded: " + name);
  return true;
}

void SceneManager::unloadCurrent() {
  // Roots of every scene but the persistent set; children go with them.
  auto& objects = engine_->objects_;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    GameObject& o = *objects[i];
    if (!o.isDestroyed() && !o.parent() && o.sceneId() != 0) engine_->markDestroyed(o);
  }
  engine_->flushDestroyed();
}

// Order matters: the template runs first, then the file's own members override what it set, then
// components are added, then children are built by recursion. A wrong member costs only itself,
// not the object.
void SceneManager::buildObject(const void* node, GameObject* parent, int depth) {
  const Json& j = *static_cast<const Json*>(node);
  const std::string where = "Scene '" + building_ + "'";
  if (!j.is_object()) {
    Log::error(where + ": an entry of \"objects\" or \"children\" is not an object; skipped");
    return;
  }

  std::string name = "GameObject";
  const Json* nameNode = member(j, "name");
  if (nameNode && nameNode->is_string()) name = nameNode->get<std::string>();
  // Captures `name` by reference, so later messages carry the name the object ends up with.
  auto warnMember = [&](const char* key) {
    Log::warning(where + ", object '" + name + "': \"" + key + "\" has the wrong type; ignored");
  };
  if (nameNode && !nameNode->is_string()) warnMember("name");

  GameObject* obj = nullptr;
  if (const Json* t = member(j, "template")) {
    if (!t->is_string()) {
      warnMember("template");
    } else {
      const std::string templateName = t->get<std::string>();
      if (const TemplateBuilder* found = Templates::Find(templateName)) {
        // Runs a copy, because Find points into the registry and a builder that registers the same
        // name again would replace the function while it runs.
        const TemplateBuilder build = *found;
        // Without a "name" the object is called after its template.
        obj = &engine_->createObject(nameNode ? name : templateName, parent);
        build(*obj);
      } else {
        Log::error(where + ", object '" + name + "': unknown template '" + templateName + "'");
      }
    }
  }
  // An unknown or wrongly typed template still gives a plain object, so its components and
  // children are not lost.
  if (!obj) obj = &engine_->createObject(name, parent);
  // Set again because the template's builder may have renamed the object.
  if (nameNode && nameNode->is_string()) obj->setName(name);
  name = obj->name();

  if (const Json* tag = member(j, "tag")) {
    if (tag->is_string())
      obj->setTag(tag->get<std::string>());
    else
      warnMember("tag");
  }
  if (const Json* layer = member(j, "layer")) {
    if (layer->is_string()) {
      const int l = Layers::NameToLayer(layer->get<std::string>());
      // A negative number means that no layer has this name; the object then keeps the layer it
      // has.
      if (l >= 0)
        obj->setLayer(l);
      else
        Log::warning(where + ", object '" + name + "': unknown layer '" + layer->get<std::string>() + "'");
    } else if (layer->is_number_integer()) {
      obj->setLayer(layer->get<int>());
    } else {
      warnMember("layer");
    }
  }
  glm::vec3 v;
  if (const Json* p = member(j, "position")) {
    if (readVec3(*p, v))
      obj->transform().setLocalPosition(v);
    else
      warnMember("position");
  }
  if (const Json* r = member(j, "rotation")) {
    if (readVec3(*r, v))
      obj->transform().setLocalRotation(Transform::eulerToRotation(v));
    else
      warnMember("rotation");
  }
  if (const Json* s = member(j, "scale")) {
    if (readVec3(*s, v))
      obj->transform().setLocalScale(v);
    else
      warnMember("scale");
  }
  if (const Json* a = member(j, "active")) {
    if (a->is_boolean())
      obj->setActive(a->get<bool>());
    else
      warnMember("active");
  }

  if (const Json* comps = member(j, "components")) {
    if (!comps->is_array()) {
      warnMember("components");
    } else {
      for (const Json& c : *comps) {
        const Json* type = c.is_object() ? member(c, "type") : nullptr;
        if (!type || !type->is_string()) {
          Log::error(where + ", object '" + name + "': a component has no \"type\"; skipped");
          continue;
        }
        const std::string typeName = type->get<std::string>();
        const ComponentFactory* factory = Templates::FindComponent(typeName);
        if (!factory) {
          Log::error(where + ", object '" + name + "': unknown component type '" + typeName + "'; skipped");
          continue;
        }
        // Copied for the same reason as the template builder above.
        const ComponentFactory make = *factory;
        // Params receives the address of the whole entry, "type" included. That node belongs to
        // the document local to buildFromText, so it is gone once the load returns.
        make(*obj, Params(&c));
      }
    }
  }

  if (const Json* children = member(j, "children")) {
    if (!children->is_array()) {
      // Roots have depth 0, so objects exist at depths 0 to 63. At depth 63 the test reads 64 >=
      // 64: the object stays and only its children are dropped.
      warnMember("children");
    } else if (depth + 1 >= kMaxDepth) {
      Log::error(where + ", object '" + name + "': children nested too deep; skipped");
    } else {
      for (const Json& c : *children) buildObject(&c, obj, depth + 1);
    }
  }
}

}  // namespace volley::engine
