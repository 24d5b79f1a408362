// ConsentManager: the user-consent flow that start-up waits for before the advertising services.
#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace volley::services {

// Minimal form: the flow finishes at once with consent granted. The consent dialog (with its
// stored answer) replaces the inside of StartFlow when the interface exists; callers rely only on
// onFinished being called exactly once per StartFlow and on GdprConsent() afterwards.
class ConsentManager : public engine::Component {
 public:
  void StartFlow(std::function<void()> onFinished);
  // The user's answer; meaningful once the flow has finished.
  bool GdprConsent() const { return consent_; }
  bool FlowFinished() const { return finished_; }

 private:
  bool consent_ = false;
  bool finished_ = false;
};

}  // namespace volley::services
