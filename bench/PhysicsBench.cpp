// Physics step cost of a busy match: 20 fighters, 3 000 bonus points, 60 thrown weapons in
// flight and about 100 walls, one 0.02 s step.
#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace volley;
using namespace volley::physics;

// Half the side of the square yard in world units: the boundary walls are centred at ±30 and are
// 60 long, and play() turns weapons back at 28, short of the walls.
constexpr float kHalfArena = 30.0f;

// Counts what a fighter or a weapon hears, as the game's handlers would look at it.
class Listener : public engine::Component {
 public:
  // A bonus point counts 1 and anything else 2, so each enter event costs a tag comparison as well
  // as the call.
  void onTriggerEnter(Collider& other) override { heard += other.compareTag("Bonus") ? 1 : 2; }
  void onTriggerStay(Collider&) override { ++heard; }
  void onCollision(Collision& c) override { heard += c.contactCount; }
  long heard = 0;
};

// One populated world. The constructor fills it and runs a first step, after which the caller
// alternates play() and world->step(). The Rigidbody pointers refer to components made through the
// engine member, and Match never deletes them.
struct Match {
  engine::Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<Rigidbody*> fighters;
  std::vector<Rigidbody*> weapons;
  int tick = 0;

  Match() {
    // Layers are reached through static calls rather than through this engine, so they are cleared
    // first, before the world is installed and the four ids below are looked up.
    engine::Layers::Clear();
    world = &PhysicsWorld::Install(engine);
    const int obstacles = engine::Layers::NameToLayer("Obstacles");
    const int player = engine::Layers::NameToLayer("Player");
    const int bullets = engine::Layers::NameToLayer("Bullets");
    const int triggers = engine::Layers::NameToLayer("Triggers");
    // Weapons are kept from pairing with the 3 000 bonus points and with each other, which leaves
    // them the fighters and walls to meet.
    world->SetLayerCollision(bullets, triggers, false);
    world->SetLayerCollision(bullets, bullets, false);
    auto wall = [&](float x, float z, float sx, float sz, float turn) {
      engine::GameObject& o = engine.createObject("Wall");
      o.setLayer(obstacles);
      o.transform().setPosition({x, 0, z});
      o.transform().setEulerAngles({0, turn, 0});
      o.addComponent<BoxCollider>().setSize({sx, 2, sz});
    };
    // i picks the side: 0 and 1 give the walls at z = -30 and z = 30, 2 and 3 those at x = -30 and
    // x = 30.
    for (int i = 0; i < 4; ++i) {  // the yard
      const float s = i % 2 ? 1.0f : -1.0f;
      if (i < 2)
        wall(0, s * kHalfArena, 2 * kHalfArena, 1, 0);
      else
        wall(s * kHalfArena, 0, 1, 2 * kHalfArena, 0);
    }
    // 12 columns by 8 rows, with widths cycling through 1, 2 and 3. The turn stays below 90
    // degrees: i = 3 gives 111 % 90 = 21.
    for (int i = 0; i < 96; ++i) {  // crates and low walls inside
      const float x = -26.0f + static_cast<float>(i % 12) * 4.7f;
      const float z = -26.0f + static_cast<float>(i / 12) * 6.9f;
      wall(x, z, 1.0f + static_cast<float>(i % 3), 1.0f, static_cast<float>(i * 37 % 90));
    }
    // 60 columns by 50 rows, reaching from -28 to about 28 in x and 27.4 in z.
    for (int i = 0; i < 3000; ++i) {  // bonus points on a grid
      engine::GameObject& o = engine.createObject("Bonus");
      o.setTag("Bonus");
      o.setLayer(triggers);
      o.transform().setPosition(
          {-28.0f + static_cast<float>(i % 60) * 0.95f, 0.2f, -28.0f + static_cast<float>(i / 60) * 1.13f});
      auto& c = o.addComponent<SphereCollider>();
      c.setRadius(0.15f);
      c.setIsTrigger(true);
    }
    for (int i = 0; i < 20; ++i) {
      engine::GameObject& o = engine.createObject("Fighter");
      o.setTag("Player");
      o.setLayer(player);
      o.transform().setPosition({-20.0f + static_cast<float>(i) * 2.1f, 0, static_cast<float>(i % 5) * 3.0f - 6});
      auto& rb = o.addComponent<Rigidbody>();
      rb.setFreezeRotation(true);
      o.addComponent<CapsuleCollider>().setRadius(0.45f);
      o.addComponent<Listener>();
      fighters.push_back(&rb);
    }
    for (int i = 0; i < 60; ++i) {
      engine::GameObject& o = engine.createObject("Weapon");
      o.setLayer(bullets);
      o.transform().setPosition({static_cast<float>(i % 10) * 5 - 25, 0.5f, static_cast<float>(i / 10) * 8 - 24});
      auto& rb = o.addComponent<Rigidbody>();
      rb.setIsBullet(true);
      // Headings step by 2.4 radians so the weapons scatter in different directions. Cosine and
      // sine share the factor 12, so all fly at speed 12, or 0.24 per step.
      const float a = static_cast<float>(i) * 2.4f;
      rb.setVelocity({std::cos(a) * 12, 0, std::sin(a) * 12});
      auto& c = o.addComponent<SphereCollider>();
      c.setRadius(0.3f);
      c.setIsTrigger(true);
      o.addComponent<Listener>();
      weapons.push_back(&rb);
    }
    world->step(0.02f);  // builds every body
  }

  // What the game does between steps: fighters walk (a move per step, turning now and then),
  // weapons that leave the yard come back in.
  void play() {
    ++tick;
    for (size_t i = 0; i < fighters.size(); ++i) {
      Rigidbody& rb = *fighters[i];
      // The integer division holds a heading for 50 ticks and then turns it by 1.3 radians; the
      // 0.7 per index keeps the fighters from walking in parallel.
      const float a = static_cast<float>(i) * 0.7f + static_cast<float>(tick / 50) * 1.3f;
      // Velocity left over from the last step is cleared, so that the walk comes from MovePosition
      // alone: 4 × 0.02 = 0.08 per step.
      rb.setVelocity(glm::vec3(0.0f));
      rb.MovePosition(rb.position() + glm::vec3(std::cos(a), 0, std::sin(a)) * (4.0f * 0.02f));
    }
    for (Rigidbody* rb : weapons) {
      const glm::vec3 p = rb->position();
      // Both coordinates are mirrored and shrunk while the velocity stays: a weapon passing x =
      // 28.1 reappears at x = -25.29 and crosses the yard again, so the number in flight stays at
      // 60.
      if (std::fabs(p.x) > kHalfArena - 2 || std::fabs(p.z) > kHalfArena - 2)
        rb->transform().setPosition({-p.x * 0.9f, p.y, -p.z * 0.9f});
    }
  }
};

void BM_PhysicsStepMatch(benchmark::State& state) {
  engine::Log::setPrinting(false);
  Match match;
  for (int i = 0; i < 50; ++i) {  // into steady state
    match.play();
    match.world->step(0.02f);
  }
  for (auto _ : state) {
    // play() runs inside the timed loop, so its moves are part of the reported time along with the
    // step.
    match.play();
    match.world->step(0.02f);
  }
  state.counters["bodies"] = match.world->bodyCount();
  engine::Log::setPrinting(true);
}
BENCHMARK(BM_PhysicsStepMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
