// SceneManager: loads scenes by name from the assets' Scenes folder, one active scene at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace volley::engine {

class Engine;
class GameObject;

// Progress of one asynchronous load; done once the new scene is active.
struct SceneLoad {
  std::string sceneName;
  bool done = false;
  bool failed = false;  // the scene is missing or damaged; the old scene stays, done never comes
  std::string error;
};

// Scene file "Scenes/<name>.json":
//   {"objects": [ OBJECT, ... ]}
//   OBJECT = {"name": "...", "template": "...", "tag": "...", "layer": "Player", "active": true,
//             "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//             "components": [{"type": "TypeName", ...settings}], "children": [OBJECT, ...]}
// Every member is optional. "template" builds the object from that template first; "components"
// are then added with the factories registered under their type names (Templates).
class SceneManager {
 public:
  // Starts a single-scene load: at the start of the next frame the current scene's objects are
  // destroyed (the persistent set stays), the new scene is built and becomes active, and the
  // returned record reads done. A later request replaces one not yet begun.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string name);
  // Builds the scene at once (the very first scene, tests).
  bool LoadSceneNow(const std::string& name);
  // Builds the scene `name` at once from `text`, the contents a scene file would hold, with the
  // same checks and messages as LoadSceneNow (fuzzing, tools).
  bool LoadSceneFromText(const std::string& name, std::string_view text);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneId() const { return activeId_; }
  // A load asked for and not yet done (it happens at the start of a frame).
  bool loadPending() const { return pending_ != nullptr; }
  bool SceneExists(std::string_view name) const;

  // A scene is named, never addressed by path: 1 to MaxSceneNameLength letters, digits, '_', '-'
  // or spaces. Anything else (a separator, "..", an absolute path, a control character) could
  // reach a file outside the Scenes folder, so no load takes it.
  static constexpr size_t MaxSceneNameLength = 64;
  static bool IsPlainSceneName(std::string_view name);

 private:
  friend class Engine;
  void processPending();  // called by the frame loop
  bool build(const std::string& name, std::string& error);
  bool buildFromText(const std::string& name, std::string_view text, std::string& error);
  // `node` is a const nlohmann::ordered_json* (kept out of this header).
  void buildObject(const void* node, GameObject* parent, int depth);
  void unloadCurrent();

  Engine* engine_ = nullptr;
  std::string building_;  // name of the scene being built, for messages

  std::string activeName_;
  int activeId_ = 1;  // 0 is the persistent set
  int nextId_ = 2;
  std::shared_ptr<SceneLoad> pending_;
};

}  // namespace volley::engine
