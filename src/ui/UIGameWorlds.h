// UIGameWorlds: the worlds of the player's league; choosing one starts its first arena.
#pragma once

#include <array>
#include <cstdint>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace volley::engine

namespace volley {

struct WorldData;

// One entry of the list ("list/world<i>", the i-th world of the league): children "title",
// "count", "lock" (with "text"), "complete", "energyPrice", "icon".
struct WorldListItemUI {
  int index = 0;  // position in the league's list
  engine::Button* button = nullptr;
  engine::Text* title = nullptr;
  engine::Text* count = nullptr;
  engine::GameObject* lock = nullptr;
  engine::Text* lockText = nullptr;
  engine::GameObject* complete = nullptr;
  engine::Text* energyPrice = nullptr;
  engine::Image* icon = nullptr;

  // A start is under way (shared by every entry; cleared whenever the entries refresh), so a
  // double tap starts one match.
  static bool started;

  const WorldData* World() const;
  bool IsLocked() const;
  bool IsComplete() const;
  // Nothing for a locked or complete world or while a start is under way; with energy on the
  // match is paid first and nothing starts when it cannot be.
  void OnChoose();
  // The world's first arena as an arena match, started from the lobby.
  void StartGame();
  void Refresh();
};

// Shown in UIState::GameWorlds. Children: "list" (a horizontal scroll view holding "world0" …
// "world4"), "leagueTitle", "league0" … "league2" (each with "complete", "lock", "current"),
// "btnTrophy" (with "attention").
class UIGameWorlds : public UIBase {
 public:
  static constexpr int Entries = 5;
  std::array<WorldListItemUI, Entries> worlds{};
  engine::ScrollRect* list = nullptr;
  engine::Text* leagueTitle = nullptr;
  engine::GameObject* trophyAttention = nullptr;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Refresh();
  void onDestroy() override;
  // Starts, without paying energy, the last world of the league that is not locked (a quest's
  // "go"). Does nothing while a start is under way.
  static void StartTheLatestAvailableWorld();

 private:
  void onProfileChanged();
  const void* subscribed_ = nullptr;
};

}  // namespace volley
