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

// Ties component names used in scene files to factories that build those components. Each custom
// factory adds its component to the object, copies scene parameters into its public fields and
// returns it by reference. Most settings pass the field's current value as the fallback, so the
// defaults stay in the component classes. Types without scene settings go through the plain
// registration instead.
void RegisterWeaponComponents() {
  engine::Templates::RegisterComponent("CharCamera",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& camera = obj.addComponent<CharCamera>();
                                         camera.defailtCamSize = p.getFloat("defailtCamSize", camera.defailtCamSize);
                                         // Must follow the read above: the target takes the
                                         // scene's size, so a scene that sets 12 gets 12 in both
                                         // fields instead of a target left at its earlier value.
                                         camera.targetCamSize = camera.defailtCamSize;
                                         return camera;
                                       });
  engine::Templates::RegisterComponent("RunParticle",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& run = obj.addComponent<RunParticle>();
                                         // RunParticle plays once its timer exceeds this, so a
                                         // period of 0 would replay the effect on every frame with
                                         // a positive delta.
                                         run.period = p.getFloat("period", run.period);
                                         return run;
                                       });
  engine::Templates::RegisterComponent("MapColor",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& color = obj.addComponent<MapColor>();
                                         // Read without a fallback, unlike the other settings; the
                                         // order of the names matters because a texture is chosen
                                         // by index.
                                         color.textures = p.getStrings("textures");
                                         return color;
                                       });
  engine::Templates::RegisterComponent("Bullet",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& bullet = obj.addComponent<Bullet>();
                                         // Only bullets named in scene files get the flag here;
                                         // buildThrownCopy sets it from the weapon view's model.
                                         bullet.Rotating = p.getBool("Rotating", bullet.Rotating);
                                         return bullet;
                                       });
  engine::Templates::RegisterPlainComponent<BloodEffect>("BloodEffect");
  engine::Templates::RegisterPlainComponent<WeaponPivot>("WeaponPivot");
  engine::Templates::RegisterPlainComponent<CharStep>("CharStep");
  engine::Templates::RegisterPlainComponent<WeaponEffectPivot>("WeaponEffectPivot");
  engine::Templates::RegisterPlainComponent<RotatingBlade>("RotatingBlade");
  engine::Templates::RegisterPlainComponent<CharSkin>("CharSkin");
  engine::Templates::RegisterPlainComponent<CharWeapon>("CharWeapon");
}

}  // namespace volley
