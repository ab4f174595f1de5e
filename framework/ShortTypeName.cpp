/*
 * Cuts a demangled type name down to what follows its last "::" outside template arguments.
 */
#include "framework/ShortTypeName.h"

#include "engine/service/TypeName.h"

namespace game {

std::string ShortTypeName(const std::type_info& type) {
  std::string full = engine::DemangledName(type);
  // The last "::" outside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // In "a::P<b::C>" depth is 1 at the second "::", so start stays 3.
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace game
