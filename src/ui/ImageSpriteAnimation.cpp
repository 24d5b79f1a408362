// ImageSpriteAnimation: the flip.
#include "ui/ImageSpriteAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"

namespace volley {

// Cycles an image through a list of sprite names, with awake turning fps into the delay that
// update counts frame time against.
void ImageSpriteAnimation::awake() {
  if (!image) image = gameObject().getComponent<engine::Image>();
  delay = fps > 0.0f ? 1.0f / fps : 0.0f;
}

void ImageSpriteAnimation::update() {
  if (delay <= 0.0f || maskSprites.empty() || !image) return;
  delayCounter += engine::Time::deltaTime();
  if (delayCounter < delay) return;
  // Time beyond the delay is dropped, so one long frame advances a single sprite.
  delayCounter = 0.0f;
  imageCounter = (imageCounter + 1) % static_cast<int>(maskSprites.size());
  image->sprite = maskSprites[static_cast<size_t>(imageCounter)];  // names fit the small-string buffer
}

}  // namespace volley
