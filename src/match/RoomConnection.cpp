// RoomConnection: joining the match's room (spawning the player) and leaving it.
#include "match/RoomConnection.h"

#include <optional>

#include "catalogues/GameSettings.h"
#include "combat/BonusesSpawner.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/MatchServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/PlayerDataField.h"

namespace volley {

bool RoomConnection::ONLINE_MODE = false;
// Tells an expected departure from an early one: joining clears it, and LeftRoom treats a
// departure while it is still false as an error. Being static, it is shared by all instances.
bool RoomConnection::GameEnded = false;
// Set during the one-frame wait of a join, it makes onJoinedRoom return before it spawns or counts
// anything.
bool RoomConnection::ForceDisconnect = false;

namespace {

// The name key and the displayed level (level + 1) of an equipped slot; "none" and 0 for empty.
void slotValues(const PlayerEquipment* equipment, int32_t instanceId, std::string& name, std::string& level) {
  // Stays empty for missing equipment, for id 0 and for an id that yields no item, so all three
  // report "none" and "0". A stored level of 4 is reported as "5".
  std::optional<PlayerEquipmentItem> item;
  if (equipment && instanceId != 0) item = equipment->GetItem(instanceId);
  name = item ? item->GetItemName() : "none";
  level = std::to_string(item ? item->GetLevel() + 1 : 0);
}

}  // namespace

void RoomConnection::JoinRoom() {
  engine::Log::info("Enter waitAndStartGame JoinRoom");
  // Cleared before the wait is scheduled; a value left from an earlier cancelled join would
  // otherwise drop this one too.
  ForceDisconnect = false;
  // The room answers on a later frame, as a room service would; backing out of the connecting
  // screen meanwhile drops the join.
  engine::Ref<RoomConnection> self = gameObject().getComponentRef<RoomConnection>();
  Core::WaitFrameBefore(1, [self] {
    if (RoomConnection* room = self.get()) room->onJoinedRoom();
  });
}

void RoomConnection::onJoinedRoom() {
  if (ForceDisconnect) return;
  engine::Log::info("on joined to room");

  // Stays null if the settings, the template or its Character is missing. The join still goes on,
  // and SetMe receives the null, so a fighter from an earlier match is not kept.
  Character* me = nullptr;
  if (Core::GameSettings) {
    const std::string& templateName = Core::GameSettings->Templates.PlayerTemplate;
    if (engine::GameObject* obj = engine::Engine::current().instantiate(templateName)) {
      obj->transform().setPosition(glm::vec3(0.0f));
      // The quaternion takes w first, so this is the identity: no rotation.
      obj->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      me = obj->getComponent<Character>();
      if (!me) engine::Log::error("RoomConnection: the player template " + templateName + " has no Character");
    }
  } else {
    engine::Log::error("RoomConnection: no game settings to spawn the player from");
  }
  GameCore::SetMe(me);

  GameEnded = false;
  if (GameCore::IsHere && GameCore::Bonuses) GameCore::Bonuses->OnJoinedRoomCustom();

  if (Core::Player) {
    // The game is counted before the change is announced and before the start values are built, so
    // listeners and the event both see this match included.
    PlayerStatsLight& stats = Core::Player->NewBalance().Stats();
    stats.AddGamePlayed();
    Core::Player->CallOnChanged(PlayerDataField::Balance);
  }

  const std::vector<std::string> values = BattleStartValues();
  MatchServices::SendEvent("player_battle_start", values.data(), static_cast<int>(values.size()));
}

// The event's values are told apart by position alone, so an index must not shift. Names of arm,
// r1 and r2 fill 5 to 7 and their levels 10 to 12; the weapon's level goes to 8, while its name is
// discarded because index 2 already carries the weapon id.
std::vector<std::string> RoomConnection::BattleStartValues() {
  PlayerData* player = Core::Player;
  const PlayerEquipment* equipment = player && player->Equipment ? &*player->Equipment : nullptr;
  std::vector<std::string> v(13);
  v[0] = GameModeName(GameCore::TargetGameMode);
  v[1] = Core::IsLastRequestedGameOnline ? "True" : "False";
  v[2] = std::to_string(player ? player->CurrentWeapon() : PlayerData::NoWeaponId);
  v[3] = std::to_string(player ? player->NewBalance().CurrentSkin() : 0);
  v[4] = std::to_string(player ? player->NewBalance().Stats().GamesPlayed() : 0);
  std::string weaponName, weaponLevel;
  slotValues(equipment, equipment ? equipment->wep : 0, weaponName, weaponLevel);
  slotValues(equipment, equipment ? equipment->arm : 0, v[5], v[10]);
  slotValues(equipment, equipment ? equipment->r1 : 0, v[6], v[11]);
  slotValues(equipment, equipment ? equipment->r2 : 0, v[7], v[12]);
  v[8] = weaponLevel;
  v[9] = "0";
  return v;
}

void RoomConnection::LeftRoom() {
  engine::Log::info("Left room");
  if (GameEnded) return;
  engine::Log::error("Left room without GameEnded");
  if (GameCore::Me) {
    // Set before the lobby is requested, so a second LeftRoom meanwhile returns at the check above
    // instead of loading the lobby twice.
    GameEnded = true;
    Core::LoadLobbyScene([] { MatchServices::SetUiState(MatchUiState::GameRewards); });
  } else {
    GameCore::SetMe(nullptr);
    Core::LoadLobbyScene({});
  }
}

}  // namespace volley
