// UIChoosePerk: the perk choice after each in-match level-up: three offers that roll into place,
// and a queue of the choices still owed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

class Character;
class PerksProgress;
struct PerkData;

// Children "panel/cell0" … "panel/cell2", each a button with "icon" and "title". The screen's
// own Show and Hide open and close the panel. The choices owed while one is on screen wait in
// upgradesOrder; each opens RepeatDelay after the previous one is taken, unless the fighter died.
class UIChoosePerk : public UIBase {
 public:
  static constexpr int Cells = 3;
  static constexpr float StepSeconds = 0.035f;
  static constexpr int RevealStep[Cells] = {5, 8, 9};  // the roll step at which each cell settles
  static constexpr float RepeatDelay = 0.1f;

  struct PerkItemUI {
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* title = nullptr;
  };
  std::array<PerkItemUI, Cells> cells;
  std::array<const PerkData*, Cells> perksData{};
  PerksProgress* progress = nullptr;  // the fighter's record; read only while `character` lives
  engine::Ref<Character> character;
  bool isGenerated = false;
  bool isShowing = false;
  int upgradesOrder = 0;
  bool playGenerateAnimation = false;
  float waitTimer = 0.0f;
  int iterationIndex = 0;

  UIChoosePerk() { animType = AnimationType::Popup; }

  void Init() override;
  // A choice for `progress`: opens it, or queues it behind the one on screen.
  void Show(PerksProgress& progressRecord, Character& fighter);
  void Show() override { UIBase::Show(); }
  // Closes the panel and forgets the queue.
  void Hide() override;
  void HideWithoutReset() { UIBase::Hide(); }
  void ResetOrder();
  // Tapping cell i: only once the roll has settled.
  void Choose(int cell);

  void update() override;

 private:
  void rollStep();
  void showCell(int cell, const PerkData* perk, bool withTitle);
};

}  // namespace volley
