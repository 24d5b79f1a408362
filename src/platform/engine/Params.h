// Params: a read-only view of the settings a scene file gives an object or a component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace volley::engine {

// Wraps one JSON object of a scene file without exposing the JSON library. Every getter returns
// the fallback when the member is missing or of another type. A view into the scene file being
// read: valid while the factory that receives it runs, so copy out what you need.
class Params {
 public:
  Params() = default;
  explicit Params(const void* jsonNode) : node_(jsonNode) {}

  bool has(std::string_view key) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  glm::vec3 getVec3(std::string_view key, glm::vec3 fallback = glm::vec3(0.0f)) const;
  std::vector<float> getFloats(std::string_view key) const;
  std::vector<std::string> getStrings(std::string_view key) const;
  std::vector<glm::vec3> getVec3s(std::string_view key) const;
  Params child(std::string_view key) const;                  // a member object (empty Params when absent)
  std::vector<Params> children(std::string_view key) const;  // a member array of objects
  // The compact JSON text of this node ("{}" when empty), for components that parse it themselves.
  std::string dump() const;

 private:
  const void* node_ = nullptr;  // const nlohmann::ordered_json*
};

}  // namespace volley::engine
