// KillEffectSettings: the key and colour tables.
#include "catalogues/KillEffectSettings.h"

#include "platform/engine/Log.h"

namespace volley {

// Turns the loaded colour list into a table by effect type and fills a fixed table of keys, which
// the two getters then search. Init() must run first, otherwise each getter logs an error and
// returns its fallback.
void KillEffectSettings::Init() {
  colorsByType.clear();
  for (const EffectColors& c : colors)
    if (!colorsByType.emplace(c.type, c.color).second)
      engine::Log::error("Kill effect colour listed twice " + std::to_string(static_cast<int>(c.type)));
  // The assignment replaces the whole table, so a repeated Init() leaves no old entries.
  keysByType = {{EffectType::DoubleKill, "double_kill"},
                {EffectType::TripleKill, "triple_kill"},
                {EffectType::Butcher, "butcher"},
                {EffectType::Bullseye, "bullseye"},
                {EffectType::MegaKill, "megakill"}};
}

const std::string& KillEffectSettings::GetKey(EffectType type) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  auto it = keysByType.find(type);
  if (it != keysByType.end()) return it->second;
  engine::Log::error("no kill effect key for type " + std::to_string(static_cast<int>(type)));
  return none;
}

glm::vec4 KillEffectSettings::GetColor(EffectType type) const {
  auto it = colorsByType.find(type);
  if (it != colorsByType.end()) return it->second;
  engine::Log::error("no kill effect colour for type " + std::to_string(static_cast<int>(type)));
  return glm::vec4(1.0f);
}

}  // namespace volley
