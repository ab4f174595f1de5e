// Readable names of C++ types for content error messages.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The registered name of a component or data asset type, "GameObject", or the demangled C++
/// name without its namespace for anything else.
std::string TypeLabel(const std::type_info& type);

}  // namespace engine
