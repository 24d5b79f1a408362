// Params: typed, non-throwing reads of one JSON object of a scene file.
#include "platform/engine/Params.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace volley::engine {

namespace {

using Json = nlohmann::ordered_json;

// Finds a key's value, or null when the node is null, is not an object or lacks the key; the
// readers turn that null into their fallback or an empty result. The untyped pointer must really
// point to an ordered_json, as the cast checks nothing. The result points into the document and is
// not a copy.
const Json* member(const void* node, std::string_view key) {
  const auto* n = static_cast<const Json*>(node);
  if (!n || !n->is_object()) return nullptr;
  auto it = n->find(std::string(key));
  return it == n->end() ? nullptr : &*it;
}

// Converts through double so that the range is checked before narrowing: 1e39 is a finite double
// but beyond the largest float, and is refused. On failure `out` keeps its value.
bool toFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// Takes exactly three numbers, so [1, 2] fails. The local vector keeps `out` untouched when a
// later element is bad.
bool toVec3(const Json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  glm::vec3 v;
  for (int i = 0; i < 3; ++i)
    if (!toFloat(j[static_cast<size_t>(i)], v[i])) return false;
  out = v;
  return true;
}

}  // namespace

// A key whose value is null counts as present here, though the typed getters still give their
// fallback for it.
bool Params::has(std::string_view key) const { return member(node_, key) != nullptr; }

bool Params::getBool(std::string_view key, bool fallback) const {
  const Json* j = member(node_, key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}

int Params::getInt(std::string_view key, int fallback) const {
  const Json* j = member(node_, key);
  if (!j) return fallback;
  // Must come before the is_number_integer test, which is true for unsigned values too. 3000000000
  // exceeds the int maximum of 2147483647 and gives the fallback, not a wrapped negative.
  if (j->is_number_unsigned()) {
    const uint64_t u = j->get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
  }
  if (j->is_number_integer()) {
    const int64_t i = j->get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                        : fallback;
  }
  if (j->is_number_float()) {
    // A whole number written as 3.0 is still an integer to a designer.
    const double d = j->get<double>();
    // 2.5 fails the floor test and gives the fallback. The range is tested before the cast because
    // converting an out-of-range double to int is undefined.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  return fallback;
}

float Params::getFloat(std::string_view key, float fallback) const {
  const Json* j = member(node_, key);
  float f;
  // `f` is read only after toFloat succeeded, which is the one case in which it has been set.
  return j && toFloat(*j, f) ? f : fallback;
}

std::string Params::getString(std::string_view key, std::string_view fallback) const {
  const Json* j = member(node_, key);
  return j && j->is_string() ? j->get<std::string>() : std::string(fallback);
}

glm::vec3 Params::getVec3(std::string_view key, glm::vec3 fallback) const {
  const Json* j = member(node_, key);
  glm::vec3 v;
  return j && toVec3(*j, v) ? v : fallback;
}

// Elements that don't convert are skipped, so [1, "x", 2] gives {1, 2}: positions in the result
// need not match those in the file.
std::vector<float> Params::getFloats(std::string_view key) const {
  std::vector<float> out;
  const Json* j = member(node_, key);
  if (!j || !j->is_array()) return out;
  for (const Json& e : *j) {
    float f;
    if (toFloat(e, f)) out.push_back(f);
  }
  return out;
}

std::vector<std::string> Params::getStrings(std::string_view key) const {
  std::vector<std::string> out;
  const Json* j = member(node_, key);
  if (!j || !j->is_array()) return out;
  for (const Json& e : *j)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

std::vector<glm::vec3> Params::getVec3s(std::string_view key) const {
  std::vector<glm::vec3> out;
  const Json* j = member(node_, key);
  if (!j || !j->is_array()) return out;
  for (const Json& e : *j) {
    glm::vec3 v;
    // A malformed vector is dropped whole: [[0, 1, 2], [3, 4]] gives one entry.
    if (toVec3(e, v)) out.push_back(v);
  }
  return out;
}

// A missing or non-object value gives a default Params, so lookups can be chained without a check
// at each step.
Params Params::child(std::string_view key) const {
  const Json* j = member(node_, key);
  return j && j->is_object() ? Params(j) : Params();
}

std::vector<Params> Params::children(std::string_view key) const {
  std::vector<Params> out;
  const Json* j = member(node_, key);
  if (!j || !j->is_array()) return out;
  // Iterates by reference because the address of each element inside the document is handed on; a
  // loop copy would be gone after its turn.
  for (const Json& e : *j)
    if (e.is_object()) out.emplace_back(&e);
  return out;
}

std::string Params::dump() const {
  const auto* n = static_cast<const Json*>(node_);
  if (!n) return "{}";
  // Invalid UTF-8 cannot come from the parser, but replacing keeps dump from ever throwing.
  return n->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace volley::engine
