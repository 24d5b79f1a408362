// UINextArenaAlert: the stage strip's item states and its fade.
#include "match/UINextArenaAlert.h"

#include <algorithm>

namespace volley {

// Keeps the strip's state for the drawing side: the constructor fixes the items and labels, Show
// picks each animation and restarts the timer, and Update fades and then hides the strip.
UINextArenaAlert::UINextArenaAlert(int itemCount, const std::string& stageWord) {
  items.resize(static_cast<size_t>(std::max(itemCount, 0)));
  for (size_t i = 0; i < items.size(); ++i) items[i].label = stageWord + " " + std::to_string(i + 1);
}

void UINextArenaAlert::Show(int completeArenaIndex, int totalArenasNumber) {
  visible = true;
  alpha = 1.0f;
  shownFor = 0.0f;
  for (size_t k = 0; k < items.size(); ++k) {
    const int i = static_cast<int>(k);
    StageItem& item = items[k];
    item.visible = i < totalArenasNumber;
    // With completeArenaIndex 1, item 0 is static complete, 1 complete, 2 current and later ones
    // default; -1 makes item 0 current.
    if (i == completeArenaIndex) {
      item.animation = "NextStageComplete";
    } else if (i == completeArenaIndex + 1) {
      item.animation = "NextStageCurrent";
    } else if (i < completeArenaIndex) {
      item.animation = "NextStageCompleteStatic";
    } else {
      item.animation = "NextStageDefault";
    }
  }
}

void UINextArenaAlert::Update(float deltaTime) {
  if (!visible) return;
  shownFor += deltaTime;
  if (shownFor >= HideAfter) {
    visible = false;
    return;
  }
  // The loss is per call, not per second: 20 calls take the opacity from 1 to 0.
  if (shownFor >= FadeStart) alpha = std::max(alpha - FadePerFrame, 0.0f);
}

}  // namespace volley
