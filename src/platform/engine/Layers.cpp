// Layers: the process-wide table of the 32 layer names.
#include "platform/engine/Layers.h"

#include <array>

namespace volley::engine {

namespace {
// The table is built on first use inside the function, so slot 0 already holds its name before any
// caller sees it. An empty string marks a free slot.
std::array<std::string, Layers::Count>& names() {
  static std::array<std::string, Layers::Count> table = [] {
    std::array<std::string, Layers::Count> t;
    t[0] = "Default";
    return t;
  }();
  return table;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Free slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& t = names();
  for (int i = 0; i < Count; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= Count) return none;
  return names()[static_cast<size_t>(layer)];
}

// Defining a known name again returns its index. The search for room starts at 1, which keeps slot
// 0 out of reach.
int Layers::Define(std::string_view name) {
  if (name.empty()) return -1;
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& t = names();
  for (int i = 1; i < Count; ++i) {
    if (t[static_cast<size_t>(i)].empty()) {
      t[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

void Layers::Clear() {
  auto& t = names();
  for (size_t i = 1; i < t.size(); ++i) t[i].clear();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
  uint32_t mask = 0;
  for (std::string_view n : layerNames)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace volley::engine
