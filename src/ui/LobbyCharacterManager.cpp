// LobbyCharacterManager: dressing the lobby fighter.
#include "ui/LobbyCharacterManager.h"

#include <string>

#include "combat/CharSkin.h"
#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "profile/PlayerData.h"

namespace volley {

// Dresses the lobby's fighter and switches the lobby's cameras. awake collects the fighters and
// the named children, then start prepares the skins, dresses the fighter from the profile and
// subscribes Refresh to profile changes. The static calls reach the same object through instance,
// so they have an effect only between awake and onDestroy. SetCharacter records the ids that
// Refresh compares.
LobbyCharacterManager* LobbyCharacterManager::instance = nullptr;

void LobbyCharacterManager::awake() {
  instance = this;
  playerSpawns.clear();
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& obj = child->gameObject();
    // A prefix test: "PlayerSpawn2" matches, "OldPlayerSpawn" does not. A match without a CharSkin
    // adds no entry, so an index into playerSpawns counts fighters, not children.
    if (obj.name().rfind("PlayerSpawn", 0) == 0)
      if (CharSkin* skin = obj.getComponent<CharSkin>()) playerSpawns.push_back(skin);
  }
  auto find = [this](const char* name) -> engine::GameObject* {
    engine::Transform* t = transform().find(name);
    return t ? &t->gameObject() : nullptr;
  };
  if (engine::GameObject* o = find("CloudsSkins")) cloudsSkins = o->getComponent<engine::ParticleSystem>();
  if (engine::GameObject* o = find("CloudsWeapon")) cloudsWeapon = o->getComponent<engine::ParticleSystem>();
  weaponsCamera = find("WeaponsCamera");
  skinsCamera = find("SkinsCamera");
  mainCamera = find("MainCamera");
}

void LobbyCharacterManager::start() {
  for (CharSkin* skin : playerSpawns) skin->Init(nullptr);
  Refresh();
  if (Core::Player) {
    Core::Player->OnChanged.add(this, &LobbyCharacterManager::Refresh);
    subscribedPlayer_ = Core::Player;
  }
}

void LobbyCharacterManager::onDestroy() {
  // The remembered address is only compared, never followed: if Core::Player has been replaced
  // since start, there is no subscription of ours on the new one to remove.
  if (Core::Player && Core::Player == subscribedPlayer_) Core::Player->OnChanged.removeAll(this);
  subscribedPlayer_ = nullptr;
  // Another manager's awake may already have taken the slot, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

void LobbyCharacterManager::Refresh() {
  if (!Core::Player) return;
  const int skin = Core::Player->NewBalance().CurrentSkin();
  const int weapon = Core::Player->CurrentWeapon();
  // Ends profile changes that touch neither skin nor weapon, so the fighter is not dressed again
  // for them.
  if (skin == currentSkinId && weapon == currentWeaponId) return;
  SetCharacter(0, skin, weapon);
}

void LobbyCharacterManager::SetCharacter(int index, int skinId, int weaponId) {
  if (index < 0 || index >= static_cast<int>(playerSpawns.size())) return;
  CharSkin& fighter = *playerSpawns[static_cast<size_t>(index)];
  // Read before the ids are overwritten, to tell a real change below. From -1 to 3 is the first
  // dressing and bursts nothing; from 3 to 5 bursts; 3 again with another weapon does not.
  const int previousSkin = currentSkinId;
  fighter.SetSkin(skinId);
  fighter.SetWeapon(weaponId);
  fighter.SetLobby(true);
  currentSkinId = skinId;
  currentWeaponId = weaponId;
  if (previousSkin != -1 && previousSkin != skinId && cloudsSkins) cloudsSkins->Emit(SkinCloudParticles);
}

void LobbyCharacterManager::Spawn(int skinId, int weaponId) {
  if (instance) instance->SetCharacter(0, skinId, weaponId);
}

void LobbyCharacterManager::SpawnWeaponClouds() {
  if (instance && instance->cloudsWeapon) instance->cloudsWeapon->Emit(WeaponCloudParticles);
}

void LobbyCharacterManager::updateMainCamera() {
  // Both cameras are asked, not just the one being switched, so closing one close-up while the
  // other is on keeps the main camera off.
  const bool closeUp = (weaponsCamera && weaponsCamera->activeSelf()) || (skinsCamera && skinsCamera->activeSelf());
  if (mainCamera) mainCamera->setActive(!closeUp);
}

void LobbyCharacterManager::SetActiveWeaponsCamera(bool active) {
  if (!instance) return;
  if (instance->weaponsCamera) instance->weaponsCamera->setActive(active);
  instance->updateMainCamera();
}

void LobbyCharacterManager::SetActiveSkinsCamera(bool active) {
  if (!instance) return;
  if (instance->skinsCamera) instance->skinsCamera->setActive(active);
  instance->updateMainCamera();
}

void LobbyCharacterManager::SetActiveLobbyCharacter(bool active) {
  if (!instance) return;
  for (CharSkin* skin : instance->playerSpawns) skin->gameObject().setActive(active);
}

}  // namespace volley
