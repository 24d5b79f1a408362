// FighterTemplates: the fighter object as both the player's and the bots' templates build it.
#include "combat/FighterTemplates.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PlayerController.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

namespace {

// Effects the fighter starts, stops and positions; the names are what Character looks for.
constexpr const char* ParticleChildren[] = {"PoisonParticles", "CandyPoisonParticles", "CloudParticles", "StepLeft",
                                            "StepRight",       "CollectParticles",     "HealParticle",   "PerkParticle",
                                            "RespawnParticle"};
// The order matters: BuildFighter gives entry 0 the haste ring and entry 1 the regeneration ring.
constexpr const char* EffectChildren[] = {"PowerUpHasteEffect", "PowerUpRegenerateEffect"};

engine::GameObject& makeChild(engine::GameObject& parent, const char* name) {
  return engine::Engine::current().createObject(name, &parent);
}

// A ring around the fighter's feet: green for haste, pink for regeneration.
void addEffectModel(engine::GameObject& obj, bool haste) {
  auto& mesh = obj.addComponent<engine::MeshRenderer>();
  engine::MeshPart ring;
  ring.shape = engine::MeshShape::Cylinder;
  ring.size = {1.4f, 0.05f, 1.4f};
  ring.position = {0.0f, 0.05f, 0.0f};
  ring.color = haste ? glm::vec4(0.3f, 1.0f, 0.4f, 0.6f) : glm::vec4(1.0f, 0.4f, 0.7f, 0.6f);
  mesh.parts.push_back(ring);
  // Comes after the push because the bounds are fitted to the parts present at that moment.
  mesh.fitBoundsToParts();
}

}  // namespace

// Sets up the body first, then the fight components and the input source, and last the children.
// It adds components without checking for existing ones, so `root` should be a fresh object.
void BuildFighter(engine::GameObject& root, FighterInput input, AddBotInput addBotInput) {
  root.setTag("Player");
  const int playerLayer = engine::Layers::NameToLayer("Player");
  // A negative index means the project has no such layer; the root then keeps the layer it has.
  if (playerLayer >= 0) root.setLayer(playerLayer);

  auto& rb = root.addComponent<physics::Rigidbody>();
  rb.setBodyType(physics::RigidbodyType::Dynamic);
  // Contacts would otherwise tip the upright capsule over, since the body is dynamic.
  rb.setFreezeRotation(true);
  rb.setMass(70.0f);
  // Without drag the body does not slow down by itself, so whatever moves the fighter also has to
  // stop it.
  rb.setDrag(0.0f);
  rb.setAngularDrag(0.0f);
  auto& capsule = root.addComponent<physics::CapsuleCollider>();
  capsule.setRadius(0.4f);
  capsule.setHeight(1.8f);
  // Half the height of 1.8, so the capsule's lower end sits at the root's origin (0.9 - 0.9 = 0)
  // and the origin marks the feet.
  capsule.setCenter({0.0f, 0.9f, 0.0f});

  root.addComponent<Character>();
  root.addComponent<CharWeapon>();
  switch (input) {
    case FighterInput::Player:
      root.addComponent<PlayerController>();
      break;
    case FighterInput::Bot:
      if (addBotInput) addBotInput(root);
      break;
    case FighterInput::None:
      break;
  }

  engine::GameObject& skinObj = makeChild(root, "Skin");
  auto& skin = skinObj.addComponent<CharSkin>();
  // A child of the skin rather than of the root, so it follows any movement of the skin object.
  engine::GameObject& cameraTarget = makeChild(skinObj, "CameraTarget");
  cameraTarget.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  // A plain pointer, valid only while the CameraTarget child exists.
  skin.cameraTarget = &cameraTarget.transform();

  for (const char* name : ParticleChildren) makeChild(root, name).addComponent<engine::ParticleSystem>();
  addEffectModel(makeChild(root, EffectChildren[0]), true);
  addEffectModel(makeChild(root, EffectChildren[1]), false);
}

// Template names are read once, here; settings loaded later have no effect until this is called
// again.
void RegisterFighterTemplates(AddBotInput addBotInput) {
  std::string playerName = "PlayerCharacter";
  std::string botName = "BotCharacter";
  if (Core::GameSettings) {
    // Each name falls back separately: an empty PlayerTemplate keeps "PlayerCharacter" even when
    // BotTemplate is set.
    if (!Core::GameSettings->Templates.PlayerTemplate.empty())
      playerName = Core::GameSettings->Templates.PlayerTemplate;
    if (!Core::GameSettings->Templates.BotTemplate.empty()) botName = Core::GameSettings->Templates.BotTemplate;
  }
  engine::Templates::Register(playerName, [](engine::GameObject& obj) { BuildFighter(obj, FighterInput::Player); });
  // The function pointer is captured by value, as the template runs long after this call has
  // returned.
  engine::Templates::Register(
      botName, [addBotInput](engine::GameObject& obj) { BuildFighter(obj, FighterInput::Bot, addBotInput); });
}

}  // namespace volley
