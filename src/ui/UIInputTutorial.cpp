// UIInputTutorial: panels and marks.
#include "ui/UIInputTutorial.h"

#include "match/MatchServices.h"
#include "platform/engine/Widgets.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {
// Shows one tutorial panel at a time and remembers finished steps in the preference store. Each
// ShowXStep goes through showStep, which blanks the panels, raises one and reports the step; the
// marks are written separately by the SetXStepComplete calls, so showing a step does not complete
// it. While the store is not open, steps read as unfinished.
bool has(std::string_view key) { return storage::PlayerPrefs::IsOpen() && storage::PlayerPrefs::HasKey(key); }
void mark(std::string_view key) {
  // With the store closed the mark is dropped, not kept for later.
  if (storage::PlayerPrefs::IsOpen()) storage::PlayerPrefs::SetInt(key, 1);
}
}  // namespace

bool UIInputTutorial::MoveStepComplete() { return has(MoveKey); }
void UIInputTutorial::SetMoveStepComplete() { mark(MoveKey); }
bool UIInputTutorial::FireStepComplete() { return has(FireKey); }
void UIInputTutorial::SetFireStepComplete() { mark(FireKey); }
bool UIInputTutorial::KillStepComplete() { return has(KillKey); }
void UIInputTutorial::SetKillStepComplete() { mark(KillKey); }

void UIInputTutorial::Init() {
  step1 = WidgetAt<engine::CanvasGroup>(gameObject(), "step1");
  step2 = WidgetAt<engine::CanvasGroup>(gameObject(), "step2");
  step3 = WidgetAt<engine::CanvasGroup>(gameObject(), "step3");
}

void UIInputTutorial::Show() {
  UIBase::Show();
  for (engine::CanvasGroup* panel : {step1, step2, step3})
    if (panel) panel->alpha = 0.0f;
}

void UIInputTutorial::showStep(engine::CanvasGroup* panel, std::string_view analyticsStep) {
  // Must come before the alpha is raised, since Show sets all three panels to 0.
  Show();
  if (panel) panel->alpha = 1.0f;
  MatchServices::TutorialStepEvent(analyticsStep);
}

void UIInputTutorial::ShowMoveStep() { showStep(step1, "1_moveStart"); }
void UIInputTutorial::ShowFireStep() { showStep(step2, "3_fireStart"); }
void UIInputTutorial::ShowKillStep() { showStep(step3, "5_killsStart"); }

}  // namespace volley
