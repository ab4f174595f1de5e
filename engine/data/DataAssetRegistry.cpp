/*
 * Keeps one process-wide table of data asset types, reachable by registered name when a file is
 * loaded and by C++ type when an object is asked for its type name. Registrations fill it during
 * static initialisation and lookups return pointers into it, or null when nothing matches.
 */
#include "engine/data/DataAssetRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {
// byType owns the entries and byName only points at them. Nothing here erases an entry, so
// pointers handed out stay valid.
struct Registry {
  std::unordered_map<std::string, DataAssetType*> byName;
  std::unordered_map<std::type_index, std::unique_ptr<DataAssetType>> byType;
};
Registry& R() {
  // Built on first use, so registrations from other source files work in whatever order their
  // statics are initialised.
  static Registry r;
  return r;
}
}  // namespace

const DataAssetType& DataAssetRegistry::Add(const std::string& name, const std::type_info& type,
                                            std::function<std::shared_ptr<DataAsset>()> make) {
  Registry& r = R();
  auto it = r.byName.find(name);
  if (it != r.byName.end() && it->second->type != std::type_index(type))
    throw std::logic_error("data asset type name registered twice: " + name);
  // Registering a type again reuses its entry, so earlier pointers see the new values.
  auto& slot = r.byType[std::type_index(type)];
  if (!slot) slot = std::make_unique<DataAssetType>();
  slot->name = name;
  slot->type = type;
  slot->make = std::move(make);
  r.byName[name] = slot.get();
  return *slot;
}

const DataAssetType* DataAssetRegistry::Find(const std::string& name) {
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

const DataAssetType* DataAssetRegistry::Of(const std::type_info& type) {
  auto it = R().byType.find(std::type_index(type));
  return it == R().byType.end() ? nullptr : it->second.get();
}

std::vector<std::string> DataAssetRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, type] : R().byName) out.push_back(name);
  // Hash map order is unspecified; sorting keeps messages stable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
