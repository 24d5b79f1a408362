// ConsentManager: minimal consent flow.
#include "platform/services/ConsentManager.h"

#include <utility>

namespace volley::services {

void ConsentManager::StartFlow(std::function<void()> onFinished) {
  consent_ = true;
  finished_ = true;
  if (onFinished) onFinished();
}

}  // namespace volley::services
