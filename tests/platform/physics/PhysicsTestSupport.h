// Helpers for the physics tests: a world installed in a fresh engine, object builders and a
// component that writes down every physics callback it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace volley::physics::testing {

// Writes "label:event:other" lines, in call order, into a shared list.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& lines, std::string label) : lines_(lines), label_(std::move(label)) {}

  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onStay;
  std::vector<Collision> collisions;

  void onTriggerEnter(Collider& other) override {
    add("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerStay(Collider& other) override {
    add("stay", other);
    if (onStay) onStay(other);
  }
  void onTriggerExit(Collider& other) override { add("exit", other); }
  void onCollision(Collision& c) override {
    add("collision", *c.collider);
    collisions.push_back(c);
  }

 private:
  void add(const char* what, Collider& other) {
    lines_.push_back(label_ + ":" + what + ":" + other.gameObject().name());
  }
  std::vector<std::string>& lines_;
  std::string label_;
};

// Layers are named afresh for each test, before the engine is made.
struct FreshLayers {
  FreshLayers() { engine::Layers::Clear(); }
};

class PhysicsTest : public ::testing::Test, private FreshLayers {
 protected:
  PhysicsTest() { world = &PhysicsWorld::Install(engine); }

  // One frame of exactly one fixed step.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.runFrame(0.02f);
  }

  // The lines written since the last call, joined by spaces.
  std::string take() {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }

  engine::GameObject& box(const std::string& name, glm::vec3 pos, glm::vec3 size, const char* layer = "Obstacles",
                          bool trigger = false) {
    engine::GameObject& o = engine.createObject(name);
    o.setLayer(engine::Layers::NameToLayer(layer));
    o.transform().setPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setIsTrigger(trigger);
    return o;
  }

  engine::GameObject& ball(const std::string& name, glm::vec3 pos, float radius = 0.5f, const char* layer = "Player") {
    engine::GameObject& o = engine.createObject(name);
    o.setLayer(engine::Layers::NameToLayer(layer));
    o.transform().setPosition(pos);
    o.addComponent<Rigidbody>();
    o.addComponent<SphereCollider>().setRadius(radius);
    return o;
  }

  Recorder& record(engine::GameObject& o, const std::string& label) { return o.addComponent<Recorder>(lines, label); }

  static uint32_t mask(std::initializer_list<std::string_view> names) { return engine::Layers::GetMask(names); }

  std::vector<std::string> lines;  // outlives the engine, whose teardown may still call back
  engine::Engine engine;
  PhysicsWorld* world = nullptr;
};

}  // namespace volley::physics::testing
