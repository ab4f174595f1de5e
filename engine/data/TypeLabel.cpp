/*
 * Picks a type's name for messages, trying the registries first and the demangled C++ name last.
 */
#include "engine/data/TypeLabel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataAssetRegistry.h"

namespace engine {

std::string TypeLabel(const std::type_info& type) {
  if (type == typeid(GameObject)) return "GameObject";
  if (const ComponentType* c = TypeRegistry::Of(type); c && !c->name.empty()) return c->name;
  if (const DataAssetType* d = DataAssetRegistry::Of(type)) return d->name;
  int status = 0;
  // __cxa_demangle allocates with malloc, so the buffer must go to free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "engine::Template" reads better as "Template" in a designer's message.
  auto colon = name.rfind("::");
  // Template types keep their full name, as the last "::" could lie inside an argument.
  if (colon != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
