// Transforms: world pose through the parent chain, re-parenting, Euler angles and looking at things.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"

namespace volley::engine {
namespace {

// Builds short parent chains of game objects, changes local or world values on them, and compares
// what the transforms read back with poses worked out by hand, within kEps. Angles are in degrees,
// and a positive turn about y takes +z towards +x. Several tests read a pose before changing an
// ancestor, and that order matters: without the early read there would be no cached value that
// could go stale. The later tests cover parent links, activation through a parent, Euler
// conversion and lookAt. Rotations are compared as quaternions up to sign, because one rotation
// has two of them.
constexpr float kEps = 1e-4f;

// Compares axis by axis with an absolute tolerance, so a failure tells which component is off.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// Same rotation (q and -q are the same).
void expectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, kEps); }

// The child's offset (1, 0, 0) is scaled by 2, turned by the parent's 90 degrees into (0, 0, -2),
// then moved by (10, 0, 0), which gives (10, 0, -2).
TEST(Transform, WorldPoseGoesThroughARotatedScaledParent) {
  Engine engine;
  GameObject& parent = engine.createObject("Parent");
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = engine.createObject("Child", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  child.transform().setLocalEulerAngles({0, 90, 0});

  // +90 degrees about y turns +x into -z and +z into +x.
  expectNear(child.transform().position(), {10, 0, -2});
  // The two quarter turns add up to 180 degrees about y, so forward and right are both reversed.
  expectNear(child.transform().forward(), {0, 0, -1});
  expectNear(child.transform().right(), {-1, 0, 0});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  expectNear(child.transform().eulerAngles(), {0, 180, 0});
  expectNear(glm::vec3(child.transform().localToWorldMatrix() * glm::vec4(0, 0, 0, 1)), {10, 0, -2});
  // The inverse undoes the steps in reverse order: minus the position gives (0, 0, -2), turned
  // back (2, 0, 0), divided by the scale (1, 0, 0).
  expectNear(parent.transform().inverseTransformPoint({10, 0, -2}), {1, 0, 0});

  // Setting a world position stores a local one: (0, 4, 0) from the parent, untouched by a turn
  // about y, halved by the scale of 2 to (0, 2, 0).
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0});
  expectNear(child.transform().position(), {10, 4, 0});
}

// The world pose is cached; every change above a transform must reach it, however it was read.
TEST(Transform, CachedWorldPoseFollowsEveryChangeAbove) {
  Engine engine;
  GameObject& top = engine.createObject("Top");
  GameObject& mid = engine.createObject("Mid", &top);
  GameObject& leaf = engine.createObject("Leaf", &mid);
  mid.transform().setLocalPosition({0, 0, 1});
  leaf.transform().setLocalPosition({1, 0, 0});
  expectNear(leaf.transform().position(), {1, 0, 1});  // fills the caches of the chain

  top.transform().setPosition({5, 0, 0});
  expectNear(leaf.transform().position(), {6, 0, 1});
  // The leaf lies (1, 0, 1) from the top, which the turn takes to (1, 0, -1); adding the top's (5,
  // 0, 0) gives (6, 0, -1).
  top.transform().setLocalEulerAngles({0, 90, 0});
  expectNear(leaf.transform().position(), {6, 0, -1});
  expectSameRotation(leaf.transform().rotation(), top.transform().rotation());
  expectNear(leaf.transform().forward(), {1, 0, 0});  // axes and angles are cached as well
  EXPECT_NEAR(leaf.transform().eulerAngles().y, 90.0f, kEps);
  // The axes and angles were read at 90 degrees just above, so this second turn fails the checks
  // if only the cached position is renewed.
  top.transform().setLocalEulerAngles({0, 180, 0});
  expectNear(leaf.transform().forward(), {0, 0, -1});
  expectNear(leaf.transform().right(), {-1, 0, 0});
  EXPECT_NEAR(leaf.transform().eulerAngles().y, 180.0f, kEps);
  top.transform().setLocalEulerAngles({0, 90, 0});
  top.transform().setLocalScale({2, 2, 2});
  // Mapping the leaf's world position back through its parent must return its local position,
  // whatever the top's turn and scale are.
  expectNear(mid.transform().inverseTransformPoint(leaf.transform().position()), {1, 0, 0});
  // The move is given in world units: 1 up under a parent chain scaled by 2 is 0.5 in local units.
  leaf.transform().translate({0, 1, 0});
  expectNear(leaf.transform().localPosition(), {1, 0.5f, 0});

  // Re-parented under the top, then detached: from then on the leaf's world pose is its own.
  leaf.transform().setParent(&top.transform(), false);
  expectNear(leaf.transform().position(), top.transform().transformPoint({1, 0.5f, 0}));
  // The world pose is kept here, so the leaf becomes a root whose local and world positions are
  // the same, and later moves of its former ancestors must not reach it.
  leaf.transform().setParent(nullptr, true);
  const glm::vec3 kept = leaf.transform().position();
  top.transform().setPosition({-3, 0, 0});
  mid.transform().setLocalPosition({0, 4, 0});
  expectNear(leaf.transform().position(), kept);
  expectNear(leaf.transform().localPosition(), kept);
}

// Physics skips a collider whose count has not moved since it read the pose: every change that
// moves a pose must move its count, also on a root nobody reads the world pose of, and on a child
// whose parent's world pose was already stale.
TEST(Transform, ChangeCountMovesWithEveryChangeOfThePoseOrOfAParent) {
  Engine engine;
  GameObject& top = engine.createObject("Top");
  GameObject& leaf = engine.createObject("Leaf", &top);
  Transform& root = top.transform();
  Transform& child = leaf.transform();
  // Tells whether the count differs from the one last seen and then remembers the new one, as a
  // watcher would. Only a difference matters, not how far the count moved.
  const auto moved = [](Transform& t, uint32_t& seen) {
    const bool changed = t.changeCount() != seen;
    seen = t.changeCount();
    return changed;
  };
  uint32_t rootSeen = root.changeCount(), childSeen = child.changeCount();
  root.setLocalPosition({1, 0, 0});
  EXPECT_TRUE(moved(root, rootSeen));
  root.setLocalPosition({2, 0, 0});  // still stale: only the local pose was read
  EXPECT_TRUE(moved(root, rootSeen));
  // Nothing changed since the last look, so the count must stand still; asking for it is not a
  // change.
  EXPECT_FALSE(moved(root, rootSeen));

  (void)child.position();  // the child's watcher reads the world pose, freshening the chain
  // Taken after the read, so that the difference checked below can only come from the two changes
  // to the root.
  childSeen = child.changeCount();
  root.setLocalEulerAngles({0, 90, 0});
  root.setLocalScale({2, 2, 2});  // the root stale already: the walk stops there
  // One look covers both root changes. The watcher has not read the pose in between, so it is
  // enough that the count moved at all.
  EXPECT_TRUE(moved(child, childSeen));
  (void)child.position();
  childSeen = child.changeCount();
  EXPECT_FALSE(moved(child, childSeen));
  // The world pose stays the same here, yet the count must move, because the child has lost its
  // parent.
  child.setParent(nullptr, true);
  EXPECT_TRUE(moved(child, childSeen));
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  Engine engine;
  GameObject& parent = engine.createObject("Parent");
  parent.transform().setLocalPosition({-3, 1, 7});
  parent.transform().setLocalEulerAngles({0, 30, 0});
  parent.transform().setLocalScale({2, 2, 2});

  GameObject& stays = engine.createObject("Stays");
  stays.transform().setLocalPosition({3, 4, 5});
  stays.transform().setLocalEulerAngles({0, 45, 0});
  const glm::quat worldRot = stays.transform().rotation();
  // Without a second argument the world pose is kept, and the local pose is recomputed against the
  // new parent. A world scale of 1 under a parent scaled by 2 becomes a local scale of 0.5.
  stays.transform().setParent(&parent.transform());
  expectNear(stays.transform().position(), {3, 4, 5});
  expectSameRotation(stays.transform().rotation(), worldRot);
  expectNear(stays.transform().lossyScale(), {1, 1, 1});
  expectNear(stays.transform().localScale(), {0.5f, 0.5f, 0.5f});

  // With no parent the local values must equal the world values again, so the scale and turn of
  // the former parent leave no trace.
  stays.transform().setParent(nullptr);
  expectNear(stays.transform().localPosition(), {3, 4, 5});
  expectSameRotation(stays.transform().localRotation(), worldRot);

  GameObject& moves = engine.createObject("Moves");
  moves.transform().setLocalPosition({1, 0, 0});
  // With false the local pose is kept and the object jumps: (1, 0, 0) doubled, turned by 30
  // degrees and moved lands near (-1.27, 1, 6).
  moves.transform().setParent(&parent.transform(), false);
  expectNear(moves.transform().localPosition(), {1, 0, 0});
  expectNear(moves.transform().position(), parent.transform().transformPoint({1, 0, 0}));
}

TEST(Transform, HierarchyLinksFollowReparentingAndDestruction) {
  Engine engine;
  GameObject& a = engine.createObject("A");
  GameObject& b = engine.createObject("B", &a);
  GameObject& c = engine.createObject("C", &a);
  EXPECT_EQ(a.transform().childCount(), 2);
  // Sibling indices start at 0 in order of creation, so B has 0 and C has 1.
  EXPECT_EQ(c.transform().siblingIndex(), 1);
  EXPECT_EQ(a.transform().find("C"), &c.transform());
  // An index past the last child gives null.
  EXPECT_EQ(a.transform().getChild(5), nullptr);

  // C now hangs below B, so A keeps one direct child but is still the root and an indirect
  // ancestor of C.
  c.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().childCount(), 1);
  EXPECT_EQ(&c.transform().root(), &a.transform());
  EXPECT_TRUE(c.transform().isChildOf(a.transform()));
  EXPECT_FALSE(a.transform().isChildOf(c.transform()));

  // The counts are checked after a frame has run. One object left means that C went together with
  // its parent B.
  Engine::Destroy(b);
  engine.runFrame(0.01f);
  EXPECT_EQ(a.transform().childCount(), 0);
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
  testing::QuietLog quiet;
  LogCapture log;
  Engine engine;
  GameObject& a = engine.createObject("A");
  GameObject& b = engine.createObject("B", &a);
  // Either call would close a loop in the parent chain. Each is refused with one warning and
  // leaves the links as they were.
  a.transform().setParent(&b.transform());
  a.transform().setParent(&a.transform());
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST(Transform, ParentingUnderAnInactiveObjectDisablesAndReleases) {
  testing::Journal journal;
  Engine engine;
  GameObject& hidden = engine.createObject("Hidden");
  hidden.setActive(false);
  GameObject& obj = engine.createObject("Obj");
  obj.addComponent<testing::Probe>(journal, "o");
  // Empties the journal of what the set-up wrote, so that the next take shows only the effect of
  // re-parenting.
  journal.take();
  // The object's own active flag is not touched; it goes inactive through its parent, and leaving
  // that parent enables it again.
  obj.transform().setParent(&hidden.transform());
  EXPECT_EQ(journal.take(), "o:onDisable");
  EXPECT_FALSE(obj.activeInHierarchy());
  obj.transform().setParent(nullptr);
  EXPECT_EQ(journal.take(), "o:onEnable");
}

TEST(Transform, EulerAnglesApplyZThenXThenYAndComeBackInRange) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 forward;  // where +z ends up
    glm::vec3 back;     // what eulerAngles reads
  };
  // Angles read back lie within one turn: -90 comes back as 270 and 450 as 90. A turn about z
  // alone leaves forward at +z, since z is applied first.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}},      {{0, 90, 0}, {1, 0, 0}, {0, 90, 0}},
      {{0, -90, 0}, {-1, 0, 0}, {0, 270, 0}}, {{30, 0, 0}, {0, -0.5f, 0.8660254f}, {30, 0, 0}},
      {{0, 0, 45}, {0, 0, 1}, {0, 0, 45}},    {{20, 40, 60}, {0.6040228f, -0.3420201f, 0.7198463f}, {20, 40, 60}},
      {{90, 0, 0}, {0, -1, 0}, {90, 0, 0}},  // straight down: all of the heading in y
      {{0, 450, 0}, {1, 0, 0}, {0, 90, 0}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(::testing::Message() << tc.degrees.x << "," << tc.degrees.y << "," << tc.degrees.z);
    const glm::quat q = Transform::eulerToRotation(tc.degrees);
    expectNear(q * glm::vec3(0, 0, 1), tc.forward);
    expectNear(Transform::rotationToEuler(q), tc.back);
    // Compares the rotations rather than the angles, because different angle triples can describe
    // the same rotation.
    expectSameRotation(Transform::eulerToRotation(Transform::rotationToEuler(q)), q);
  }
}

TEST(Transform, LookAtPointsForwardAtTheTargetAndKeepsUpright) {
  Engine engine;
  GameObject& obj = engine.createObject("Eye");
  obj.transform().setPosition({1, 0, 1});
  obj.transform().lookAt({1, 0, 5});
  expectNear(obj.transform().forward(), {0, 0, 1});
  // From (1, 0, 1) the target lies along +x, so right must be -z while up stays +y.
  obj.transform().lookAt({5, 0, 1});
  expectNear(obj.transform().forward(), {1, 0, 0});
  expectNear(obj.transform().up(), {0, 1, 0});
  expectNear(obj.transform().right(), {0, 0, -1});
  obj.transform().lookAt({1, -10, 1});  // straight down: still a valid rotation
  // The direction (0, -10, 0) is parallel to world up, which then cannot settle the heading, so
  // only forward is checked.
  expectNear(obj.transform().forward(), {0, -1, 0});
  obj.transform().lookAt({1, -10, 1});
  const glm::quat before = obj.transform().rotation();
  obj.transform().lookAt(obj.transform().position());  // no direction: unchanged
  expectSameRotation(obj.transform().rotation(), before);
}

}  // namespace
}  // namespace volley::engine
