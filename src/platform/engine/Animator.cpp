/*
 * Keeps an object's parameters in a small unsorted vector, found by linear scan on a hashed id.
 * Setters and ConsumeTrigger go through slot, which adds a zero entry for an unknown id; the
 * getters go through find, which adds nothing, so a missing parameter reads as false or zero. All
 * kinds share one float value.
 */
#include "platform/engine/Animator.h"

namespace volley::engine {

int32_t Animator::ParameterId(std::string_view name) {
  // FNV-1a, folded to a non-negative int.
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h & 0x7fffffffu);
}

// The reference holds only until a later call adds a parameter, since push_back may move the
// storage.
Animator::Parameter& Animator::slot(int32_t id) {
  for (Parameter& p : parameters_)
    if (p.id == id) return p;
  parameters_.push_back(Parameter{id, 0.0f, 0});
  return parameters_.back();
}

const Animator::Parameter* Animator::find(int32_t id) const {
  for (const Parameter& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

void Animator::SetBool(int32_t id, bool value) { slot(id).value = value ? 1.0f : 0.0f; }
bool Animator::GetBool(int32_t id) const {
  const Parameter* p = find(id);
  return p && p->value != 0.0f;
}
void Animator::SetFloat(int32_t id, float value) { slot(id).value = value; }
float Animator::GetFloat(int32_t id) const {
  const Parameter* p = find(id);
  return p ? p->value : 0.0f;
}
void Animator::SetTrigger(int32_t id) {
  Parameter& p = slot(id);
  p.value = 1.0f;
  ++p.triggerCount;
}
void Animator::ResetTrigger(int32_t id) { slot(id).value = 0.0f; }
bool Animator::GetTrigger(int32_t id) const { return GetBool(id); }
bool Animator::ConsumeTrigger(int32_t id) {
  Parameter& p = slot(id);
  const bool set = p.value != 0.0f;
  p.value = 0.0f;
  return set;
}
int32_t Animator::TriggerCount(int32_t id) const {
  const Parameter* p = find(id);
  return p ? p->triggerCount : 0;
}

void Animator::onDisable() {
  if (keepAnimatorStateOnDisable) return;
  // Trigger counts and entries stay; only values go to zero.
  for (Parameter& p : parameters_) p.value = 0.0f;
}

}  // namespace volley::engine
