// LobbyCharacterManager: the lobby scene's fighter, dressed in the worn skin and weapon, with the
// clouds that burst when they change and the close-up cameras of the weapon and skin screens.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {
class GameObject;
class ParticleSystem;
}  // namespace volley::engine

namespace volley {

class CharSkin;

// One per lobby scene. Children: "PlayerSpawn" (a CharSkin; further "PlayerSpawn…" children are
// kept but only the first is dressed), "CloudsSkins", "CloudsWeapon" (particle bursts),
// "WeaponsCamera", "SkinsCamera" (switched on for the close-ups), "MainCamera" (the lobby view,
// off while a close-up is on, since the view is the first camera switched on). The static operations do
// nothing while no lobby scene is loaded. Main thread.
class LobbyCharacterManager : public engine::Component {
 public:
  static constexpr int SkinCloudParticles = 15;
  static constexpr int WeaponCloudParticles = 12;

  static LobbyCharacterManager* instance;  // cleared when the lobby scene goes

  std::vector<CharSkin*> playerSpawns;
  engine::ParticleSystem* cloudsSkins = nullptr;
  engine::ParticleSystem* cloudsWeapon = nullptr;
  engine::GameObject* weaponsCamera = nullptr;
  engine::GameObject* skinsCamera = nullptr;
  engine::GameObject* mainCamera = nullptr;
  int currentSkinId = -1;
  int currentWeaponId = -1;

  static void Spawn(int skinId, int weaponId);
  static void SpawnWeaponClouds();
  static void SetActiveWeaponsCamera(bool active);
  static void SetActiveSkinsCamera(bool active);
  static void SetActiveLobbyCharacter(bool active);

  // Dresses fighter 0 when the worn skin or weapon differs from what it wears.
  void Refresh();
  // Skin, weapon and the lobby pose of fighter `index`; a changed skin bursts the clouds.
  void SetCharacter(int index, int skinId, int weaponId);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void updateMainCamera();
  const void* subscribedPlayer_ = nullptr;  // compared only
};

}  // namespace volley
