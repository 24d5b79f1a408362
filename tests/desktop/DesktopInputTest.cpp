// The keyboard's and the pad's steering under the "SENS" setting.
#include <gtest/gtest.h>

#include <SDL.h>
#include <glm/geometric.hpp>

#include "platform/desktop/DesktopInput.h"

namespace volley {
namespace {

SDL_Event key(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event padX(float deflection) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = static_cast<Sint16>(deflection * 32767.0f);
  return e;
}

// The keyboard direction after `frames` frames of 1/60 s with D held.
float keySteerAfter(float sens, int frames) {
  desktop::DesktopInput input;
  input.setSensitivity(sens);
  input.handle(key(SDLK_d, true));
  glm::vec2 s(0.0f);
  for (int i = 0; i < frames; ++i) s = input.steer(1.0f / 60.0f);
  return s.x;
}

TEST(DesktopInputTest, KeysEaseInFasterTheHigherTheSensitivityAndStopAtOnce) {
  EXPECT_LT(keySteerAfter(0.05f, 1), keySteerAfter(0.5f, 1));
  EXPECT_LT(keySteerAfter(0.5f, 1), keySteerAfter(1.0f, 1));
  EXPECT_GT(keySteerAfter(0.5f, 4), 0.8f) << "most of the way in a few frames at the default";
  EXPECT_GT(keySteerAfter(0.05f, 60), 0.99f) << "every setting gets there";

  desktop::DesktopInput input;
  input.handle(key(SDLK_d, true));
  input.steer(1.0f / 60.0f);
  input.handle(key(SDLK_d, false));
  EXPECT_EQ(input.steer(1.0f / 60.0f), glm::vec2(0.0f)) << "letting go does not slide on";
}

TEST(DesktopInputTest, ThePadsSmallDeflectionsAnswerMoreStronglyAtHighSensitivity) {
  const struct {
    float sens, deflection, low, high;
  } cases[] = {
      {0.5f, 0.1f, 0.0f, 0.0f},       // inside the dead zone
      {0.5f, 0.625f, 0.49f, 0.51f},   // linear past the dead zone at the default
      {1.0f, 0.625f, 0.69f, 0.73f},   // livelier
      {0.05f, 0.625f, 0.32f, 0.39f},  // calmer
      {0.05f, 1.0f, 0.99f, 1.0f},     // full stays full
  };
  for (const auto& c : cases) {
    desktop::DesktopInput input;
    input.setSensitivity(c.sens);
    input.handle(padX(c.deflection));
    const float x = input.steer(1.0f / 60.0f).x;
    EXPECT_GE(x, c.low) << c.sens << " " << c.deflection;
    EXPECT_LE(x, c.high) << c.sens << " " << c.deflection;
  }
}

}  // namespace
}  // namespace volley
