// Renderer visibility: the quick answer from the root's position must be the exact test's answer.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Renderer.h"

namespace volley::engine {
namespace {

// What isVisible answered before it had a quick path: the world box against every camera.
bool exactlyVisible(const Renderer& r) {
  if (!r.isActiveAndEnabled()) return false;
  for (const Camera* cam : Camera::AllCameras())
    if (cam->Sees(r.worldCenter(), r.worldExtents())) return true;
  return false;
}

struct CameraCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
};

// A fighter-like chain (turned, scaled, the model off its root) walked across each view on a
// fine grid, so that many poses sit on the view's edges, where the two answers could part.
TEST(RendererVisibility, QuickAnswerIsTheExactOneAcrossTheViewsEdges) {
  const CameraCase cases[] = {
      {"perspective from above", false, {0, 30, -20}, {55, 0, 0}},
      {"perspective turned", false, {5, 12, 3}, {30, 70, 0}},
      {"orthographic", true, {0, 20, 0}, {90, 0, 0}},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& camObject = engine.createObject("Camera");
    camObject.transform().setLocalPosition(c.position);
    camObject.transform().setLocalEulerAngles(c.euler);
    Camera& cam = camObject.addComponent<Camera>();
    cam.orthographic = c.orthographic;
    cam.orthographicSize = 9.0f;
    cam.fieldOfView = 50.0f;
    cam.farClip = 60.0f;

    GameObject& fighter = engine.createObject("Fighter");
    fighter.transform().setLocalScale({1.3f, 1.3f, 1.3f});
    GameObject& pivot = engine.createObject("Pivot", &fighter);
    pivot.transform().setLocalPosition({0.0f, 0.4f, 0.7f});
    pivot.transform().setLocalScale({0.8f, 1.5f, 0.8f});
    GameObject& model = engine.createObject("Model", &pivot);
    model.transform().setLocalPosition({0.2f, 1.0f, 0.0f});
    model.transform().setLocalEulerAngles({0.0f, 0.0f, 20.0f});
    Renderer& rend = model.addComponent<MeshRenderer>();
    rend.boundsCenter = {0.0f, 0.5f, 0.1f};
    rend.boundsExtents = {0.4f, 1.0f, 0.3f};
    engine.runFrame(0.0f);

    int seen = 0, unseen = 0, mismatches = 0;
    for (int ix = -60; ix <= 60; ++ix)
      for (int iz = -60; iz <= 60; ++iz) {
        fighter.transform().setLocalPosition({static_cast<float>(ix) * 0.37f, 0.0f, static_cast<float>(iz) * 0.41f});
        fighter.transform().setLocalEulerAngles({0.0f, static_cast<float>((ix * 7 + iz * 13) % 360), 0.0f});
        const bool exact = exactlyVisible(rend);
        if (rend.isVisible() != exact) ++mismatches;
        (exact ? seen : unseen)++;
      }
    EXPECT_EQ(mismatches, 0);
    // The sweep really crosses the edges: both answers come up often.
    EXPECT_GT(seen, 500);
    EXPECT_GT(unseen, 500);

    // Behind the camera, and an inactive model, are never seen.
    fighter.transform().setLocalPosition(c.position - camObject.transform().forward() * 5.0f);
    EXPECT_FALSE(rend.isVisible());
    EXPECT_EQ(rend.isVisible(), exactlyVisible(rend));
    model.setActive(false);
    EXPECT_FALSE(rend.isVisible());
  }
}

// The camera keeps its pose between queries; every move of it or of its rig must still show,
// including a rig moved twice with no query between.
TEST(CameraView, FollowsEveryMoveOfItsRig) {
  Engine engine;
  GameObject& rig = engine.createObject("Rig");
  GameObject& camObject = engine.createObject("Camera", &rig);
  camObject.transform().setLocalPosition({0, 0, -10});
  Camera& cam = camObject.addComponent<Camera>();
  cam.orthographic = false;
  const glm::vec3 point{0, 0, 0};
  EXPECT_NEAR(cam.WorldToViewportPoint(point).x, 0.5f, 1e-5f);
  EXPECT_NEAR(cam.WorldToViewportPoint(point).z, 10.0f, 1e-5f);

  rig.transform().setLocalPosition({2, 0, 0});
  rig.transform().setLocalPosition({4, 0, 5});  // the rig is stale already: no new notice below
  EXPECT_LT(cam.WorldToViewportPoint(point).x, 0.5f);
  EXPECT_NEAR(cam.WorldToViewportPoint(point).z, 5.0f, 1e-5f);
  EXPECT_FALSE(cam.Sees({0, 0, -20}, glm::vec3(0.1f)));

  rig.transform().setLocalEulerAngles({0, 180, 0});  // now looking back along -z from (4, 0, 15)
  EXPECT_NEAR(cam.WorldToViewportPoint(point).z, 15.0f, 1e-4f);
  camObject.transform().setLocalPosition({0, 0, 0});
  EXPECT_NEAR(cam.WorldToViewportPoint(point).z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace volley::engine
