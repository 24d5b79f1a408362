// CharCamera: following the target and easing the orthographic size.
#include "combat/CharCamera.h"

#include <cmath>

#include "combat/Character.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace volley {

CharCamera* CharCamera::instance = nullptr;

void CharCamera::awake() {
  instance = this;
  t = &transform();
  pivot = t->childCount() > 0 ? t->getChild(0) : nullptr;
  cameraT = pivot && pivot->childCount() > 0 ? pivot->getChild(0) : nullptr;
  cam = cameraT ? cameraT->gameObject().getComponent<engine::Camera>() : nullptr;
  targetCamSize = defailtCamSize;
}

void CharCamera::start() {
  // The flag keeps the handler from being added twice and lets onDestroy remove it only if it was
  // added.
  if (subscribed_) return;
  GlobalEvents::onUpdateDelta.add(this, &CharCamera::onUpdateDelta);
  subscribed_ = true;
}

void CharCamera::onDestroy() {
  if (subscribed_) GlobalEvents::onUpdateDelta.remove(this, &CharCamera::onUpdateDelta);
  subscribed_ = false;
  if (instance == this) instance = nullptr;
}

void CharCamera::SetCharacter(Character* character) {
  if (!instance) return;
  // A null character empties the target, which stops both the following and the size easing in
  // onUpdateDelta.
  instance->target = character ? character->ref() : engine::Ref<Character>();
}

void CharCamera::SetScale(float scale) {
  if (!instance) return;
  // Only 30% of the growth reaches the camera: scale 2 with a normal size of 9 gives 9 + 1 * 9 *
  // 0.3 = 11.7.
  instance->targetCamSize = instance->defailtCamSize + (scale - 1.0f) * instance->defailtCamSize * 0.3f;
}

void CharCamera::onUpdateDelta(float dt) {
  Character* followed = target.get();
  if (!followed) return;
  t->setPosition(followed->position());
  if (!cam || cam->orthographicSize == targetCamSize) return;
  const float step = SizeSpeed * dt;
  const float gap = targetCamSize - cam->orthographicSize;
  // The last step lands exactly on the wanted size, so the equality test above can end the easing
  // without swinging around it.
  cam->orthographicSize = std::fabs(gap) <= step ? targetCamSize : cam->orthographicSize + (gap > 0.0f ? step : -step);
}

}  // namespace volley
