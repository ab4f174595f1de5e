/*
 * Keeps one record per component type, reachable by registered name or C++ type, and calls methods
 * by name on a component. Registration fills the tables; Call starts at the object's dynamic type
 * and falls back to its registered bases. Add and AddMethod may come in either order, as whichever
 * is first creates the record.
 */
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

#include "engine/core/Component.h"

namespace engine {
namespace {
// byType owns the records and byName only points at them; being held by unique_ptr, they keep
// their address when the maps grow.
struct Registry {
  std::unordered_map<std::string, ComponentType*> byName;
  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
  std::unordered_map<std::type_index, std::vector<std::type_index>> bases;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

ComponentType& TypeRegistry::Add(const std::string& name, const std::type_info& type) {
  Registry& r = R();
  auto it = r.byName.find(name);
  // Repeating a name for the same type is accepted; only a different type throws.
  if (it != r.byName.end() && it->second->type != std::type_index(type))
    throw std::logic_error("component type name registered twice: " + name);
  auto& slot = r.byType[std::type_index(type)];
  if (!slot) slot = std::make_unique<ComponentType>();
  slot->name = name;
  slot->type = type;
  r.byName[name] = slot.get();
  return *slot;
}

const ComponentType* TypeRegistry::Find(const std::string& name) {
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Of(const std::type_info& type) {
  auto it = R().byType.find(std::type_index(type));
  return it == R().byType.end() ? nullptr : it->second.get();
}

void TypeRegistry::AddMethod(const std::type_info& type, const std::string& name, MethodFn fn) {
  auto& slot = R().byType[std::type_index(type)];
  if (!slot) {
    slot = std::make_unique<ComponentType>();
    slot->type = type;
  }
  slot->methods[name] = std::move(fn);
}

// The order of registration matters: FindMethod tries bases in that order.
void TypeRegistry::Base(const std::type_info& derived, const std::type_info& base) {
  R().bases[std::type_index(derived)].push_back(std::type_index(base));
}

namespace {
// Depth first, with a type's own methods before those of its bases, so a derived entry hides a
// base one. The depth limit ends the recursion even if the registered bases form a loop.
const MethodFn* FindMethod(std::type_index type, const std::string& name, int depth = 0) {
  if (depth > 16) return nullptr;
  Registry& r = R();
  auto it = r.byType.find(type);
  if (it != r.byType.end()) {
    auto m = it->second->methods.find(name);
    if (m != it->second->methods.end()) return &m->second;
  }
  auto b = r.bases.find(type);
  if (b != r.bases.end())
    for (auto& base : b->second)
      if (const MethodFn* f = FindMethod(base, name, depth + 1)) return f;
  return nullptr;
}
}  // namespace

bool TypeRegistry::Call(Component& c, const std::string& method, const MethodArg& arg) {
  const MethodFn* f = FindMethod(std::type_index(typeid(c)), method);
  if (!f) return false;
  (*f)(c, arg);
  return true;
}

}  // namespace engine
