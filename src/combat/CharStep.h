// CharStep: the footfalls of a skin model; its animation calls StepLeft and StepRight.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace volley {

class CharStep : public engine::Component {
 public:
  engine::Event<> onStepLeft;
  engine::Event<> onStepRight;

  void StepLeft() { onStepLeft.raise(); }
  void StepRight() { onStepRight.raise(); }
};

}  // namespace volley
