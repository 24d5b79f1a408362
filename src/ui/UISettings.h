// UISettings: the device settings (frame rate, sound, sensitivity, language), the privacy screen
// and the hidden profile reset.
#pragma once

#include <glm/vec4.hpp>

#include "ui/UIBase.h"

#include <string>

namespace volley::engine {
class Button;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace volley::engine

namespace volley {

// Shown in UIState::Settings and GameSettings. Children: the toggles "fpsToggle" and
// "soundToggle" (each with the labels "onLabel", "offLabel" and the marker "on"), the slider
// "sensSlider", the language buttons, "btnPrivacy", "btnReset" (hidden until five fingers rest
// on the screen at a check) and "btnClose". The settings live in Core::LocalSettings; without
// it the controls show the defaults and change nothing. The row "server" edits the device
// preference BackendUrlPreference (the online backend's address, read at start-up): its field
// "server/field" shows the address or the offline text, "server/invalid" a refused entry.
class UISettings : public UIBase {
 public:
  // Seconds between two looks for the five-finger gesture that shows or hides the reset button.
  static constexpr float ResetCheckPeriod = 2.0f;
  static constexpr int ResetFingers = 5;
  // The server address the next start connects to; empty: the embedded backend on this device.
  static constexpr const char* BackendUrlPreference = "BACKEND_URL";
  static constexpr int MaxBackendUrlBytes = 200;

  engine::Toggle* fpsToggle = nullptr;
  engine::Toggle* soundToggle = nullptr;
  engine::Slider* sensSlider = nullptr;
  engine::GameObject* resetBtn = nullptr;
  glm::vec4 toggleOnColor{1.0f, 0.72f, 0.1f, 1.0f};
  glm::vec4 toggleOffColor{0.6f, 0.6f, 0.6f, 1.0f};
  float waitTime = 0.0f;  // seconds since the last look for the gesture

  // Binds the controls, sets them from the local settings and applies them once.
  void Init() override;
  void Show() override;

  void OnFps(bool on);
  void OnSound(bool on);
  void OnSens(float value);
  // An edited server address: empty (the device's own backend) or an http:// or https:// base
  // URL is kept (trailing slashes and spaces dropped) for the next start; anything else is
  // refused, the kept address stays and "server/invalid" shows.
  void OnBackendUrl(const std::string& edited);
  // Asks first: a yes loads the scene "Reset", which wipes the profile and starts again.
  void OnReset();

  void update() override;

 private:
  bool wired_ = false;
  void colourToggle(engine::Toggle* toggle, bool on);
  void readSettings();
  void showBackendUrl();
  engine::InputField* backendField_ = nullptr;
  engine::Text* backendText_ = nullptr;
  engine::GameObject* backendInvalid_ = nullptr;
  int shownLanguage_ = -1;  // the language the field's offline text is in
};

}  // namespace volley
