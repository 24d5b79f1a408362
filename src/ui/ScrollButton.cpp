// ScrollButton: the approach and the highlight.
#include "ui/ScrollButton.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "ui/UIBase.h"

namespace volley {

// Moves a shared horizontal list toward this tab's place after a tap and colours the tab's text by
// where the list stands. awake gathers the sibling tabs, a tap makes one of them active, and
// lateUpdate steps the list until it is near enough, then clears the flag and stops writing the
// scroll position.
void ScrollButton::awake() {
  engine::GameObject* parent = gameObject().parent();
  if (!scroll && !scrollPath.empty() && parent)
    if (UIBase* screen = parent->getComponentInParent<UIBase>())
      if (engine::GameObject* obj = engine::WidgetTree::Find(screen->gameObject(), scrollPath))
        scroll = obj->getComponent<engine::ScrollRect>();
  allbtns.clear();
  if (parent) {
    for (engine::Transform* sibling : parent->transform().children())
      if (auto* b = sibling->gameObject().getComponent<ScrollButton>()) allbtns.push_back(b);
  } else {
    allbtns.push_back(this);
  }
  if (!textField) textField = gameObject().getComponentInChildren<engine::Text>(true);
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void ScrollButton::OnClick() {
  // The siblings steer one list, so the others are cleared first; two active tabs would pull it
  // both ways in each frame.
  for (ScrollButton* b : allbtns)
    if (b) b->isActive = false;
  isActive = true;
}

void ScrollButton::lateUpdate() {
  if (!scroll) return;
  if (isActive) {
    const float current = scroll->horizontalNormalizedPosition();
    const float d = position - current;
    // The step shrinks with the distance, but its factor stays within 0.2 to 1 so the approach
    // does not stall: at 0.02 s a frame, 0.5 away gives 5 * 0.02 * 0.5 = 0.05, and 0.1 away still
    // gives 0.02.
    const float k = std::abs(d) < 0.2f ? 0.2f : std::min(std::abs(d), 1.0f);
    const float step = Speed * engine::Time::deltaTime() * k;
    scroll->setHorizontalNormalizedPosition(std::abs(d) <= step ? position : current + (d > 0.0f ? step : -step));
    if (std::abs(position - scroll->horizontalNormalizedPosition()) < Settled) isActive = false;
  }
  if (textField) {
    const bool lit = std::abs(position - scroll->horizontalNormalizedPosition()) < Highlight;
    textField->color = lit ? glm::vec4(1.0f, 0.95f, 0.05f, 1.0f) : glm::vec4(1.0f);
  }
}

}  // namespace volley
