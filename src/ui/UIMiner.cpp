// UIMiner: the running and idle panels, the claim, and the lobby's miner button.
#include "ui/UIMiner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Core.h"
#include "meta/MinerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/UICore.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows how full the miner is, in a popup with a claim button and on a smaller lobby button that
// opens it. Neither is told of changes: both ask MinerManager again about once a second, and a
// missing manager counts as an idle, empty miner. The popup also refreshes before it is shown and
// after a successful claim.
int UIMiner::ChestIndex(int64_t crystals, int count) {
  if (count <= 0) return 0;
  int i = 0;
  if (crystals < 4)
    i = 0;
  else if (crystals <= 13)
    i = count - 3;
  else if (crystals <= 20)
    i = count - 2;
  else
    i = count - 1;
  // Short lists can push the index below zero: 10 crystals with 2 pictures gives -1, held at 0.
  // With 4 pictures, 3, 10, 20 and 21 crystals give 0, 1, 2 and 3.
  return std::clamp(i, 0, count - 1);
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00". Negative
// input counts as zero.
std::string UIMiner::TimerText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

void UIMiner::Init() {
  engine::GameObject& obj = gameObject();
  running = engine::WidgetTree::Find(obj, "panel/running");
  idle = engine::WidgetTree::Find(obj, "panel/idle");
  counter = WidgetAt<engine::Text>(obj, "panel/running/counter");
  bar = WidgetAt<engine::Image>(obj, "panel/running/bar");
  timer = WidgetAt<engine::Text>(obj, "panel/running/timer");
  chest = WidgetAt<engine::Image>(obj, "panel/running/chest");
  hand = engine::WidgetTree::Find(obj, "panel/running/hand");
  btnClaim = WireButton(obj, "panel/running/btnClaim", [this] { Claim(); });
  if (Core::MinerManager) Core::MinerManager->UpdateRestoreByType();
}

void UIMiner::Show() {
  // Filled before it appears, so the popup does not open with old numbers.
  Refresh();
  UIBase::Show();
}

void UIMiner::Claim() {
  if (Core::MinerManager && Core::MinerManager->Claim() > 0) Refresh();
}

void UIMiner::Refresh() {
  MinerManager* m = Core::MinerManager;
  const bool active = m && m->IsActive();
  SetShown(running, active);
  SetShown(idle, !active);
  if (!active) return;
  const int64_t a = m->CrystalsInside();
  const int size = m->ChestSize();
  SetText(counter, FormatText("{0}/{1}", {std::to_string(a), std::to_string(size)}));
  SetShown(hand, a >= size);
  // A chest size of zero gives an empty bar instead of a division by zero.
  if (bar) bar->setFill(size > 0 ? static_cast<float>(a) / static_cast<float>(size) : 0.0f);
  const int64_t left = m->SecondsToNext();
  // A negative time means there is no next crystal to wait for, and the word replaces the
  // countdown.
  SetText(timer, left >= 0 ? TimerText(left) : Tr("full"));
  // The empty check is needed because ChestIndex returns 0 for an empty list, which would index
  // past its end.
  if (chest && !chestSprites.empty())
    chest->sprite = chestSprites[static_cast<size_t>(ChestIndex(a, static_cast<int>(chestSprites.size())))];
  if (btnClaim) btnClaim->interactable = a > 0;
}

void UIMiner::update() {
  secondCounter_ += engine::Engine::current().deltaTime();
  if (secondCounter_ < 1.0f) return;
  secondCounter_ = 0.0f;
  Refresh();
}

void ButtonMiner::awake() {
  counter = WidgetAt<engine::Text>(gameObject(), "counter");
  full = engine::WidgetTree::Find(gameObject(), "full");
  if (auto* b = gameObject().getComponent<engine::Button>())
    b->addListener([] {
      if (Core::UI && Core::UI->miner) Core::UI->miner->Show();
    });
}

void ButtonMiner::update() {
  secondCounter_ += engine::Engine::current().deltaTime();
  if (secondCounter_ < 1.0f) return;
  secondCounter_ = 0.0f;
  Refresh();
}

void ButtonMiner::Refresh() {
  MinerManager* m = Core::MinerManager;
  const int64_t inside = m ? m->CrystalsInside() : 0;
  const int size = m ? m->ChestSize() : 0;
  // Skips the text building while nothing changed. The shown values start at -1, so the first call
  // writes even "0/0".
  if (inside == shownInside_ && size == shownSize_) return;
  shownInside_ = inside;
  shownSize_ = size;
  // A size of zero is not full, so without a manager the counter stays visible.
  const bool isFull = size > 0 && inside >= size;
  SetText(counter, FormatText("{0}/{1}", {std::to_string(inside), std::to_string(size)}));
  if (counter) SetShown(&counter->gameObject(), !isFull);
  SetShown(full, isFull);
}

}  // namespace volley
