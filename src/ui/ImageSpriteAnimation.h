// ImageSpriteAnimation: a flip-book over an image's sprites.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {
class Image;
}

namespace volley {

// Every `delay` seconds (1 ÷ fps, set at creation) the image shows the next of `maskSprites`,
// cycling. A non-positive fps or an empty list leaves the image alone.
class ImageSpriteAnimation : public engine::Component {
 public:
  std::vector<std::string> maskSprites;
  engine::Image* image = nullptr;  // the image on the same object unless set before creation
  float fps = 10.0f;
  int imageCounter = 0;
  float delay = 0.0f;  // seconds
  float delayCounter = 0.0f;

  void awake() override;
  void update() override;
};

}  // namespace volley
