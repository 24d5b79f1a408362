// ScenesLoader: asynchronous scene loads and the match-scene choice.
#include "core/ScenesLoader.h"

#include <memory>
#include <utility>

#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

namespace volley {

namespace {

// Loads scenes in the background and chooses the scene of a match. LoadScene starts this routine,
// which requests the load, waits until it is done or has failed, and runs the callback only when
// it is done. GetArenaLevel prefers the arena's first scene and falls back on GetRandomLevel.
engine::Routine loadRoutine(std::string name, std::function<void()> callback) {
  std::shared_ptr<const engine::SceneLoad> load = engine::Engine::current().scenes().LoadSceneAsync(std::move(name));
  // A named awaiter: g++ 12 destroys a temporary one with a captured state twice.
  engine::WaitUntil loaded{[load] { return load->done || load->failed; }};
  co_await loaded;
  if (load->done && callback) callback();
}

}  // namespace

void ScenesLoader::LoadScene(const std::string& name, std::function<void()> callback) {
  engine::Log::info("Loading scene " + name);
  // The routine takes the name by value, so it keeps its own copy after the caller's string is
  // gone.
  startRoutine(loadRoutine(name, std::move(callback)));
}

std::string ScenesLoader::GetArenaLevel(const std::vector<std::string>* arenaScenes) const {
  if (arenaScenes && !arenaScenes->empty()) return arenaScenes->front();
  engine::Log::error("GetArenaLevel: the current arena has no scene; a scene of the rotation is used");
  return GetRandomLevel();
}

std::string ScenesLoader::GetRandomLevel() const {
  // While FirstLaunch is set the choice is fixed, and no random number is drawn.
  if (Core::FirstLaunch) return GameLevels[0];
  const int index = engine::Random::Range(0, static_cast<int>(GameLevels.size()));
  std::string name = GameLevels[static_cast<size_t>(index)];
  engine::Log::info("Random level " + name);
  return name;
}

}  // namespace volley
