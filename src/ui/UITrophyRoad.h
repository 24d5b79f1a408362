// UITrophyRoad: the trophy road, a world section at a time, with its free and VIP tracks.
#pragma once

#include <array>
#include <vector>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

// A popup. Each section is one world of the road (leagues 0 … 2 in order) with one column per
// arena; it opens at the section of the first step that can be taken. Children: "league",
// "leagueDone" (a league moved past), "taken", "title", "btnPrev", "btnNext", "free/step0" … "step4" and "vip/step0" …
// "step4" (each a button with "amount", "icon", "progress", "taken", "highlight"); "vip" holds a canvas group drawn at
// full opacity only while the VIP flag is set. Taps go to TrophyRoad, which grants each step once.
class UITrophyRoad : public UIBase {
 public:
  static constexpr int Columns = 5;
  struct Cell {
    engine::Button* button = nullptr;
    engine::Text* amount = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* progress = nullptr;
    engine::GameObject* taken = nullptr;
    engine::GameObject* highlight = nullptr;
  };
  struct Section {
    int league = 0;
    int32_t worldId = 0;
    int firstStep = 0;
    int steps = 0;
  };

  std::array<Cell, Columns> free{};
  std::array<Cell, Columns> vip{};
  engine::CanvasGroup* vipGroup = nullptr;
  engine::Text* leagueField = nullptr;
  engine::Text* titleField = nullptr;
  engine::Text* takenField = nullptr;  // "<free steps taken> / <steps of the road>"
  std::vector<Section> sections;
  int section = 0;

  // The lobby's and the worlds screen's attention mark.
  static bool HasNotTakenRewards();

  UITrophyRoad() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override;
  void Hide() override;
  void Refresh();
  void ShowSection(int index);
  // The section holding the first step either track can take now; else the next free step's.
  int FirstHighlightedSection() const;
  void onDestroy() override;

 private:
  void onProfileChanged() {
    if (Active) Refresh();
  }
  void fillCell(Cell& cell, int track, int step);
  void buildSections();
  const void* subscribed_ = nullptr;
};

}  // namespace volley
