// UINextArenaAlert: the stage strip shown on arrival at the rest island.
#pragma once

#include <string>
#include <vector>

namespace volley {

// A row of stage items labelled "<stage> 1", "<stage> 2", …; the screen plays each item's
// animation by name and fades the strip out. Kept as logic: the drawing side reads the state.
class UINextArenaAlert {
 public:
  struct StageItem {
    std::string label;  // the localised word for "stage" and the stage number
    bool visible = false;
    std::string animation;  // "NextStageComplete", "NextStageCurrent", "NextStageCompleteStatic", "NextStageDefault"
  };

  static constexpr float FadeStart = 2.5f;      // seconds after Show the strip starts fading
  static constexpr float HideAfter = 3.0f;      // seconds after Show it is hidden
  static constexpr float FadePerFrame = 0.05f;  // opacity lost per frame while fading

  std::vector<StageItem> items;  // as many as the layout holds
  bool visible = false;
  float alpha = 0.0f;     // the strip's opacity
  float shownFor = 0.0f;  // seconds since Show

  // `itemCount` items, each labelled with `stageWord` and its number from 1.
  explicit UINextArenaAlert(int itemCount, const std::string& stageWord = "Stage");

  void Show(int completeArenaIndex, int totalArenasNumber);
  // Once per frame while shown.
  void Update(float deltaTime);
};

}  // namespace volley
