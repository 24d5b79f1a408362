// WeaponComponents: the scene-file factories of the weapon, skin, camera and effect components.
#include "combat/WeaponComponents.h"

#include "combat/BloodEffect.h"
#include "combat/Bullet.h"
#include "combat/CharCamera.h"
#include "combat/CharSkin.h"
#include "combat/CharStep.h"
#include "combat/CharWeapon.h"
#include "combat/CharacterRotatingWeapon.h"
#include "combat/MapColor.h"
#include "combat/RunParticle.h"
#include "combat/WeaponEffectPivot.h"
#include "combat/WeaponPivot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"

namespace volley {

namespace {

template <class T>
void registerPlain(const char* name) {
  engine::Templates::RegisterComponent(name, [](engine::GameObject& obj, const engine::Params&) -> engine::Component& {
    return obj.addComponent<T>();
  });
}

}  // namespace

void RegisterWeaponComponents() {
  engine::Templates::RegisterComponent(
      "CharCamera", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& camera = obj.addComponent<CharCamera>();
        camera.defailtCamSize = p.getFloat("defailtCamSize", camera.defailtCamSize);
        camera.targetCamSize = camera.defailtCamSize;
        return camera;
      });
  engine::Templates::RegisterComponent(
      "RunParticle", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& run = obj.addComponent<RunParticle>();
        run.period = p.getFloat("period", run.period);
        return run;
      });
  engine::Templates::RegisterComponent(
      "MapColor", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& color = obj.addComponent<MapColor>();
        color.textures = p.getStrings("textures");
        return color;
      });
  engine::Templates::RegisterComponent(
      "Bullet", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        auto& bullet = obj.addComponent<Bullet>();
        bullet.Rotating = p.getBool("Rotating", bullet.Rotating);
        return bullet;
      });
  registerPlain<BloodEffect>("BloodEffect");
  registerPlain<WeaponPivot>("WeaponPivot");
  registerPlain<CharStep>("CharStep");
  registerPlain<WeaponEffectPivot>("WeaponEffectPivot");
  registerPlain<RotatingBlade>("RotatingBlade");
  registerPlain<CharSkin>("CharSkin");
  registerPlain<CharWeapon>("CharWeapon");
}

}  // namespace volley
