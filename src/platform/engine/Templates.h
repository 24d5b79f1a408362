// Templates and component types: named factories that scenes and pools build objects from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Params.h"

namespace volley::engine {

// A template fills a fresh object (named after the template) with components and children.
using TemplateBuilder = std::function<void(GameObject&)>;
// A component type makes its component on `obj` from the settings a scene file gives it.
using ComponentFactory = std::function<Component&(GameObject& obj, const Params& settings)>;

class Templates {
 public:
  // A second registration under the same name replaces the first.
  static void Register(std::string name, TemplateBuilder build);
  static bool Has(std::string_view name);
  static const TemplateBuilder* Find(std::string_view name);

  static void RegisterComponent(std::string typeName, ComponentFactory factory);
  // A component type a scene names without settings: the factory only adds a T.
  template <class T>
  static void RegisterPlainComponent(std::string typeName) {
    RegisterComponent(std::move(typeName),
                      [](GameObject& obj, const Params&) -> Component& { return obj.template addComponent<T>(); });
  }
  static const ComponentFactory* FindComponent(std::string_view typeName);

  // Forgets everything (tests).
  static void Clear();
};

}  // namespace volley::engine
