// LobbyAutoActions: the registry's watcher of state changes and scene loads in the lobby.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/UIState.h"

namespace volley {

class UICore;

// Registry slot Core::LobbyAutoActions (created at start-up, Init at its lobby-actions step). It
// starts nothing by itself: what happens when the player comes back to the lobby is the lobby's
// opening sequence. It keeps questsCalled, cleared by every scene load.
class LobbyAutoActions : public engine::Component {
 public:
  bool questsCalled = false;

  void Init();
  void onDestroy() override;
  // Scene loads are seen as a change of the active scene's name.
  void update() override;

 private:
  void onStateChanged(UIState state);
  std::string scene_;
  engine::Ref<UICore> subscribedUI_;  // reads as none once the root is gone
};

}  // namespace volley
