// MatchComponents: the scene-file factories of the match's components.
#include "match/MatchComponents.h"

#include "match/ArenaManager.h"
#include "match/BattleRoyaleRing.h"
#include "match/BotsManager.h"
#include "match/GameCore.h"
#include "match/GameModeArena.h"
#include "match/GameModeBattleRoyale.h"
#include "match/GameModeBossFight.h"
#include "match/GameModeIO.h"
#include "match/GameStates.h"
#include "match/InGameLeaderboard.h"
#include "match/InGameLeaderboardItem.h"
#include "match/IslandMarkers.h"
#include "match/OfflineModeMarker.h"
#include "match/RoomConnection.h"
#include "match/SpawnPoints.h"
#include "match/UIConnectingToGame.h"
#include "match/UIDisconnected.h"
#include "match/WayPoints.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"

namespace volley {

// Ties each type name that a scene file can use to the code that adds the component. The strings
// are the lookup keys, so renaming a class leaves scene files working, while changing a string
// breaks the scenes that use it. Components without settings go through RegisterPlainComponent;
// the others get a factory that adds the component, copies its settings from the params and
// returns it.
void RegisterMatchComponents() {
  engine::Templates::RegisterPlainComponent<GameCore>("GameCore");
  engine::Templates::RegisterPlainComponent<GameStates>("GameStates");
  engine::Templates::RegisterPlainComponent<BotsManager>("BotsManager");
  engine::Templates::RegisterPlainComponent<GameModeIO>("GameModeIO");
  engine::Templates::RegisterPlainComponent<ArenaManager>("ArenaManager");
  engine::Templates::RegisterPlainComponent<GameModeBattleRoyale>("GameModeBattleRoyale");
  engine::Templates::RegisterPlainComponent<GameModeBossFight>("GameModeBossFight");
  engine::Templates::RegisterPlainComponent<GameModeArena>("GameModeArena");
  // Scene settings: the ring's scales ("startScale", "scaleSpeed", "minScale"), its radius at
  // scale 1 ("baseRadius") and, optionally, "spawnPoints": the names of the candidate centres
  // (the ring's children when absent).
  engine::Templates::RegisterComponent("BattleRoyaleRing",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         // The object owns the new component; the factory only
                                         // keeps a reference to it while it writes the settings.
                                         BattleRoyaleRing& ring = obj.addComponent<BattleRoyaleRing>();
                                         // The component's current value is passed as the
                                         // fallback, so the defaults live in the class alone and a
                                         // scene lists only what differs. With only "minScale"
                                         // given, the other three numbers stay as the class set
                                         // them.
                                         ring.startScale = p.getFloat("startScale", ring.startScale);
                                         ring.scaleSpeed = p.getFloat("scaleSpeed", ring.scaleSpeed);
                                         ring.minScale = p.getFloat("minScale", ring.minScale);
                                         ring.baseRadius = p.getFloat("baseRadius", ring.baseRadius);
                                         // Only names are stored here, not objects: the factory
                                         // does no lookup of its own, so it does not depend on the
                                         // candidate centres existing yet.
                                         ring.spawnPointNames = p.getStrings("spawnPoints");
                                         return ring;
                                       });
  // Scene settings: "tutorialPoints" names the object whose children are the guided game's points.
  engine::Templates::RegisterComponent("SpawnPoints",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         SpawnPoints& s = obj.addComponent<SpawnPoints>();
                                         // No fallback is passed, unlike for the ring's numbers: a
                                         // scene without guided points simply leaves the setting
                                         // out.
                                         s.tutorialPointsName = p.getString("tutorialPoints");
                                         return s;
                                       });
  engine::Templates::RegisterPlainComponent<WayPoints>("WayPoints");

  // Scene settings: "items" (row object names, best first) and "playerItem" (the player's row).
  engine::Templates::RegisterComponent("InGameLeaderboard",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         // InGameLeaderboard::awake reads both settings, so they
                                         // have to be written before it runs. It does nothing if
                                         // rows were already assigned from code.
                                         InGameLeaderboard& board = obj.addComponent<InGameLeaderboard>();
                                         // The names act as a filter while awake walks the table's
                                         // children, and the rows are kept in child order. With
                                         // "A" and "B" listed and children B, A, C, the rows are B
                                         // then A, and C is left out. An empty list accepts each
                                         // row child except the player's.
                                         board.itemNames = p.getStrings("items");
                                         // This name is compared before the list, so a row named
                                         // in both settings becomes the player's separate row and
                                         // not one of the places.
                                         board.playerItemName = p.getString("playerItem", board.playerItemName);
                                         return board;
                                       });
  // Scene settings: the names of the row's pieces among its children.
  engine::Templates::RegisterComponent(
      "InGameLeaderboardItem", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
        // The setting keys differ from the member names: "scoreField" fills scoreFieldName, which
        // holds the name of an object, while the member scoreField is the text found under that
        // name at awake. A scene that leaves the key out keeps the class's default, here "Score".
        InGameLeaderboardItem& row = obj.addComponent<InGameLeaderboardItem>();
        row.playerNameFieldName = p.getString("playerNameField", row.playerNameFieldName);
        row.placeFieldName = p.getString("placeField", row.placeFieldName);
        row.scoreFieldName = p.getString("scoreField", row.scoreFieldName);
        row.flagImageName = p.getString("flagImage", row.flagImageName);
        row.isMeMarkerName = p.getString("isMeMarker", row.isMeMarkerName);
        return row;
      });

  engine::Templates::RegisterPlainComponent<RoomConnection>("RoomConnection");
  engine::Templates::RegisterPlainComponent<UIConnectingToGame>("UIConnectingToGame");
  engine::Templates::RegisterPlainComponent<UIDisconnected>("UIDisconnected");
  engine::Templates::RegisterPlainComponent<OfflineModeMarker>("OfflineModeMarker");

  // These five classes are empty and differ only in type, so the type name chosen in the scene
  // file decides what a trigger volume stands for. Swapping two names here would compile and
  // silently exchange the effects.
  engine::Templates::RegisterPlainComponent<HealPoint>("HealPoint");
  engine::Templates::RegisterPlainComponent<PerkPoint>("PerkPoint");
  engine::Templates::RegisterPlainComponent<DamagePoint>("DamagePoint");
  engine::Templates::RegisterPlainComponent<MaxHealthPoint>("MaxHealthPoint");
  engine::Templates::RegisterPlainComponent<NextArenaTeleport>("NextArenaTeleport");
  // Scene settings: the names of the island's figures and labels.
  engine::Templates::RegisterComponent("PlayerTeleportPoint",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         // PlayerTeleportPoint::awake turns these eight names into
                                         // object references, so they must be set before it runs.
                                         // Figures and labels are separate settings because
                                         // SetType shows and hides each object on its own; a label
                                         // is not assumed to be a child of its figure.
                                         PlayerTeleportPoint& t = obj.addComponent<PlayerTeleportPoint>();
                                         t.healCharName = p.getString("healChar");
                                         t.trainerCharName = p.getString("trainerChar");
                                         t.damageCharName = p.getString("damageChar");
                                         t.maxHealthCharName = p.getString("maxHealthChar");
                                         t.healthLabelName = p.getString("healthLabel");
                                         t.trainerLabelName = p.getString("trainerLabel");
                                         t.damageLabelName = p.getString("damageLabel");
                                         t.maxHealthLabelName = p.getString("maxHealthLabel");
                                         return t;
                                       });
  // The component destroys its whole object at awake unless this is a first launch, so in a scene
  // it belongs on an object that holds nothing but the walls.
  engine::Templates::RegisterPlainComponent<TutorialWalls>("TutorialWalls");
}

}  // namespace volley
