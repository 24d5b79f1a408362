// What a window draws: the draw lists follow enabling, activation and destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"

namespace volley::engine {
namespace {

// Compares addresses only and does not dereference the pointer, so the answer depends purely on
// what the shared list holds.
bool listed(const MeshRenderer* r) {
  const auto& all = MeshRenderer::All();
  return std::find(all.begin(), all.end(), r) != all.end();
}

TEST(DrawListTest, MeshRenderersAreListedExactlyWhileTheyRun) {
  Engine engine;
  GameObject& parent = engine.createObject("Parent");
  GameObject& a = engine.createObject("A", &parent);
  GameObject& b = engine.createObject("B");
  GameObject& c = engine.createObject("C");
  MeshRenderer& ra = a.addComponent<MeshRenderer>();
  MeshRenderer& rb = b.addComponent<MeshRenderer>();
  MeshRenderer& rc = c.addComponent<MeshRenderer>();
  engine.runFrame(0.016f);
  // The list is static and shared by all engines, so an exact size also shows that no renderer
  // from elsewhere is still in it.
  EXPECT_EQ(MeshRenderer::All().size(), 3u);

  parent.setActive(false);  // a hidden parent hides its children's meshes
  // No frame runs between the switch and the check: leaving the list happens inside setActive, not
  // at the end of a frame.
  EXPECT_FALSE(listed(&ra));
  rb.setEnabled(false);
  EXPECT_FALSE(listed(&rb));
  EXPECT_TRUE(listed(&rc)) << "removing others keeps the rest";
  parent.setActive(true);
  rb.setEnabled(true);
  EXPECT_TRUE(listed(&ra));
  EXPECT_TRUE(listed(&rb));

  Engine::Destroy(b);
  // Destruction is carried out by this frame, after which rb refers to a freed component. That is
  // why only ra, rc and the size are checked.
  engine.runFrame(0.016f);
  EXPECT_EQ(MeshRenderer::All().size(), 2u) << "a destroyed renderer leaves no dangling pointer";
  EXPECT_TRUE(listed(&ra));
  EXPECT_TRUE(listed(&rc));

  ParticleSystem& ps = c.addComponent<ParticleSystem>();
  engine.runFrame(0.016f);
  EXPECT_EQ(ParticleSystem::All().size(), 1u);
  c.setActive(false);
  EXPECT_TRUE(ParticleSystem::All().empty());
  (void)ps;
}

}  // namespace
}  // namespace volley::engine
