// SceneCheck: loads each match scene headless and checks what a match needs of it.
//
// Index
//   helpers          finding objects (inactive ones included), formatting positions
//   SceneInspector   the checks of one loaded scene, in scene-vocabulary order
//   entry points     the scene list, one scene, the whole check of check-assets

#include "match/SceneCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "catalogues/BotsSettings.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "combat/BloodEffect.h"
#include "combat/BonusesSpawner.h"
#include "combat/CharCamera.h"
#include "combat/Corners.h"
#include "combat/PowerUp.h"
#include "combat/Trap.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/ScenesLoader.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/IslandMarkers.h"
#include "match/SpawnPoints.h"
#include "match/WayPoints.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley {

namespace {

// Frames run after the load: start() of every component (the navigation mesh is built there)
// and the first frames of the match objects. Seconds of game time each.
constexpr int CheckFrames = 10;
// Ten steps of 0.02 s move the scene on by 0.2 s of game time. The step is a constant, not a
// measured time, so a slow machine checks the same moment as a fast one.
constexpr float CheckFrameSeconds = 0.02f;

// Ground-plane text with the height left out: (1.5, 7, -2) becomes "(1.50, -2.00)". snprintf cuts
// an oversized number at the buffer's end instead of writing past it.
std::string at(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.z));
  return text;
}

// Depth first over `root` and everything under it, inactive objects included.
engine::GameObject* findInTree(engine::GameObject& root, const std::function<bool(engine::GameObject&)>& match) {
  // The root is tested first, so a search of RestIsland can be answered by the island object
  // itself.
  if (match(root)) return &root;
  for (engine::Transform* child : root.transform().children())
    if (engine::GameObject* found = findInTree(child->gameObject(), match)) return found;
  return nullptr;
}

// Takes direct children, not deeper descendants. The pointers own nothing and are meant to be used
// before another frame runs.
std::vector<engine::GameObject*> childrenOf(const engine::GameObject& holder) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* child : holder.transform().children()) out.push_back(&child->gameObject());
  return out;
}

// The match statics a check sets, put back when it ends.
class MatchStaticsScope {
 public:
  // The old values are read on construction, so the scope has to exist before the first of these
  // statics is assigned.
  MatchStaticsScope()
      : mode_(GameCore::TargetGameMode), arena_(GameCore::CurrentArenaData), firstLaunch_(Core::FirstLaunch) {}
  // Runs on whichever way checkLoaded is left, including the early return after a failed load.
  ~MatchStaticsScope() {
    GameCore::TargetGameMode = mode_;
    GameCore::CurrentArenaData = arena_;
    Core::FirstLaunch = firstLaunch_;
  }
  // A copy would write the saved values back a second time, at the end of its own life, over
  // whatever had been set since.
  MatchStaticsScope(const MatchStaticsScope&) = delete;
  MatchStaticsScope& operator=(const MatchStaticsScope&) = delete;

 private:
  GameMode mode_;
  // Only the pointer is saved; the arena record belongs to whoever set it.
  const ArenaData* arena_;
  bool firstLaunch_;
};

// --- SceneInspector -----------------------------------------------------------------------------

class SceneInspector {
 public:
  // Case, rules and problem list are held by reference and must outlive the inspector; checkLoaded
  // uses it as a temporary for that reason.
  SceneInspector(engine::Engine& engine, const SceneCheckCase& c, const SceneCheckRules& rules,
                 std::vector<std::string>& problems)
      : engine_(engine), case_(c), rules_(rules), problems_(problems) {}

  // The middle checks collect marker points in points_, and checkSpawnPoints also sets the origin
  // for the walking test, so checkPointsOnMesh has to stay last. A check that finds its object
  // missing returns by itself and the others still run. Call it once per inspector, since points_
  // is not cleared.
  void run() {
    checkRegistry();
    checkNavMesh();
    checkSpawnPoints();
    checkWayPoints();
    checkBonusArea();
    checkPowerUps();
    checkTraps();
    checkRing();
    checkView();
    if (case_.arenaScene()) checkRestIsland();
    checkTutorialWalls();
    checkPointsOnMesh();
  }

 private:
  // An IO case for a scene named "Dunes" without traps gives: Scene 'Dunes' (IO match): object
  // 'Traps': missing.
  void report(const std::string& object, const std::string& what) {
    problems_.push_back(prefix() + ": object '" + object + "': " + what);
  }
  // firstGame is tested before the mode, so the guided game's arena case reads "first game" and
  // not "Arena match". Modes other than Arena read "IO match".
  std::string prefix() const {
    const char* kind = case_.firstGame ? "first game" : case_.arenaScene() ? "Arena match" : "IO match";
    return "Scene '" + case_.scene + "' (" + std::string(kind) + ")";
  }

  // The root object `name`; reported missing when absent.
  engine::GameObject* root(const char* name) {
    // The absence is reported here, so a caller just tests for null and skips the checks that
    // depend on the object.
    engine::GameObject* obj = engine_.find(name);
    if (!obj) report(name, "missing");
    return obj;
  }
  template <class T>
  T* need(engine::GameObject& obj, const char* component) {
    // The type parameter does the lookup and `component` is just text for the message, so the two
    // must be kept in step by hand. The result is null after a report; callers that read fields
    // test it first.
    T* c = obj.getComponent<T>();
    if (!c) report(obj.name(), std::string("has no ") + component);
    return c;
  }
  // A trigger volume on "Triggers" that fighters walk into.
  void needTrigger(engine::GameObject& obj) {
    // A missing collider and a solid one share a message. The layer is judged separately, so an
    // object wrong in both respects gives two messages.
    const auto* collider = obj.getComponent<physics::Collider>();
    if (!collider || !collider->isTrigger()) report(obj.name(), "has no trigger collider");
    if (obj.layer() != engine::Layers::NameToLayer("Triggers")) report(obj.name(), "is not on the layer Triggers");
  }
  void needTag(engine::GameObject& obj, const char* tag) {
    if (!obj.compareTag(tag)) report(obj.name(), std::string("is not tagged ") + tag);
  }
  // Children of `holder` become points that must stand on the floor (and be reachable when `walk`).
  void addPoints(const engine::GameObject& holder, bool walk) {
    for (engine::GameObject* child : childrenOf(holder)) addPoint(*child, walk);
  }
  // Name and position are copied now and judged later by checkPointsOnMesh. With `walk` false the
  // point needs floor nearby but no path to it.
  void addPoint(engine::GameObject& obj, bool walk) {
    points_.push_back({obj.name(), obj.transform().position(), walk});
  }

  void checkRegistry() {
    engine::GameObject* core = root("GameCore");
    if (!core) return;
    // The returned pointers are ignored on purpose: need() has already reported, and one absent
    // component does not hide the next.
    need<GameCore>(*core, "GameCore");
    need<GameStates>(*core, "GameStates");
    need<BonusesSpawner>(*core, "BonusesSpawner");
  }

  void checkNavMesh() {
    // Builder and mesh are tested apart because a builder may be present and still yield no mesh.
    // These problems belong to no named object, so they bypass report().
    if (!engine_.findObjectOfType<navigation::NavMeshBuilder>())
      problems_.push_back(prefix() + ": no object has a NavMeshBuilder");
    if (!navigation::NavMesh::Current()->IsBuilt()) problems_.push_back(prefix() + ": no navigation mesh was built");
  }

  void checkSpawnPoints() {
    engine::GameObject* holder = root("SpawnPoints");
    if (!holder) return;
    SpawnPoints* spawns = need<SpawnPoints>(*holder, "SpawnPoints");
    const std::vector<engine::GameObject*> points = childrenOf(*holder);
    // The size is cast to int to compare it with the signed rule. With 10 wanted, 9 children are
    // reported and 10 pass.
    if (static_cast<int>(points.size()) < rules_.minSpawnPoints)
      report(holder->name(), std::to_string(points.size()) + " spawn points, " + std::to_string(rules_.minSpawnPoints) +
                                 " wanted (the most bots of a match and the player)");
    // The first child is the origin from which the walkable points are tested. Without children
    // the optional stays empty and the walking test is skipped.
    if (!points.empty()) firstSpawn_ = points.front()->transform().position();
    addPoints(*holder, true);
    // Decided by scene and not by firstGame, so the ordinary IO case of Level1 has its tutorial
    // points checked too.
    if (case_.scene != ScenesLoader::Level1) return;
    // The guided first game spawns everyone on the tutorial points.
    engine::GameObject* tutorial = spawns ? spawns->tutorialPoints.get() : nullptr;
    // SpawnPoints::awake fills this reference from a name in the settings, so an unset name and
    // one that matches nothing both end here. So does a holder without the SpawnPoints component,
    // after its own message.
    if (!tutorial) {
      report(holder->name(), "names no tutorial spawn points (\"tutorialPoints\")");
      return;
    }
    const int count = tutorial->transform().childCount();
    // With 3 tutorial bots the rule is 4: one point per bot and one for the player.
    if (count < rules_.minTutorialPoints)
      report(tutorial->name(), std::to_string(count) + " tutorial spawn points, " +
                                   std::to_string(rules_.minTutorialPoints) +
                                   " wanted (the guided game's bots and the player)");
    // Tutorial points must also be reachable from the first ordinary spawn point, not merely from
    // one another.
    addPoints(*tutorial, true);
  }

  void checkWayPoints() {
    engine::GameObject* holder = root("WayPoints");
    if (!holder) return;
    need<WayPoints>(*holder, "WayPoints");
    // Needs its own message: an empty holder adds no points, so the mesh check would have nothing
    // to complain about.
    if (holder->transform().childCount() == 0) report(holder->name(), "has no waypoints");
    addPoints(*holder, true);
  }

  void checkBonusArea() {
    engine::GameObject* area = root("BonusArea");
    if (!area) return;
    need<Corners>(*area, "Corners");
    engine::Transform* lb = area->transform().find("LeftBottom");
    engine::Transform* rt = area->transform().find("RightTop");
    if (!lb) report(area->name(), "has no child LeftBottom");
    if (!rt) report(area->name(), "has no child RightTop");
    // Leaves only after both corners were looked up, so a single run names both if both are
    // missing.
    if (!lb || !rt) return;
    const glm::vec3 a = lb->position();
    const glm::vec3 b = rt->position();
    // Height is ignored and equality fails, so an area without width or depth is reported: x from
    // -4 to -4 fails, x from -4 to 4 passes.
    if (a.x >= b.x || a.z >= b.z)
      report(area->name(), "LeftBottom " + at(a) + " is not below and left of RightTop " + at(b));
    // The corners just mark out a rectangle, so they need floor near them but no path from the
    // spawns.
    addPoint(lb->gameObject(), false);
    addPoint(rt->gameObject(), false);
  }

  void checkPowerUps() {
    engine::GameObject* holder = root("PowerUps");
    if (!holder) return;
    // An empty holder is accepted; the rules apply to the stands that are there.
    for (engine::GameObject* stand : childrenOf(*holder)) {
      needTag(*stand, "PowerUp");
      needTrigger(*stand);
      // `configs` is read only if the component was found, so a stand without a PowerUp gets one
      // message for it and not two.
      if (PowerUp* p = need<PowerUp>(*stand, "PowerUp"); p && p->configs.empty())
        report(stand->name(), "offers no power-up (\"configs\" is empty)");
      addPoint(*stand, true);
    }
  }

  void checkTraps() {
    engine::GameObject* holder = root("Traps");
    if (!holder) return;
    // As with power-ups, an empty holder passes. Trap positions are not added to the points, so
    // the navigation mesh test does not cover them.
    for (engine::GameObject* trap : childrenOf(*holder)) {
      needTag(*trap, "Trap");
      needTrigger(*trap);
      if (Trap* t = need<Trap>(*trap, "Trap"); t && t->damage <= 0) report(trap->name(), "does no damage");
    }
  }

  // Once a mode has placed the ring its candidates are no longer its children: the component
  // keeps them.
  void checkRing() {
    engine::GameObject* ring = root("BattleRoyaleRing");
    if (!ring) return;
    const BattleRoyaleRing* r = ring->getComponent<BattleRoyaleRing>();
    std::vector<engine::GameObject*> centres;
    // References that no longer resolve to an object are dropped here and do not count as
    // candidates.
    if (r)
      for (const engine::ObjectRef& ref : r->spawnPoints)
        if (engine::GameObject* point = ref.get()) centres.push_back(point);
    // Covers a ring that has not been placed yet, whose candidates are still its children.
    if (centres.empty()) centres = childrenOf(*ring);
    if (centres.empty()) report(ring->name(), "has no candidate centres");
    // Candidates are tested as walkable, so a centre cut off from the first spawn point is
    // reported even if it has floor under it.
    for (engine::GameObject* centre : centres) addPoint(*centre, true);
    if (!r) return;
    if (r->baseRadius <= 0.0f || r->scaleSpeed <= 0.0f)
      report(ring->name(), "never shrinks (baseRadius and scaleSpeed must be above 0)");
    // Both ends are allowed: with startScale 1, a minScale of 0 or 1 passes, while 1.2 or -0.1 is
    // reported.
    if (r->minScale < 0.0f || r->minScale > r->startScale)
      report(ring->name(), "minScale must lie between 0 and startScale");
  }

  void checkView() {
    // One tagged object is enough. There is no object to name in the message, so the tag stands in
    // its place.
    if (engine_.findGameObjectsWithTag("ForwardDirection").empty())
      report("ForwardDirection", "no object is tagged ForwardDirection");
    // Rig and blood sit in their own if-blocks instead of returning early, so a missing rig does
    // not hide trouble with the blood effect.
    if (engine::GameObject* rig = root("CameraRig")) {
      need<CharCamera>(*rig, "CharCamera");
      if (!rig->getComponentInChildren<engine::Camera>(true)) report(rig->name(), "holds no Camera");
    }
    if (engine::GameObject* blood = root("Blood")) {
      need<BloodEffect>(*blood, "BloodEffect");
      std::vector<engine::ParticleSystem*> systems;
      blood->getComponentsInChildren(systems, true);
      if (systems.empty()) report(blood->name(), "holds no ParticleSystem");
    }
  }

  void checkRestIsland() {
    engine::GameObject* island = root("RestIsland");
    if (!island) return;
    struct Marker {
      const char* name;
      std::function<bool(engine::GameObject&)> has;
    };
    // getComponent needs its type at compile time, so each row wraps it in a lambda. The row's
    // name serves as both the object's name and the component's name in messages, so they must
    // stay the same word.
    const Marker markers[] = {
        {"HealPoint", [](engine::GameObject& o) { return o.getComponent<HealPoint>() != nullptr; }},
        {"PerkPoint", [](engine::GameObject& o) { return o.getComponent<PerkPoint>() != nullptr; }},
        {"DamagePoint", [](engine::GameObject& o) { return o.getComponent<DamagePoint>() != nullptr; }},
        {"MaxHealthPoint", [](engine::GameObject& o) { return o.getComponent<MaxHealthPoint>() != nullptr; }},
        {"NextArenaTeleport", [](engine::GameObject& o) { return o.getComponent<NextArenaTeleport>() != nullptr; }},
    };
    for (const Marker& m : markers) {
      // The first match in depth-first order is the one judged; a second object of the same name
      // is not looked at.
      engine::GameObject* obj = findInTree(*island, [&](engine::GameObject& o) { return o.name() == m.name; });
      if (!obj) {
        report(m.name, "missing from RestIsland");
        // Without the object, the component and trigger tests have nothing to work on, so the loop
        // goes on to the next marker.
        continue;
      }
      if (!m.has(*obj)) report(m.name, std::string("has no ") + m.name);
      needTrigger(*obj);
    }
    // Labels are matched by tag alone, so their object names can change freely.
    for (const char* tag : {"HealForAdLabel", "PerkForAdLabel", "DamageForAdLabel", "MaxHealthForAdLabel"})
      if (!findInTree(*island, [&](engine::GameObject& o) { return o.compareTag(tag); }))
        report(island->name(), std::string("holds no label tagged ") + tag);
    // The arrival point is recognised by its component; neither its name nor its tag matters.
    if (!findInTree(*island, [](engine::GameObject& o) { return o.getComponent<PlayerTeleportPoint>() != nullptr; }))
      report(island->name(), "holds no PlayerTeleportPoint (the arrival point)");
  }

  // The first game's walls stand in that game only; in any other match they are gone by now.
  void checkTutorialWalls() {
    // Uses find() and not root(), because root() would report the walls as missing in matches
    // where they should be absent.
    engine::GameObject* walls = engine_.find("TutorialWalls");
    if (case_.firstGame && !walls) report("TutorialWalls", "missing from the first game");
    if (walls) need<TutorialWalls>(*walls, "TutorialWalls");
    // Relies on the frames run after the load: walls that remove themselves during start-up have
    // had time to go before this test.
    if (walls && !case_.firstGame) report("TutorialWalls", "still stands outside the first game");
  }

  void checkPointsOnMesh() {
    const navigation::NavMesh& mesh = *navigation::NavMesh::Current();
    // checkNavMesh has already reported the missing mesh; going on would add a message for each
    // collected point.
    if (!mesh.IsBuilt()) return;
    for (const Point& p : points_) {
      glm::vec3 on;
      // `on` receives the nearest mesh position but is not used; the yes or no is what counts.
      if (!mesh.SamplePosition(p.position, rules_.nearMeshRadius, on)) {
        char radius[32];
        std::snprintf(radius, sizeof radius, "%.2f", static_cast<double>(rules_.nearMeshRadius));
        report(p.object,
               "at " + at(p.position) + " is off the navigation mesh (nothing walkable within " + radius + " m)");
        // A point off the mesh is not tested for a path as well, so it gives one message and not
        // two.
        continue;
      }
      // Skips points that need no path, and the whole walking test when the scene has no first
      // spawn point to start from.
      if (!p.walk || !firstSpawn_) continue;
      // CalculatePath needs somewhere to put the corners, but just the status is read afterwards.
      glm::vec3 corners[navigation::NavMesh::MaxCorners];
      // Starts as Failed so that a status left unwritten counts as unreachable.
      navigation::PathStatus status = navigation::PathStatus::Failed;
      mesh.CalculatePath(*firstSpawn_, p.position, corners, navigation::NavMesh::MaxCorners, &status);
      // Anything short of Complete is a problem, so a path that ends part of the way there does
      // not pass.
      if (status != navigation::PathStatus::Complete)
        report(p.object, "at " + at(p.position) + " cannot be walked to from the first spawn point");
    }
  }

  // Holds copies, so judging a point later does not go back to its object.
  struct Point {
    std::string object;
    glm::vec3 position;
    bool walk;  // fighters must be able to walk there from the spawns
  };

  engine::Engine& engine_;
  const SceneCheckCase& case_;
  const SceneCheckRules& rules_;
  std::vector<std::string>& problems_;
  // Filled by the earlier checks and read by checkPointsOnMesh.
  std::vector<Point> points_;
  // Optional because (0, 0, 0) is a valid spawn position and could not stand for "none".
  std::optional<glm::vec3> firstSpawn_;
};

// Shared body of both public scene checks, which differ in `load` alone. It sets the match
// statics, loads, runs the frames, turns log entries into problems and then inspects the scene
// while the statics still describe this match.
std::vector<std::string> checkLoaded(engine::Engine& engine, const SceneCheckCase& c, const SceneCheckRules& rules,
                                     const std::function<bool()>& load) {
  std::vector<std::string> problems;
  // Must come before the three assignments below, or it would save the check's values instead of
  // the earlier ones.
  MatchStaticsScope statics;
  // Set before load() so that components waking during the load already see the match they are in.
  GameCore::TargetGameMode = c.mode;
  GameCore::CurrentArenaData = c.arena;
  Core::FirstLaunch = c.firstGame;
  {
    // The capture ends with this block, so what is logged during the inspection is not reported as
    // a loading problem.
    engine::LogCapture log;
    const bool loaded = load();
    if (loaded)
      for (int i = 0; i < CheckFrames; ++i) engine.runFrame(CheckFrameSeconds);
    // Runs after a failed load too, since the log may hold the reason. Info entries are dropped,
    // and levels other than Info and Error are called warnings.
    for (const engine::LogEntry& e : log.entries())
      if (e.level != engine::LogLevel::Info)
        problems.push_back("Scene '" + c.scene +
                           "': " + std::string(e.level == engine::LogLevel::Error ? "error" : "warning") +
                           " while loading: " + e.text);
    // With no scene there is nothing to inspect, and an inspection would just list its objects as
    // missing.
    if (!loaded) return problems;
  }
  SceneInspector(engine, c, rules, problems).run();
  return problems;
}

// --- start-up scenes ------------------------------------------------------------------------------

// A start-up scene and the component without which start-up cannot go on in it (none: only that
// it loads and holds something).
struct StartUpScene {
  // Also the file's name under Scenes/, without the extension.
  const char* name;
  // Component type as written in the scene file; null skips the test for it.
  const char* needs;
};
constexpr StartUpScene StartUpScenes[] = {
    {ScenesLoader::First, "Core"},
    {ScenesLoader::Preload, nullptr},
    {ScenesLoader::Lobby, nullptr},
    {ScenesLoader::ResetScene, "ResetProcess"},
};

// Walks one object of a scene file as the scene builder would, reporting what the builder
// would skip or log: entries that are no object, unknown templates and component types, members
// of the wrong kind. `found` collects the component types present.
void walkSceneObject(const engine::Json& j, const std::string& where, int depth, std::vector<std::string>& problems,
                     std::vector<std::string>& found) {
  // Has to come first, because the lookups by key below expect an object.
  if (!j.is_object()) {
    problems.push_back(where + ": an entry of \"objects\" or \"children\" is not an object");
    return;
  }
  // A missing or non-text name is shown as "?", so the message can still be built.
  const auto name = j.find("name");
  const std::string label =
      where + ", object '" + (name != j.end() && name->is_string() ? name->get<std::string>() : "?") + "'";
  if (const auto t = j.find("template"); t != j.end()) {
    if (!t->is_string())
      problems.push_back(label + ": \"template\" is not a string");
    else if (!engine::Templates::Find(t->get<std::string>()))
      problems.push_back(label + ": unknown template '" + t->get<std::string>() + "'");
  }
  if (const auto comps = j.find("components"); comps != j.end()) {
    if (!comps->is_array()) {
      problems.push_back(label + ": \"components\" is not an array");
    } else {
      for (const engine::Json& c : *comps) {
        const auto type = c.is_object() ? c.find("type") : c.end();
        // The tests run left to right: a non-object stops at the first one, and `type` is read
        // only once it is known to exist.
        if (!c.is_object() || type == c.end() || !type->is_string()) {
          problems.push_back(label + ": a component has no \"type\"");
          continue;
        }
        const std::string typeName = type->get<std::string>();
        if (!engine::Templates::FindComponent(typeName))
          problems.push_back(label + ": unknown component type '" + typeName + "'");
        // Unknown types are recorded too. A required component that is not registered is therefore
        // reported as unknown, but not as absent on top of that.
        found.push_back(typeName);
      }
    }
  }
  // Roots have depth 0 and the walk goes down while depth is below 64, so objects at depth 64 are
  // still read but their children are not. This bounds the recursion on a deeply nested file.
  if (const auto children = j.find("children"); children != j.end()) {
    if (!children->is_array())
      problems.push_back(label + ": \"children\" is not an array");
    else if (depth < 64)
      for (const engine::Json& c : *children) walkSceneObject(c, where, depth + 1, problems, found);
  }
}

}  // namespace

// --- entry points -------------------------------------------------------------------------------

SceneCheckRules SceneCheckRules::FromBots(const BotsSettings& bots) {
  SceneCheckRules rules;
  // Takes the largest of the three bot counts, since one set of points serves the different
  // matches. With 7, 3 and 9 bots it is 9 + 1 = 10.
  rules.minSpawnPoints = std::max({bots.BotsNumber, bots.BotsNumberTutorial, bots.BotsNumberBattleRoyale}) + 1;
  // nearMeshRadius is not derived from the bots and keeps its default.
  rules.minTutorialPoints = bots.BotsNumberTutorial + 1;
  return rules;
}

// The cases point at arena records inside `data`, so `data` must outlive them and its arena lists
// must not be changed meanwhile.
std::vector<SceneCheckCase> MatchScenesToCheck(const GameData& data) {
  std::vector<SceneCheckCase> cases;
  // Drops a repeated scene and mode. First-game cases are left out of the comparison, so the
  // guided Level1 does not suppress the ordinary one.
  auto add = [&](const std::string& scene, GameMode mode, const ArenaData* arena) {
    const bool known = std::any_of(cases.begin(), cases.end(), [&](const SceneCheckCase& c) {
      return c.scene == scene && c.mode == mode && !c.firstGame;
    });
    // The first arena to name a scene wins: if arenas A and B both list "Dunes", it is checked
    // once, with A as the arena.
    if (!known) cases.push_back({scene, mode, false, arena});
  };
  // Level1 is the guided first game on a new profile and an ordinary IO map afterwards.
  cases.push_back({ScenesLoader::Level1, GameMode::IO, true, nullptr});
  for (const char* scene : {ScenesLoader::Level1, ScenesLoader::Level2, ScenesLoader::Level3})
    add(scene, GameMode::IO, nullptr);
  // This list may repeat levels added above; add() ignores those.
  for (const char* scene : ScenesLoader::GameLevels) add(scene, GameMode::IO, nullptr);
  // The guided game ends in the campaign's first arena, still within the first game.
  if (const LeagueData* first = data.Worlds.getLeague(0); first && !first->worlds.empty()) {
    const WorldData& world = first->worlds.front();
    // Both lists are tested before front() is called, which is undefined on an empty vector. The
    // case is pushed directly because add() always makes ordinary cases.
    if (!world.arenas.empty() && !world.arenas.front().availableScenes.empty())
      cases.push_back({world.arenas.front().availableScenes.front(), GameMode::Arena, true, &world.arenas.front()});
  }
  // The loops go by reference, so &arena is the address of the catalogue's record and not of a
  // loop copy.
  for (const LeagueData& league : data.Worlds.leagues)
    for (const WorldData& world : league.worlds)
      for (const ArenaData& arena : world.arenas)
        for (const std::string& scene : arena.availableScenes) add(scene, GameMode::Arena, &arena);
  return cases;
}

std::vector<std::string> CheckMatchScene(engine::Engine& engine, const SceneCheckCase& c,
                                         const SceneCheckRules& rules) {
  // Capturing by reference works because checkLoaded calls the lambda before it returns.
  return checkLoaded(engine, c, rules, [&] { return engine.scenes().LoadSceneNow(c.scene); });
}

std::vector<std::string> CheckMatchSceneText(engine::Engine& engine, const SceneCheckCase& c, std::string_view text,
                                             const SceneCheckRules& rules) {
  // c.scene names the scene in the load and in the messages, though its content comes from `text`.
  return checkLoaded(engine, c, rules, [&] { return engine.scenes().LoadSceneFromText(c.scene, text); });
}

// Read, not built: building "First" would start the game's start-up inside the check.
std::vector<std::string> CheckStartUpScenes() {
  std::vector<std::string> problems;
  // A file that cannot be read, parsed or walked gives its message and the loop moves on, so one
  // run covers all the start-up scenes.
  for (const StartUpScene& scene : StartUpScenes) {
    const std::string where = std::string("Scene '") + scene.name + "'";
    const std::optional<std::string> text = engine::Resources::LoadText(std::string("Scenes/") + scene.name);
    if (!text) {
      problems.push_back(where + ": the file Scenes/" + scene.name + ".json is missing; start-up needs it");
      continue;
    }
    engine::Json doc;
    std::string error;
    std::vector<std::string> duplicates;
    if (!engine::ParseJson(*text, doc, error, engine::DuplicateKeys::Report, &duplicates)) {
      problems.push_back(where + " is damaged: " + error);
      continue;
    }
    // Repeated keys are listed as problems but do not stop the check of the rest of the file.
    for (const std::string& d : duplicates) problems.push_back(where + ": " + d);
    const auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    // The order matters: `objects` is compared and read only after the document is known to be an
    // object.
    if (!doc.is_object() || objects == doc.end() || !objects->is_array()) {
      problems.push_back(where + " is damaged: it is not an object with an \"objects\" array");
      continue;
    }
    if (objects->empty()) {
      problems.push_back(where + " is empty: it holds no object");
      continue;
    }
    // Starts empty for each scene, so a component found in one cannot satisfy another.
    std::vector<std::string> found;
    for (const engine::Json& object : *objects) walkSceneObject(object, where, 0, problems, found);
    // The component may sit on any object the walk reached, root or child.
    if (scene.needs && std::find(found.begin(), found.end(), scene.needs) == found.end())
      problems.push_back(where + ": no component " + scene.needs + "; start-up cannot go on without it");
  }
  return problems;
}

}  // namespace volley
