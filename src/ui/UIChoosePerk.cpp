// UIChoosePerk: the draw, the roll, the choice and the queue.
#include "ui/UIChoosePerk.h"

#include <string>

#include "catalogues/PerkData.h"
#include "catalogues/PerksData.h"
#include "combat/Character.h"
#include "combat/PerkOffers.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "ui/UICore.h"
#include "ui/UIGame.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

// Carries a perk choice from the draw to the upgrade. Show fixes the offers in perksData before
// the roll begins, update advances the roll on a timer, and Choose works once rollStep has set
// isGenerated. A Show that arrives during a choice only raises upgradesOrder, and Choose then
// reopens the panel after a delay while choices are owed.
void UIChoosePerk::Init() {
  for (int i = 0; i < Cells; ++i) {
    const std::string path = "panel/cell" + std::to_string(i);
    PerkItemUI& c = cells[static_cast<size_t>(i)];
    c.button = WireButton(gameObject(), path, [this, i] { Choose(i); });
    c.icon = WidgetAt<engine::Image>(gameObject(), path + "/icon");
    c.title = WidgetAt<engine::Text>(gameObject(), path + "/title");
  }
}

void UIChoosePerk::Show(PerksProgress& progressRecord, Character& fighter) {
  // The arguments are dropped here: a queued choice later reuses the record and fighter of the
  // opening on screen.
  if (isShowing) {
    ++upgradesOrder;
    return;
  }
  for (PerkItemUI& c : cells)
    if (c.title) SetShown(&c.title->gameObject(), false);
  isGenerated = false;
  isShowing = true;
  progress = &progressRecord;
  character = fighter.gameObject().getComponentRef<Character>();
  const std::vector<const PerkData*> offers = DrawPerkOffers(progressRecord, Cells);
  // With fewer offers than cells the rest become null, and Choose ignores a tap on such a cell.
  for (size_t i = 0; i < perksData.size(); ++i) perksData[i] = i < offers.size() ? offers[i] : nullptr;
  UIBase::Show();
  iterationIndex = 0;
  waitTimer = 0.0f;
  playGenerateAnimation = true;
}

void UIChoosePerk::Hide() {
  UIBase::Hide();
  ResetOrder();
  playGenerateAnimation = false;
}

void UIChoosePerk::ResetOrder() {
  isShowing = false;
  upgradesOrder = 0;
}

void UIChoosePerk::showCell(int cell, const PerkData* perk, bool withTitle) {
  PerkItemUI& c = cells[static_cast<size_t>(cell)];
  if (c.icon && perk) c.icon->sprite = perk->icon;
  if (c.title && withTitle) {
    c.title->text = perk ? Tr(perk->title) : std::string();
    SetShown(&c.title->gameObject(), true);
  }
}

void UIChoosePerk::rollStep() {
  ++iterationIndex;
  UIOutlets::Sound("Click");
  const PerksData* catalogue = progress ? progress->perksData() : nullptr;
  for (int i = 0; i < Cells; ++i) {
    // The steps 5, 8 and 9 settle the cells from first to last; at 0.035 s a step the roll ends
    // after about 0.315 s.
    const int reveal = RevealStep[i];
    if (iterationIndex < reveal) {
      // A random catalogue picture while the cell still rolls (cosmetic: the offers are drawn).
      if (catalogue && !catalogue->Perks.empty()) {
        const int pick = engine::Random::cosmetic().range(0, static_cast<int>(catalogue->Perks.size()));
        showCell(i, &catalogue->Perks[static_cast<size_t>(pick)], false);
      }
    } else if (iterationIndex == reveal) {
      showCell(i, perksData[static_cast<size_t>(i)], true);
    }
  }
  // Takes the last cell's step as the end of the roll, so RevealStep must keep its largest value
  // last.
  if (iterationIndex >= RevealStep[Cells - 1]) {
    isGenerated = true;
    playGenerateAnimation = false;
  }
}

void UIChoosePerk::update() {
  if (!playGenerateAnimation) return;
  waitTimer += engine::Time::deltaTime();
  // A long frame catches up: 0.1 s runs two steps and carries 0.03 s over. The flag is tested
  // again because rollStep clears it on the last step.
  while (playGenerateAnimation && waitTimer >= StepSeconds) {
    waitTimer -= StepSeconds;
    rollStep();
  }
}

void UIChoosePerk::Choose(int cell) {
  // One choice per opening: a second tap in the same frame, or on a closed panel, takes nothing.
  if (!isGenerated || !Active || cell < 0 || cell >= Cells) return;
  const PerkData* perk = perksData[static_cast<size_t>(cell)];
  Character* fighter = character.get();
  if (!perk || !fighter || !progress) return;
  isShowing = false;
  isGenerated = false;
  // Read before the upgrade, so that the battle screen gets both the old and the new value.
  const std::string before = progress->GetValueForUI(perk->type, fighter->charConfigs);
  progress->Upgrade(perk->type);
  const std::string after = progress->GetValueForUI(perk->type, fighter->charConfigs);
  if (Core::UI && Core::UI->battle) Core::UI->battle->ShowPerkAnimation(perk->type, before, after);
  if (upgradesOrder <= 0) {
    Hide();
    return;
  }
  // Hide would also zero upgradesOrder and lose the choices still owed.
  HideWithoutReset();
  Core::WaitBefore(RepeatDelay, [self = gameObject().getComponentRef<UIChoosePerk>()] {
    UIChoosePerk* popup = self.get();
    if (!popup) return;
    Character* c = popup->character.get();
    if (!c || c->isDead() || !popup->progress) return;
    // If another Show opened the panel during the delay, the Show below queues again and cancels
    // this decrement, so the count stays right.
    --popup->upgradesOrder;
    popup->Show(*popup->progress, *c);
  });
}

}  // namespace volley
