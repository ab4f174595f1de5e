// Readable C++ type names for the service core's log lines ("game::IUI", not a mangled name).
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The demangled name of a type, with its namespaces; the raw name when demangling fails.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
