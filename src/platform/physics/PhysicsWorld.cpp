// PhysicsWorld: the Box2D world, bodies kept in line with transforms, trigger and contact
// bookkeeping, and the queries.
//
// Sections: tables · Box2D callbacks · install and lifetime · registration · sync in · step and
// sync out · events · queries.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/TimeShare.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PlanarShape.h"
#include "platform/physics/Rigidbody.h"

// Box2D 2.4 reads the clock (gettimeofday) at every step and four times per island for
// b2World::GetProfile(), which the game never reads; with every fighter and thrown weapon an island
// of its own that was a fifth of a busy match. These definitions take the place of the shared
// library's own (it calls b2Timer through its PLT, so the executable's definitions win), and a step
// reads no clock. The profile reads 0.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace volley::physics {

namespace {

PhysicsWorld* g_current = nullptr;

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr float kMaxRayLength = 10000.0f;  // units; an endless ray is cut here
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

b2Vec2 toPlane(const glm::vec3& p) { return {p.x, p.z}; }
bool same(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

b2BodyType toBox2D(RigidbodyType t) {
  switch (t) {
    case RigidbodyType::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType::Static:
      return b2_staticBody;
    case RigidbodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// ---------------------------------------------------------------- tables

struct ColliderSlot {
  Collider* collider = nullptr;                // null: the slot is free
  const engine::GameObject* object = nullptr;  // the collider's, read every step
  uint64_t serial = 0;
  b2Fixture* fixture = nullptr;  // null until built
  bool onGround = false;         // static: the fixture sits on the shared ground body
  int32_t bodySlot = -1;         // else the rigidbody slot the fixture sits on
  int layer = 0;
  bool dirty = true;        // rebuilt at the next sync
  glm::vec3 lastPos{0.0f};  // the transform as last given to Box2D
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 lastScale{1.0f};
  bool onChild = false;  // sits on a rigidbody of a parent: its local pose is watched instead
  glm::vec3 lastLocalPos{0.0f};
  glm::quat lastLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
  // The transform's change count when its pose was last read: equal means nothing to compare.
  uint32_t seenChanges = 0;
  bool seen = false;
};

struct BodySlot {
  Rigidbody* rb = nullptr;  // null: the slot is free
  b2Body* body = nullptr;
  glm::vec3 lastPos{0.0f};  // the transform as last given to or taken from Box2D
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  b2Vec2 lastB2{0.0f, 0.0f};
  float lastAngle = 0.0f;
  bool massDirty = true;
  bool moving = false;  // a MovePosition runs this step
  b2Vec2 moveTarget{0.0f, 0.0f};
  b2Vec2 keepVelocity{0.0f, 0.0f};
};

// Two colliders that overlap with at least one a trigger; keyed by their serials (a < b).
struct TriggerPair {
  uint64_t serialA = 0, serialB = 0;
  int32_t slotA = -1, slotB = -1;
  bool fresh = false;        // entered this step: no stay yet
  bool unconfirmed = false;  // a fixture was rebuilt; the pair ends unless Box2D reports it again
  bool announced = false;    // its enter went out: only then does an exit follow
};

bool pairLess(const TriggerPair& p, uint64_t a, uint64_t b) {
  return p.serialA < a || (p.serialA == a && p.serialB < b);
}

// A begin or end report from inside the Box2D step, kept until the step is over.
struct RawContact {
  int32_t slotA = -1, slotB = -1;  // fixture A and B of the contact
  bool begin = false;
  bool sensor = false;
  int pointCount = 0;
  b2Vec2 points[2]{};
  b2Vec2 normal{0.0f, 0.0f};  // from A to B
  b2Vec2 velA{0.0f, 0.0f}, velB{0.0f, 0.0f};
};

enum class EventKind : uint8_t { Exit = 0, Enter = 1, Stay = 2, Collision = 3 };

struct Delivery {
  EventKind kind = EventKind::Stay;
  uint64_t serialA = 0, serialB = 0;  // a < b
  int32_t slotA = -1, slotB = -1;
  int32_t raw = -1;  // collisions: the report
  bool operator<(const Delivery& o) const {
    if (kind != o.kind) return kind < o.kind;
    if (serialA != o.serialA) return serialA < o.serialA;
    return serialB < o.serialB;
  }
};

// The objects whose components hear about a collider: its own, and its rigidbody's when that
// sits on a parent.
struct Targets {
  engine::GameObject* object = nullptr;
  engine::GameObject* bodyObject = nullptr;
};

template <class F>
void callObject(engine::GameObject* obj, F&& f) {
  if (!obj || obj->isDestroyed()) return;  // a destroyed object hears nothing more
  const auto& comps = obj->components();
  const size_t n = comps.size();  // components added by a callback hear from the next step
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    engine::Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) f(*c);
  }
}

template <class F>
void callTargets(const Targets& t, F&& f) {
  callObject(t.object, f);
  if (t.bodyObject != t.object) callObject(t.bodyObject, f);
}

}  // namespace

// ---------------------------------------------------------------- Box2D callbacks

struct PhysicsWorld::Impl : public b2ContactListener, public b2ContactFilter {
  b2World world{b2Vec2(0.0f, 0.0f)};
  // Every static collider is a fixture of this one body at the world origin: Box2D walks all its
  // bodies each step, so thousands of pick-ups as bodies of their own would cost that much more.
  // Moving one rebuilds its fixture.
  b2Body* ground = nullptr;
  std::vector<ColliderSlot> colliders;
  std::vector<int32_t> freeColliders;
  std::vector<BodySlot> bodies;
  std::vector<int32_t> freeBodies;
  std::vector<TriggerPair> pairs;  // sorted by (serialA, serialB)
  std::vector<RawContact> raw;
  std::vector<Delivery> deliveries;
  std::vector<TriggerPair> exitScratch;  // exits of removed colliders; nested removals append
  std::vector<RaycastHit> hitScratch;
  std::vector<uint64_t> hitSerials;
  std::vector<std::pair<uint64_t, Collider*>> overlapScratch;
  std::vector<Collider*> childScratch;
  std::vector<uint32_t> hitOrder;
  std::vector<int32_t> slotScratch;                      // the colliders of a leaving body
  std::array<uint32_t, engine::Layers::Count> matrix{};  // bit b of matrix[a]: a and b meet
  int suppress = 0;  // our own Box2D changes are running: their reports are no events
  int liveColliders = 0;

  Impl() {
    matrix.fill(kAllLayers);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);  // bodies the game stops every step must still see triggers
    world.SetContinuousPhysics(true);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
    colliders.reserve(4096);
    bodies.reserve(256);
    pairs.reserve(512);
    raw.reserve(1024);
    deliveries.reserve(1024);
    exitScratch.reserve(64);
    hitScratch.reserve(64);
    hitSerials.reserve(64);
    overlapScratch.reserve(64);
    slotScratch.reserve(16);
  }

  int32_t slotOf(b2Fixture* f) const {
    const uintptr_t p = f->GetUserData().pointer;
    return p == 0 ? -1 : static_cast<int32_t>(p - 1);
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const int32_t sa = slotOf(a), sb = slotOf(b);
    if (sa < 0 || sb < 0) return false;
    const int la = colliders[static_cast<size_t>(sa)].layer, lb = colliders[static_cast<size_t>(sb)].layer;
    return ((matrix[static_cast<size_t>(la)] >> lb) & 1u) != 0;
  }

  void BeginContact(b2Contact* c) override {
    if (suppress > 0) return;
    RawContact r;
    r.slotA = slotOf(c->GetFixtureA());
    r.slotB = slotOf(c->GetFixtureB());
    if (r.slotA < 0 || r.slotB < 0) return;
    r.begin = true;
    r.sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (!r.sensor) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      r.pointCount = std::clamp(c->GetManifold()->pointCount, 0, 2);
      for (int i = 0; i < r.pointCount; ++i) r.points[i] = wm.points[i];
      r.normal = wm.normal;
      r.velA = c->GetFixtureA()->GetBody()->GetLinearVelocity();
      r.velB = c->GetFixtureB()->GetBody()->GetLinearVelocity();
    }
    raw.push_back(r);
  }

  void EndContact(b2Contact* c) override {
    if (suppress > 0) return;
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
    RawContact r;
    r.slotA = slotOf(c->GetFixtureA());
    r.slotB = slotOf(c->GetFixtureB());
    if (r.slotA < 0 || r.slotB < 0) return;
    r.sensor = true;
    raw.push_back(r);
  }

  bool alive(int32_t slot, uint64_t serial) const {
    return slot >= 0 && static_cast<size_t>(slot) < colliders.size() && colliders[static_cast<size_t>(slot)].collider &&
           colliders[static_cast<size_t>(slot)].serial == serial;
  }

  Targets targetsOf(int32_t slot) const {
    const ColliderSlot& s = colliders[static_cast<size_t>(slot)];
    Targets t;
    t.object = &s.collider->gameObject();
    t.bodyObject = t.object;
    if (s.bodySlot >= 0)
      if (Rigidbody* rb = bodies[static_cast<size_t>(s.bodySlot)].rb) t.bodyObject = &rb->gameObject();
    return t;
  }

  Rigidbody* bodyOf(int32_t slot) const {
    const int32_t b = colliders[static_cast<size_t>(slot)].bodySlot;
    return b >= 0 ? bodies[static_cast<size_t>(b)].rb : nullptr;
  }

  void markUnconfirmed(uint64_t serial) {
    for (TriggerPair& p : pairs)
      if (p.serialA == serial || p.serialB == serial) p.unconfirmed = true;
  }

  // Takes the collider's fixture out of Box2D without events.
  void destroyFixture(int32_t slot, bool keepPairs) {
    ColliderSlot& s = colliders[static_cast<size_t>(slot)];
    ++suppress;
    if (s.fixture) {
      s.fixture->GetBody()->DestroyFixture(s.fixture);
      s.fixture = nullptr;
      if (s.bodySlot >= 0) bodies[static_cast<size_t>(s.bodySlot)].massDirty = true;
    }
    --suppress;
    s.onGround = false;
    s.bodySlot = -1;
    if (keepPairs) markUnconfirmed(s.serial);
  }

  void createBody(int32_t slot) {
    BodySlot& b = bodies[static_cast<size_t>(slot)];
    Rigidbody& rb = *b.rb;
    const engine::Transform& t = rb.transform();
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    b2BodyDef def;
    def.type = toBox2D(rb.bodyType_);
    def.position = toPlane(b.lastPos);
    def.angle = PlanarAngle(b.lastRot);
    def.bullet = rb.isBullet_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.allowSleep = false;
    def.userData.pointer = static_cast<uintptr_t>(slot) + 1;
    b.body = world.CreateBody(&def);
    b.lastB2 = def.position;
    b.lastAngle = def.angle;
    b.massDirty = true;
    rb.settingsDirty_ = false;
    rb.velocityDirty_ = true;
  }

  void applySettings(int32_t slot) {
    BodySlot& b = bodies[static_cast<size_t>(slot)];
    Rigidbody& rb = *b.rb;
    const b2BodyType type = toBox2D(rb.bodyType_);
    if (b.body->GetType() != type) {
      // Box2D drops the body's contacts; its trigger pairs wait to be reported again.
      for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
        if (const int32_t cs = slotOf(f); cs >= 0) markUnconfirmed(colliders[static_cast<size_t>(cs)].serial);
      ++suppress;
      b.body->SetType(type);
      --suppress;
      // Placing the body where it is makes Box2D look for its new contacts in this very step.
      b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
      rb.velocityDirty_ = true;
    }
    b.body->SetBullet(rb.isBullet_);
    b.body->SetFixedRotation(rb.freezeRotation_);
    if (rb.freezeRotation_) rb.velocityDirty_ = true;
    b.body->SetLinearDamping(rb.drag_);
    b.body->SetAngularDamping(rb.angularDrag_);
    b.massDirty = true;
    rb.settingsDirty_ = false;
  }

  void applyMass(BodySlot& b) {
    b.massDirty = false;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float want = b.rb->mass_;
    if (md.mass > 0.0f) md.I *= want / md.mass;
    md.mass = want;
    b.body->SetMassData(&md);
  }

  void rebuild(int32_t slot) {
    destroyFixture(slot, true);
    ColliderSlot& s = colliders[static_cast<size_t>(slot)];
    Collider& c = *s.collider;
    s.dirty = false;
    const engine::Transform& t = c.transform();
    s.lastPos = t.position();
    s.lastRot = t.rotation();
    s.lastScale = t.lossyScale();
    s.layer = c.gameObject().layer();

    int32_t bodySlot = -1;
    if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->slot_ >= 0 && static_cast<size_t>(rb->slot_) < bodies.size())
      if (const BodySlot& b = bodies[static_cast<size_t>(rb->slot_)]; b.rb == rb && b.body) bodySlot = rb->slot_;
    b2Body* body = nullptr;
    if (bodySlot >= 0) {
      body = bodies[static_cast<size_t>(bodySlot)].body;
      bodies[static_cast<size_t>(bodySlot)].massDirty = true;
    } else {
      body = ground;
      s.onGround = true;
    }
    s.bodySlot = bodySlot;
    s.onChild = bodySlot >= 0 && &bodies[static_cast<size_t>(bodySlot)].rb->gameObject() != &c.gameObject();
    s.lastLocalPos = t.localPosition();
    s.lastLocalRot = t.localRotation();

    const PlanarShape ws = WorldShape(c);
    const b2Transform& xf = body->GetTransform();
    const b2Vec2 local = b2MulT(xf, b2Vec2(ws.center.x, ws.center.y));
    b2FixtureDef fd;
    fd.density = c.isTrigger() ? 0.0f : 1.0f;  // a trigger on a body adds no weight
    fd.friction = 0.0f;                        // fighters slide along walls
    fd.restitution = 0.0f;
    fd.isSensor = c.isTrigger();
    fd.userData.pointer = static_cast<uintptr_t>(slot) + 1;
    b2CircleShape circle;
    b2PolygonShape box;
    if (ws.circle) {
      circle.m_p = local;
      circle.m_radius = ws.radius;
      fd.shape = &circle;
    } else {
      box.SetAsBox(ws.halfExtents.x, ws.halfExtents.y, local, ws.angle - xf.q.GetAngle());
      fd.shape = &box;
    }
    s.fixture = body->CreateFixture(&fd);
  }
};

// ---------------------------------------------------------------- install and lifetime

engine::GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
engine::Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  if (g_current) engine::Log::warning("A second physics world was made; the newest one is current");
  g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
  for (ColliderSlot& s : impl_->colliders)
    if (s.collider) {
      s.collider->world_ = nullptr;
      s.collider->slot_ = -1;
    }
  for (BodySlot& b : impl_->bodies)
    if (b.rb) {
      b.rb->world_ = nullptr;
      b.rb->slot_ = -1;
    }
  impl_.reset();
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

PhysicsWorld& PhysicsWorld::Install(engine::Engine& engine) {
  for (const char* name : {"Player", "Obstacles", "PlayerObstacles", "Bullets", "Triggers", "Ground"})
    if (engine::Layers::Define(name) < 0) engine::Log::error(std::string("No free layer for ") + name);
  if (g_current && engine.physics() == g_current) return *g_current;
  auto world = std::make_unique<PhysicsWorld>();
  PhysicsWorld& ref = *world;
  ref.applyGameCollisionMatrix();
  engine.setPhysics(std::move(world));
  return ref;
}

void PhysicsWorld::applyGameCollisionMatrix() {
  const int ground = engine::Layers::NameToLayer("Ground");
  const int bullets = engine::Layers::NameToLayer("Bullets");
  const int triggers = engine::Layers::NameToLayer("Triggers");
  const int obstacles = engine::Layers::NameToLayer("Obstacles");
  const int playerObstacles = engine::Layers::NameToLayer("PlayerObstacles");
  if (ground < 0 || bullets < 0 || triggers < 0 || obstacles < 0 || playerObstacles < 0) return;
  // The floor is there to be cast at and to carry the navmesh; everything stands on it.
  for (int layer = 0; layer < engine::Layers::Count; ++layer) SetLayerCollision(ground, layer, false);
  // Thrown weapons fly over low obstacles and past pick-ups and each other.
  SetLayerCollision(bullets, bullets, false);
  SetLayerCollision(bullets, playerObstacles, false);
  SetLayerCollision(bullets, triggers, false);
  // Trigger volumes of the map only ever wait for fighters.
  SetLayerCollision(triggers, triggers, false);
  SetLayerCollision(triggers, obstacles, false);
  SetLayerCollision(triggers, playerObstacles, false);
}

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::colliderCount() const { return impl_->liveColliders; }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= engine::Layers::Count || layerB < 0 || layerB >= engine::Layers::Count) {
    engine::Log::warning("SetLayerCollision: layer out of range: " + std::to_string(layerA) + ", " +
                         std::to_string(layerB));
    return;
  }
  auto& m = impl_->matrix;
  const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
  if (collide) {
    m[a] |= 1u << layerB;
    m[b] |= 1u << layerA;
  } else {
    m[a] &= ~(1u << layerB);
    m[b] &= ~(1u << layerA);
  }
  for (ColliderSlot& s : impl_->colliders)
    if (s.fixture) s.fixture->Refilter();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= engine::Layers::Count || layerB < 0 || layerB >= engine::Layers::Count) return false;
  return ((impl_->matrix[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
  if (c.world_) return;
  Impl& w = *impl_;
  int32_t slot;
  if (!w.freeColliders.empty()) {
    slot = w.freeColliders.back();
    w.freeColliders.pop_back();
  } else {
    slot = static_cast<int32_t>(w.colliders.size());
    w.colliders.emplace_back();
    // Room for every slot in the free list, so that removing one never grows it.
    if (w.freeColliders.capacity() < w.colliders.capacity()) w.freeColliders.reserve(w.colliders.capacity());
  }
  ColliderSlot& s = w.colliders[static_cast<size_t>(slot)];
  s = ColliderSlot{};
  s.collider = &c;
  s.object = &c.gameObject();
  s.serial = c.serial_;
  s.layer = c.gameObject().layer();
  c.world_ = this;
  c.slot_ = slot;
  ++w.liveColliders;
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
  if (c.world_ != this || c.slot_ < 0) return;
  Impl& w = *impl_;
  const int32_t slot = c.slot_;
  const uint64_t serial = c.serial_;
  const Targets self = w.targetsOf(slot);
  w.destroyFixture(slot, false);

  // Its trigger pairs end now; the exits go out below, after the tables are consistent again.
  const size_t first = w.exitScratch.size();
  for (const TriggerPair& p : w.pairs)
    if ((p.serialA == serial || p.serialB == serial) && p.announced) w.exitScratch.push_back(p);
  std::erase_if(w.pairs, [serial](const TriggerPair& p) { return p.serialA == serial || p.serialB == serial; });

  w.colliders[static_cast<size_t>(slot)] = ColliderSlot{};
  w.freeColliders.push_back(slot);
  c.world_ = nullptr;
  c.slot_ = -1;
  --w.liveColliders;

  if (notify) {
    const size_t last = w.exitScratch.size();
    for (size_t i = first; i < last; ++i) {
      const TriggerPair p = w.exitScratch[i];  // a copy: nested removals may grow the buffer
      const bool selfIsA = p.serialA == serial;
      const int32_t otherSlot = selfIsA ? p.slotB : p.slotA;
      const uint64_t otherSerial = selfIsA ? p.serialB : p.serialA;
      if (!w.alive(otherSlot, otherSerial)) continue;
      Collider& other = *w.colliders[static_cast<size_t>(otherSlot)].collider;
      const Targets otherTargets = w.targetsOf(otherSlot);
      auto toSelf = [&] { callTargets(self, [&](engine::Component& k) { k.onTriggerExit(other); }); };
      auto toOther = [&] { callTargets(otherTargets, [&](engine::Component& k) { k.onTriggerExit(c); }); };
      if (selfIsA) {
        toSelf();
        toOther();
      } else {
        toOther();
        toSelf();
      }
    }
  }
  w.exitScratch.resize(first);
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.world_ == this && c.slot_ >= 0) impl_->colliders[static_cast<size_t>(c.slot_)].dirty = true;
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
  if (rb.world_) return;
  Impl& w = *impl_;
  int32_t slot;
  if (!w.freeBodies.empty()) {
    slot = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    slot = static_cast<int32_t>(w.bodies.size());
    w.bodies.emplace_back();
    if (w.freeBodies.capacity() < w.bodies.capacity()) w.freeBodies.reserve(w.bodies.capacity());
  }
  BodySlot& b = w.bodies[static_cast<size_t>(slot)];
  b = BodySlot{};
  b.rb = &rb;
  rb.world_ = this;
  rb.slot_ = slot;
  rb.settingsDirty_ = true;
  rb.velocityDirty_ = true;
  // Colliders below it now belong to this body.
  w.childScratch.clear();
  rb.gameObject().getComponentsInChildren(w.childScratch);
  for (Collider* c : w.childScratch) colliderChanged(*c);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return;
  Impl& w = *impl_;
  const int32_t slot = rb.slot_;
  BodySlot& b = w.bodies[static_cast<size_t>(slot)];
  // Its colliders become static (or join another body) at the next sync. They are the fixtures
  // of its body, taken out in slot order as a walk of every slot would (thrown weapons go back
  // to their pools all match long, and that walk was most of the cost).
  w.slotScratch.clear();
  if (b.body)
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      if (const int32_t cs = w.slotOf(f); cs >= 0 && w.colliders[static_cast<size_t>(cs)].bodySlot == slot)
        w.slotScratch.push_back(cs);
  std::sort(w.slotScratch.begin(), w.slotScratch.end());
  for (const int32_t cs : w.slotScratch) {
    w.destroyFixture(cs, true);
    w.colliders[static_cast<size_t>(cs)].dirty = true;
  }
  if (b.body) {
    ++w.suppress;
    w.world.DestroyBody(b.body);
    --w.suppress;
  }
  b = BodySlot{};
  w.freeBodies.push_back(slot);
  rb.world_ = nullptr;
  rb.slot_ = -1;
}

// ---------------------------------------------------------------- sync in

void PhysicsWorld::SyncTransforms() {
  Impl& w = *impl_;
  for (size_t i = 0; i < w.bodies.size(); ++i) {
    BodySlot& b = w.bodies[i];
    if (!b.rb) continue;
    Rigidbody& rb = *b.rb;
    if (!b.body) {
      w.createBody(static_cast<int32_t>(i));
    } else {
      const engine::Transform& t = rb.transform();
      const glm::vec3 pos = t.position();
      const glm::quat rot = t.rotation();
      if (pos != b.lastPos || rot != b.lastRot) {
        const float angle = PlanarAngle(rot);
        b.body->SetTransform(toPlane(pos), angle);
        b.lastPos = pos;
        b.lastRot = rot;
        b.lastB2 = toPlane(pos);
        b.lastAngle = angle;
      }
    }
    if (rb.settingsDirty_) w.applySettings(static_cast<int32_t>(i));
    if (rb.velocityDirty_) {
      b.body->SetLinearVelocity(toPlane(rb.velocity_));
      if (rb.freezeRotation_) rb.angularVelocity_ = 0.0f;  // Box2D would still turn a fixed body
      b.body->SetAngularVelocity(-glm::radians(rb.angularVelocity_));
      rb.velocityDirty_ = false;
    }
  }
  for (size_t i = 0; i < w.colliders.size(); ++i) {
    ColliderSlot& s = w.colliders[i];
    if (!s.collider) continue;
    const engine::Transform& t = s.object->transform();
    // Most colliders stand still: an unchanged count skips reading and comparing their poses.
    if (!s.dirty && s.seen && t.changeCount() == s.seenChanges) {
      if (const int layer = s.object->layer(); layer != s.layer) {
        s.layer = layer;
        s.fixture->Refilter();
      }
      continue;
    }
    // Most static colliders are roots: their local pose is their world pose, read for free.
    const bool root = t.parent() == nullptr;
    if ((root ? t.localScale() : t.lossyScale()) != s.lastScale) s.dirty = true;
    if (s.onGround && !s.dirty) {
      if (root ? (t.localPosition() != s.lastPos || t.localRotation() != s.lastRot)
               : (t.position() != s.lastPos || t.rotation() != s.lastRot))
        s.dirty = true;
    } else if (s.onChild && (t.localPosition() != s.lastLocalPos || t.localRotation() != s.lastLocalRot)) {
      s.dirty = true;
    }
    if (s.dirty) {
      w.rebuild(static_cast<int32_t>(i));
    } else if (const int layer = s.object->layer(); layer != s.layer) {
      s.layer = layer;
      s.fixture->Refilter();
    }
    // The reads above left the world pose fresh: any later change counts again.
    if (!s.dirty && s.collider) {
      s.seenChanges = t.changeCount();
      s.seen = true;
    }
  }
  for (BodySlot& b : w.bodies)
    if (b.rb && b.massDirty) w.applyMass(b);
}

// ---------------------------------------------------------------- step and sync out

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  stepBodies(dt);
  deliverEvents();
}

void PhysicsWorld::stepBodies(float dt) {
  // The simulation itself; the game's callbacks that follow count as the game's time.
  engine::TimeShare::Scope measure(engine::TimeShare::Physics);
  Impl& w = *impl_;
  SyncTransforms();
  // Motion requests: a move is a velocity for this one step, so walls stop it.
  for (BodySlot& b : w.bodies) {
    if (!b.rb) continue;
    Rigidbody& rb = *b.rb;
    if (rb.hasMoveRotation_) {
      b.body->SetTransform(b.body->GetPosition(), PlanarAngle(rb.moveRotation_));
      rb.hasMoveRotation_ = false;
    }
    if (rb.hasMoveTarget_) {
      rb.hasMoveTarget_ = false;
      const b2Vec2 target = toPlane(rb.moveTarget_);
      if (b.body->GetType() == b2_staticBody) {
        b.body->SetTransform(target, b.body->GetAngle());
      } else {
        b.moving = true;
        b.moveTarget = target;
        b.keepVelocity = b.body->GetLinearVelocity();
        b.body->SetLinearVelocity((1.0f / dt) * (target - b.body->GetPosition()));
      }
    }
  }

  w.raw.clear();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);

  for (BodySlot& b : w.bodies) {
    if (!b.rb) continue;
    Rigidbody& rb = *b.rb;
    if (b.moving) {
      b.moving = false;
      if (b.body->GetType() == b2_kinematicBody) b.body->SetTransform(b.moveTarget, b.body->GetAngle());
      b.body->SetLinearVelocity(b.keepVelocity);
    }
    const b2Vec2 p = b.body->GetPosition();
    const float a = b.body->GetAngle();
    if (!same(p, b.lastB2) || a != b.lastAngle) {
      engine::Transform& t = rb.transform();
      t.setPosition({p.x, t.position().y, p.y});
      if (a != b.lastAngle) t.setRotation(RotationFromPlanarAngle(a - b.lastAngle) * t.rotation());
      b.lastPos = t.position();
      b.lastRot = t.rotation();
      b.lastB2 = p;
      b.lastAngle = a;
    }
    const b2Vec2 v = b.body->GetLinearVelocity();
    rb.velocity_ = {v.x, 0.0f, v.y};
    rb.angularVelocity_ = -glm::degrees(b.body->GetAngularVelocity());
    rb.bodyPosition_ = {p.x, 0.0f, p.y};
    rb.hasBodyPosition_ = true;
  }
}

void PhysicsWorld::deliverEvents() {
  Impl& w = *impl_;
  auto& pairs = w.pairs;
  auto& out = w.deliveries;
  out.clear();
  auto keyed = [&](const RawContact& r, EventKind kind, int32_t rawIndex) {
    Delivery d;
    d.kind = kind;
    d.slotA = r.slotA;
    d.slotB = r.slotB;
    d.serialA = w.colliders[static_cast<size_t>(r.slotA)].serial;
    d.serialB = w.colliders[static_cast<size_t>(r.slotB)].serial;
    if (d.serialB < d.serialA) {
      std::swap(d.serialA, d.serialB);
      std::swap(d.slotA, d.slotB);
    }
    d.raw = rawIndex;
    return d;
  };
  auto fromPair = [](const TriggerPair& p, EventKind kind) {
    Delivery d;
    d.kind = kind;
    d.serialA = p.serialA;
    d.serialB = p.serialB;
    d.slotA = p.slotA;
    d.slotB = p.slotB;
    return d;
  };
  auto find = [&](uint64_t a, uint64_t b) {
    return std::lower_bound(pairs.begin(), pairs.end(), 0,
                            [&](const TriggerPair& p, int) { return pairLess(p, a, b); });
  };
  for (const RawContact& r : w.raw) {
    if (r.begin) continue;
    const Delivery d = keyed(r, EventKind::Exit, -1);
    auto it = find(d.serialA, d.serialB);
    if (it == pairs.end() || it->serialA != d.serialA || it->serialB != d.serialB) continue;
    if (it->announced) out.push_back(fromPair(*it, EventKind::Exit));
    pairs.erase(it);
  }
  for (size_t i = 0; i < w.raw.size(); ++i) {
    const RawContact& r = w.raw[i];
    if (!r.begin) continue;
    if (!r.sensor) {
      out.push_back(keyed(r, EventKind::Collision, static_cast<int32_t>(i)));
      continue;
    }
    const Delivery d = keyed(r, EventKind::Enter, -1);
    auto it = find(d.serialA, d.serialB);
    if (it != pairs.end() && it->serialA == d.serialA && it->serialB == d.serialB) {
      it->unconfirmed = false;  // a rebuilt fixture still overlaps: the pair goes on
      continue;
    }
    TriggerPair p;
    p.serialA = d.serialA;
    p.serialB = d.serialB;
    p.slotA = d.slotA;
    p.slotB = d.slotB;
    p.fresh = true;
    pairs.insert(it, p);
    out.push_back(d);
  }
  for (TriggerPair& p : pairs) {
    if (p.unconfirmed) {
      if (p.announced) out.push_back(fromPair(p, EventKind::Exit));
    } else if (p.fresh)
      p.fresh = false;
    else
      out.push_back(fromPair(p, EventKind::Stay));
  }
  std::erase_if(pairs, [](const TriggerPair& p) { return p.unconfirmed; });
  std::sort(out.begin(), out.end());

  // Deliveries run user code, which may remove colliders (their exits go out at once) but never
  // adds deliveries: the list is stable while it is walked.
  for (size_t i = 0; i < out.size(); ++i) {
    const Delivery d = out[i];
    if (!w.alive(d.slotA, d.serialA) || !w.alive(d.slotB, d.serialB)) continue;
    Collider& a = *w.colliders[static_cast<size_t>(d.slotA)].collider;
    Collider& b = *w.colliders[static_cast<size_t>(d.slotB)].collider;
    if (d.kind == EventKind::Collision) {
      const RawContact& r = w.raw[static_cast<size_t>(d.raw)];
      const bool aIsRawA = d.slotA == r.slotA;
      const b2Vec2 nAB = aIsRawA ? r.normal : -r.normal;  // from a towards b
      const b2Vec2 vA = aIsRawA ? r.velA : r.velB;
      const b2Vec2 vB = aIsRawA ? r.velB : r.velA;
      auto make = [&](Collider& self, Collider& other, int32_t otherSlot, b2Vec2 normal, b2Vec2 rel) {
        Collision col;
        col.collider = &other;
        col.rigidbody = w.bodyOf(otherSlot);
        col.relativeVelocity = {rel.x, 0.0f, rel.y};
        col.contactCount = r.pointCount;
        const float y = self.transform().position().y;
        for (int k = 0; k < r.pointCount; ++k)
          col.contacts[static_cast<size_t>(k)] = {{r.points[k].x, y, r.points[k].y}, {normal.x, 0.0f, normal.y}};
        return col;
      };
      Collision forA = make(a, b, d.slotB, -nAB, vB - vA);
      callTargets(w.targetsOf(d.slotA), [&](engine::Component& k) { k.onCollision(forA); });
      if (!w.alive(d.slotA, d.serialA) || !w.alive(d.slotB, d.serialB)) continue;
      Collision forB = make(b, a, d.slotA, nAB, vA - vB);
      callTargets(w.targetsOf(d.slotB), [&](engine::Component& k) { k.onCollision(forB); });
      continue;
    }
    if (d.kind == EventKind::Enter) {
      auto it = find(d.serialA, d.serialB);
      if (it == pairs.end() || it->serialA != d.serialA || it->serialB != d.serialB) continue;
      it->announced = true;
    }
    auto send = [&](const Targets& t, Collider& other) {
      callTargets(t, [&](engine::Component& k) {
        switch (d.kind) {
          case EventKind::Enter:
            k.onTriggerEnter(other);
            break;
          case EventKind::Stay:
            k.onTriggerStay(other);
            break;
          case EventKind::Exit:
            k.onTriggerExit(other);
            break;
          case EventKind::Collision:
            break;
        }
      });
    };
    send(w.targetsOf(d.slotA), b);
    if (!w.alive(d.slotA, d.serialA) || !w.alive(d.slotB, d.serialB)) continue;
    send(w.targetsOf(d.slotB), a);
  }
}

// ---------------------------------------------------------------- queries

namespace {

// A ray as the plane sees it. False for a ray that can find nothing.
struct PlanarRay {
  b2Vec2 from, to;
  glm::vec3 origin, unit;  // 3D origin and unit direction
  float length = 0;        // along the 3D ray
};

bool makeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, PlanarRay& ray) {
  if (!(maxDistance > 0.0f) || std::isnan(maxDistance)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  const float len = glm::length(direction);
  if (!std::isfinite(len) || len < 1e-9f) return false;
  ray.unit = direction / len;
  if (std::hypot(ray.unit.x, ray.unit.z) < 1e-6f) return false;  // straight up or down
  ray.origin = origin;
  ray.length = std::min(maxDistance, kMaxRayLength);
  ray.from = toPlane(origin);
  ray.to = ray.from + ray.length * b2Vec2(ray.unit.x, ray.unit.z);
  return true;
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(const std::vector<ColliderSlot>& colliders, const std::vector<BodySlot>& bodies, const PlanarRay& ray,
               uint32_t mask, bool hitTriggers, bool all, std::vector<RaycastHit>* hits, std::vector<uint64_t>* serials)
      : colliders_(colliders),
        bodies_(bodies),
        ray_(ray),
        mask_(mask),
        hitTriggers_(hitTriggers),
        all_(all),
        hits_(hits),
        serials_(serials) {}

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    const uintptr_t p = f->GetUserData().pointer;
    if (p == 0) return -1.0f;
    const ColliderSlot& s = colliders_[p - 1];
    if (!s.collider || ((mask_ >> s.layer) & 1u) == 0) return -1.0f;
    if (f->IsSensor() && !hitTriggers_) return -1.0f;
    RaycastHit h;
    h.collider = s.collider;
    h.rigidbody = s.bodySlot >= 0 ? bodies_[static_cast<size_t>(s.bodySlot)].rb : nullptr;
    h.distance = fraction * ray_.length;
    h.point = ray_.origin + ray_.unit * h.distance;
    h.point.x = point.x;
    h.point.z = point.y;
    h.normal = {normal.x, 0.0f, normal.y};
    if (all_) {
      hits_->push_back(h);
      serials_->push_back(s.serial);
      return 1.0f;
    }
    if (!found || fraction < bestFraction || (fraction == bestFraction && s.serial < bestSerial)) {
      found = true;
      best = h;
      bestFraction = fraction;
      bestSerial = s.serial;
    }
    return fraction;
  }

  bool found = false;
  RaycastHit best;
  float bestFraction = 2.0f;
  uint64_t bestSerial = 0;

 private:
  const std::vector<ColliderSlot>& colliders_;
  const std::vector<BodySlot>& bodies_;
  const PlanarRay& ray_;
  uint32_t mask_;
  bool hitTriggers_, all_;
  std::vector<RaycastHit>* hits_;
  std::vector<uint64_t>* serials_;
};

class OverlapCollector : public b2QueryCallback {
 public:
  OverlapCollector(const std::vector<ColliderSlot>& colliders, const b2CircleShape& circle, uint32_t mask,
                   bool hitTriggers, std::vector<std::pair<uint64_t, Collider*>>& out)
      : colliders_(colliders), circle_(circle), mask_(mask), hitTriggers_(hitTriggers), out_(out) {}

  bool ReportFixture(b2Fixture* f) override {
    const uintptr_t p = f->GetUserData().pointer;
    if (p == 0) return true;
    const ColliderSlot& s = colliders_[p - 1];
    if (!s.collider || ((mask_ >> s.layer) & 1u) == 0) return true;
    if (f->IsSensor() && !hitTriggers_) return true;
    b2Transform identity;
    identity.SetIdentity();
    if (b2TestOverlap(&circle_, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      out_.emplace_back(s.serial, s.collider);
    return true;
  }

 private:
  const std::vector<ColliderSlot>& colliders_;
  const b2CircleShape& circle_;
  uint32_t mask_;
  bool hitTriggers_;
  std::vector<std::pair<uint64_t, Collider*>>& out_;
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& out, bool hitTriggers) {
  PlanarRay ray;
  if (!makeRay(origin, direction, maxDistance, ray)) return false;
  if (engine::Application::autoSyncTransforms()) SyncTransforms();
  Impl& w = *impl_;
  RayCollector collect(w.colliders, w.bodies, ray, layerMask, hitTriggers, false, nullptr, nullptr);
  w.world.RayCast(&collect, ray.from, ray.to);
  if (!collect.found) return false;
  out = collect.best;
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                             std::span<RaycastHit> out, bool hitTriggers) {
  PlanarRay ray;
  if (out.empty() || !makeRay(origin, direction, maxDistance, ray)) return 0;
  if (engine::Application::autoSyncTransforms()) SyncTransforms();
  Impl& w = *impl_;
  w.hitScratch.clear();
  w.hitSerials.clear();
  RayCollector collect(w.colliders, w.bodies, ray, layerMask, hitTriggers, true, &w.hitScratch, &w.hitSerials);
  w.world.RayCast(&collect, ray.from, ray.to);
  // Order by distance, then creation order: an index sort keeps the serials beside their hits.
  const size_t n = w.hitScratch.size();
  std::vector<uint32_t>& order = w.hitOrder;
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
    const float dx = w.hitScratch[x].distance, dy = w.hitScratch[y].distance;
    return dx != dy ? dx < dy : w.hitSerials[x] < w.hitSerials[y];
  });
  const size_t count = std::min(n, out.size());
  for (size_t i = 0; i < count; ++i) out[i] = w.hitScratch[order[i]];
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapCircle(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> out,
                                bool hitTriggers) {
  if (out.empty() || !(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) ||
      !std::isfinite(center.z))
    return 0;
  if (engine::Application::autoSyncTransforms()) SyncTransforms();
  Impl& w = *impl_;
  b2CircleShape circle;
  circle.m_p = toPlane(center);
  circle.m_radius = std::max(radius, kMinHalfSize);
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
  box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
  w.overlapScratch.clear();
  OverlapCollector collect(w.colliders, circle, layerMask, hitTriggers, w.overlapScratch);
  w.world.QueryAABB(&collect, box);
  std::sort(w.overlapScratch.begin(), w.overlapScratch.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  const size_t count = std::min(w.overlapScratch.size(), out.size());
  for (size_t i = 0; i < count; ++i) out[i] = w.overlapScratch[i].second;
  return static_cast<int>(count);
}

}  // namespace volley::physics
