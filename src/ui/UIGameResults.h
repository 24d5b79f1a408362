// UIGameResults: the results table of a match: every fighter's kills and deaths, most kills first.
#pragma once

#include <array>
#include <vector>

#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

struct CharacterStats;

// Opened over the rewards screens of the IO and Battle Royale modes ("btnResults"). Children:
// "panel/rows/row0" … (each "name", "kills", "deaths", "portrait", "highlight" for the local
// player) and "panel/btnNext", which puts the interface in UIState::GameRewards (the rewards screen
// under it stays as it is: it pays once per match). Rows beyond the fighters are hidden.
class UIGameResults : public UIBase {
 public:
  static constexpr size_t RowCount = 10;

  UIGameResults() { animType = AnimationType::Popup; }
  void Init() override;
  // Fills the table from the match's statistics, then opens.
  void Show() override;
  void OnNext();

  // The fighters' records by kills, most first; equal kills by view id, so the order is stable.
  static std::vector<const CharacterStats*> Ordered();

 private:
  struct Row {
    engine::GameObject* root = nullptr;
    engine::Text* name = nullptr;
    engine::Text* kills = nullptr;
    engine::Text* deaths = nullptr;
    engine::Image* portrait = nullptr;
    engine::GameObject* highlight = nullptr;
  };
  std::array<Row, RowCount> rows_{};
};

}  // namespace volley
