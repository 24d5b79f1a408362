// UIMatchButton: the click.
#include "ui/UIMatchButton.h"

#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "ui/UICore.h"
#include "ui/UILobby.h"

namespace volley {

// Turns a click on the button of the same object into a delayed match start, storing the arena and
// the mode in GameCore before the start is asked for.
void UIMatchButton::awake() {
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void UIMatchButton::OnClick() {
  if (mode == GameMode::Arena && !GameCore::CurrentArenaData) {
    const WorldData* world = Core::GameData ? Core::GameData->Worlds.GetWorld(1) : nullptr;
    if (!world || world->arenas.empty()) {
      // Leaves before the mode is set, so a failed click changes nothing.
      engine::Log::error("UIMatchButton: the catalogue has no arena to play");
      return;
    }
    // Points into the catalogue's own list and owns nothing, so that list must outlive its use.
    GameCore::CurrentArenaData = &world->arenas.front();
  }
  GameCore::TargetGameMode = mode;
  if (Core::UI && Core::UI->lobby) {
    Core::UI->lobby->StartTheGame(false, false);
    return;
  }
  Core::WaitBefore(UILobby::StartDelay, [] { Core::StartGame(false); });
}

}  // namespace volley
