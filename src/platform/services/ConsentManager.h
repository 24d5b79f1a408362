// ConsentManager: the user-consent flow that start-up waits for before the advertising services.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace volley::services {

// Asks once and keeps the answer: the first flow on a device shows the consent dialog and stores
// the answer in the preference key "pp" (1 granted, 0 refused); every later flow finishes at once
// with the stored answer. The profile reset deletes "pp", so the next start asks again. Without
// a dialog (the headless game) the flow finishes at once with consent granted and stores
// nothing, so a later start with a dialog still asks. onFinished runs exactly once per StartFlow,
// however often the dialog answers. Main thread only.
class ConsentManager : public engine::Component {
 public:
  static constexpr const char* AnswerKey = "pp";

  // The consent dialog: shows itself and calls `answer` with the user's choice (later, from a
  // button). Set by the client before start-up; empty: no dialog.
  using Dialog = std::function<void(std::function<void(bool granted)> answer)>;
  static void SetDialog(Dialog dialog);

  void StartFlow(std::function<void()> onFinished);
  // The user's answer; meaningful once the flow has finished.
  bool GdprConsent() const { return consent_; }
  bool FlowFinished() const { return finished_; }

 private:
  void finish(bool granted);

  std::function<void()> onFinished_;
  bool consent_ = false;
  bool finished_ = false;
  unsigned flow_ = 0;  // the flow an answer belongs to
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace volley::services
