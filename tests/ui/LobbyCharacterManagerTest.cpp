// The lobby scene as it ships: its fighter dressed in the profile's skin and weapon in the lobby
// pose, the clouds on a change of skin, the close-up cameras and the camera that follows.
#include <fstream>
#include <sstream>

#include "combat/CharSkin.h"
#include "combat/WeaponTestSupport.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "ui/LobbyCamera.h"
#include "ui/LobbyCharacterManager.h"
#include "ui/UIRegistration.h"

namespace volley::testing {
namespace {

// Loads the lobby scene from its JSON text into the engine of the fight-test fixture, then checks
// how its manager dresses the one fighter from the profile and which camera is on. SetUp works in
// a fixed order: base fixture, UI component types, scene, two frames, and only then the manager
// from its static instance and the fighter from its spawn list. The tests change the profile and
// raise its change event, or call the manager's static switches, and read the outcome from the
// fighter, the cloud particle counts and the engine's camera list.
class LobbyScene : public WeaponFightTest {
 protected:
  void SetUp() override {
    WeaponFightTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // scene would be loaded over a half-built fixture.
    if (HasFatalFailure()) return;
    RegisterUIComponents();
    EXPECT_EQ(LobbyCharacterManager::instance, nullptr) << "no lobby scene yet";
    LobbyCharacterManager::SetActiveSkinsCamera(true);  // harmless without one
    // A file that cannot be opened gives an empty text here and no error of its own; only the
    // assertions that follow can notice it.
    std::ifstream in(engine::Resources::assetsDir() + "/Scenes/Lobby.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(engine().scenes().LoadSceneFromText("Lobby", text.str()));
    runFrames(2);
    manager = LobbyCharacterManager::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->playerSpawns.size(), 1u);
    fighter = manager->playerSpawns.front();
  }
  // Takes the first catalogue skin that is not worn and names a template. With no such skin it
  // returns the worn one, so a caller has to check that the id differs.
  int otherSkin() const {
    for (const SkinData& s : Core::GameData->Skins)
      if (s.id != manager->currentSkinId && !s.templateName.empty()) return s.id;
    return manager->currentSkinId;
  }

  LobbyCharacterManager* manager = nullptr;
  CharSkin* fighter = nullptr;
};

TEST_F(LobbyScene, TheFighterWearsTheProfilesSkinAndWeaponInTheLobbyPose) {
  EXPECT_EQ(manager->currentSkinId, profile().NewBalance().CurrentSkin());
  EXPECT_EQ(manager->currentWeaponId, profile().CurrentWeapon());
  EXPECT_EQ(fighter->SkinId(), manager->currentSkinId);
  ASSERT_NE(fighter->skinView, nullptr);
  ASSERT_NE(fighter->weaponView, nullptr);
  ASSERT_NE(fighter->_animator, nullptr);
  EXPECT_TRUE(fighter->_animator->GetBool("Lobby_b"));
  ASSERT_NE(manager->cloudsSkins, nullptr);
  EXPECT_EQ(manager->cloudsSkins->emittedCount(), 0) << "the first dressing bursts nothing";

  const int skin = otherSkin();
  ASSERT_NE(skin, manager->currentSkinId);
  profile().NewBalance().setCurrentSkin(skin);
  profile().CallOnChanged(PlayerDataField::Equip);
  EXPECT_EQ(fighter->SkinId(), skin);
  EXPECT_TRUE(fighter->_animator->GetBool("Lobby_b"));
  EXPECT_EQ(manager->cloudsSkins->emittedCount(), LobbyCharacterManager::SkinCloudParticles);
  // The emitted count is a running total, so a needless second burst on this unrelated change
  // would show as twice the constant.
  profile().CallOnChanged(PlayerDataField::Balance);
  EXPECT_EQ(manager->cloudsSkins->emittedCount(), LobbyCharacterManager::SkinCloudParticles) << "nothing changed";
  LobbyCharacterManager::SpawnWeaponClouds();
  EXPECT_EQ(manager->cloudsWeapon->emittedCount(), LobbyCharacterManager::WeaponCloudParticles);
}

TEST_F(LobbyScene, TheCloseUpsTakeTheViewAndTheFighterCanStepOffStage) {
  // Names the first camera in the engine's list that is on, or gives an empty string when none is;
  // it does not check that the others are off.
  auto activeCamera = [] {
    for (engine::Camera* c : engine::Camera::AllCameras())
      if (c->isActiveAndEnabled()) return c->gameObject().name();
    return std::string();
  };
  EXPECT_EQ(activeCamera(), "MainCamera");
  const engine::Transform* aim = fighter->transform().find("CameraTarget");
  ASSERT_NE(aim, nullptr);
  const glm::vec3 target = aim->position();
  const engine::Transform& main = manager->mainCamera->transform();
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees off the target.
  EXPECT_GT(glm::dot(main.forward(), glm::normalize(target - main.position())), 0.999f) << "it looks at the fighter";

  LobbyCharacterManager::SetActiveWeaponsCamera(true);
  EXPECT_EQ(activeCamera(), "WeaponsCamera");
  LobbyCharacterManager::SetActiveWeaponsCamera(false);
  LobbyCharacterManager::SetActiveSkinsCamera(true);
  EXPECT_EQ(activeCamera(), "SkinsCamera");
  LobbyCharacterManager::SetActiveSkinsCamera(false);
  EXPECT_EQ(activeCamera(), "MainCamera");

  LobbyCharacterManager::SetActiveLobbyCharacter(false);
  EXPECT_FALSE(fighter->gameObject().activeSelf());
  LobbyCharacterManager::SetActiveLobbyCharacter(true);
  EXPECT_TRUE(fighter->gameObject().activeSelf());
}

}  // namespace
}  // namespace volley::testing
