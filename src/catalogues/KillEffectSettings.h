// KillEffectSettings: the kill-streak effects' localization keys and colours.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

namespace volley {

enum class EffectType : int32_t { DoubleKill = 0, TripleKill = 1, Butcher = 2, Bullseye = 3, Poison = 4, MegaKill = 5 };

inline constexpr int EffectTypeCount = 6;

struct EffectColors {
  EffectType type = EffectType::DoubleKill;
  glm::vec4 color{1.0f};  // RGBA, 0 … 1
};

struct KillEffectSettings {
  std::vector<EffectColors> colors;

  std::unordered_map<EffectType, glm::vec4> colorsByType;  // built by Init(); the first entry wins
  std::unordered_map<EffectType, std::string> keysByType;  // built by Init()

  void Init();
  // "double_kill", "triple_kill", "butcher", "bullseye", "megakill". Poison has no key and must
  // not be asked for: logged, "".
  const std::string& GetKey(EffectType type) const;
  // The colour given for that type; a type without one is logged and reads opaque white.
  glm::vec4 GetColor(EffectType type) const;
};

}  // namespace volley
