// Animator: the animation state of a model as named parameters (bools, floats, triggers).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {

// Headless, an animator is its parameters: the game sets them and the renderer reads them to pick
// and blend clips. Parameters are made on first use; look their ids up once (ParameterId) and use
// the id forms in per-frame code, which never allocate once a parameter exists.
class Animator : public Component {
 public:
  // A stable id for a parameter name (the same name always gives the same id).
  static int32_t ParameterId(std::string_view name);

  void SetBool(int32_t id, bool value);
  bool GetBool(int32_t id) const;
  void SetFloat(int32_t id, float value);
  float GetFloat(int32_t id) const;
  // A trigger stays set until the renderer consumes it or the game resets it.
  void SetTrigger(int32_t id);
  void ResetTrigger(int32_t id);
  bool GetTrigger(int32_t id) const;
  // The renderer starts the transition the trigger asks for: true once per SetTrigger.
  bool ConsumeTrigger(int32_t id);
  // How many times SetTrigger ran for `id` (tests and the renderer's transition count).
  int32_t TriggerCount(int32_t id) const;

  void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
  bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
  void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
  float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
  void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
  bool GetTrigger(std::string_view name) const { return GetTrigger(ParameterId(name)); }

  Animator() { parameters_.reserve(8); }  // a model's parameters fit without a regrowth

  // Keep the parameters while the object is inactive (otherwise they reset when it is disabled).
  bool keepAnimatorStateOnDisable = false;
  float speed = 1.0f;

  void onDisable() override;

 private:
  struct Parameter {
    int32_t id = 0;
    float value = 0.0f;  // bools and triggers as 0 / 1
    int32_t triggerCount = 0;
  };
  Parameter& slot(int32_t id);
  const Parameter* find(int32_t id) const;
  std::vector<Parameter> parameters_;
};

}  // namespace volley::engine
