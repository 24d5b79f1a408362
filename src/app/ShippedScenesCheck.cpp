// ShippedScenesCheck: builds a headless game over a package and runs the match-scene check on it.
#include "app/ShippedScenesCheck.h"

#include "app/CataloguePools.h"
#include "app/GameComponents.h"
#include "app/StartUp.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "match/SceneCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley {

std::vector<std::string> CheckScenes(const std::string& assetsDir) {
  std::vector<std::string> problems;
  const std::string previousAssets = engine::Resources::assetsDir();
  engine::Resources::setAssetsDir(assetsDir);
  // Every warning and error of a load comes back as a problem; the progress lines stay quiet.
  engine::Log::setPrinting(false);
  {
    engine::Engine engine(engine::EngineConfig{.seed = 1, .assetsDir = assetsDir});
    physics::PhysicsWorld::Install(engine);
    InstallGame();
    std::string error;
    const std::vector<std::string> startUp = CheckStartUpScenes();
    problems.insert(problems.end(), startUp.begin(), startUp.end());
    if (!LoadCatalogues(&error)) {
      problems.push_back("Scenes not checked: the catalogues do not load: " + error);
    } else {
      RegisterCatalogueTemplates();
      {
        // What the game logs while it sets the catalogues up at start-up (a scene an arena
        // names that the package lacks, an id listed twice) is a fault of the package too.
        engine::LogCapture log;
        InitCatalogues();
        CreateCataloguePools();
        for (const engine::LogEntry& e : log.entries())
          if (e.level != engine::LogLevel::Info) problems.push_back("Catalogues at start-up: " + e.text);
      }
      engine::GameObject& hub = engine.createObject("GlobalEvents");
      hub.addComponent<GlobalEvents>();
      engine.dontDestroyOnLoad(hub);
      const SceneCheckRules rules = SceneCheckRules::FromBots(Core::GameSettings->Bots);
      for (const SceneCheckCase& c : MatchScenesToCheck(*Core::GameData)) {
        std::vector<std::string> found = CheckMatchScene(engine, c, rules);
        problems.insert(problems.end(), found.begin(), found.end());
      }
    }
    // The pools the catalogues made live in this engine: the registry forgets them with it.
    Core::ResetRegistryForTests();
  }
  UnloadCatalogues();
  engine::Log::setPrinting(true);
  engine::Resources::setAssetsDir(previousAssets);
  return problems;
}

}  // namespace volley
