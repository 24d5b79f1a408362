// ConsentManager: the stored answer, or the dialog once.
#include "platform/services/ConsentManager.h"

#include <memory>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley::services {

namespace {

ConsentManager::Dialog& dialog() {
  static ConsentManager::Dialog d;
  return d;
}

}  // namespace

void ConsentManager::SetDialog(Dialog d) { dialog() = std::move(d); }

void ConsentManager::finish(bool granted) {
  consent_ = granted;
  finished_ = true;
  std::function<void()> done = std::exchange(onFinished_, nullptr);
  if (done) done();
}

void ConsentManager::StartFlow(std::function<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  finished_ = false;
  const unsigned flow = ++flow_;
  if (storage::PlayerPrefs::HasKey(AnswerKey)) {
    finish(storage::PlayerPrefs::GetInt(AnswerKey, 0) == 1);
    return;
  }
  if (!dialog()) {
    finish(true);
    return;
  }
  // The dialog may outlive this component (it belongs to the client): its answer reaches the
  // component only while it exists, and only for the flow that asked.
  std::weak_ptr<bool> alive = alive_;
  dialog()([this, alive, flow](bool granted) {
    if (alive.expired() || flow != flow_ || finished_) return;
    storage::PlayerPrefs::SetInt(AnswerKey, granted ? 1 : 0);
    engine::Log::info(granted ? "Consent granted" : "Consent refused");
    finish(granted);
  });
}

}  // namespace volley::services
