/*
 * Searches the member table front to back, so where two names share a value, NameOf answers with
 * the earlier one.
 */
#include "engine/core/Fields.h"

namespace engine {

const std::string* EnumInfo::NameOf(int value) const {
  for (auto& m : members)
    if (m.second == value) return &m.first;
  return nullptr;
}

bool EnumInfo::ValueOf(const std::string& name, int& value) const {
  for (auto& m : members)
    if (m.first == name) {
      value = m.second;
      return true;
    }
  return false;
}

}  // namespace engine
