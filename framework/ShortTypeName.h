// The class name of a C++ type without its namespaces: how windows are known by name.
#pragma once

#include <string>
#include <typeinfo>

namespace game {

/// "UIShop" for game::UIShop (and for a class in an unnamed namespace); template arguments are
/// kept ("Pool<int>").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace game
