// UIInputTutorial: the overlay of the guided first game: move, throw and kill panels, and the
// three marks of a finished step that survive restarts.
#pragma once

#include <string_view>

#include "ui/UIBase.h"

namespace volley::engine {
class CanvasGroup;
}

namespace volley {

// Children "step1", "step2", "step3", each a group faded as a whole. The marks live in the
// preference store (a mark is set once its key exists) and only the profile reset deletes them.
class UIInputTutorial : public UIBase {
 public:
  static constexpr std::string_view MoveKey = "uny7ewrycnf7ecew";
  static constexpr std::string_view FireKey = "dfgmrti8yn5tevggc";
  static constexpr std::string_view KillKey = "weruxuewrtfbxre733";

  engine::CanvasGroup* step1 = nullptr;
  engine::CanvasGroup* step2 = nullptr;
  engine::CanvasGroup* step3 = nullptr;

  static bool MoveStepComplete();
  static void SetMoveStepComplete();
  static bool FireStepComplete();
  static void SetFireStepComplete();
  static bool KillStepComplete();
  static void SetKillStepComplete();

  void Init() override;
  // Shows the overlay with all three panels fully transparent.
  void Show() override;
  // Show, one panel opaque and the analytics step "1_moveStart", "3_fireStart" or "5_killsStart".
  void ShowMoveStep();
  void ShowFireStep();
  void ShowKillStep();

 private:
  void showStep(engine::CanvasGroup* panel, std::string_view analyticsStep);
};

}  // namespace volley
