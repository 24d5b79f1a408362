// Templates: the process-wide registries of object templates and component types.
#include "platform/engine/Templates.h"

#include <map>

namespace volley::engine {

namespace {
// Maps names to factory functions, in one map for object templates and one for component types,
// both held by a single registry. Registering fills the maps and scene building looks names up in
// them. A found pointer aims into the map: registering the name again changes the function behind
// it, and Clear ends it.
struct Registry {
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::map<std::string, ComponentFactory, std::less<>> components;
};
// Made on first call, so code that registers during static initialisation finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void Templates::Register(std::string name, TemplateBuilder build) {
  registry().templates.insert_or_assign(std::move(name), std::move(build));
}

bool Templates::Has(std::string_view name) { return Find(name) != nullptr; }

const TemplateBuilder* Templates::Find(std::string_view name) {
  auto& t = registry().templates;
  auto it = t.find(name);
  // An empty std::function counts as not found, since calling it would throw.
  return it == t.end() || !it->second ? nullptr : &it->second;
}

void Templates::RegisterComponent(std::string typeName, ComponentFactory factory) {
  registry().components.insert_or_assign(std::move(typeName), std::move(factory));
}

const ComponentFactory* Templates::FindComponent(std::string_view typeName) {
  auto& c = registry().components;
  auto it = c.find(typeName);
  return it == c.end() || !it->second ? nullptr : &it->second;
}

void Templates::Clear() {
  registry().templates.clear();
  registry().components.clear();
}

}  // namespace volley::engine
