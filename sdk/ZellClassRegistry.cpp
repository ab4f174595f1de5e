/*
 * Keeps one table from names to factories and runs the matching factory for each Create call.
 */
#include "sdk/ZellClassRegistry.h"

#include <map>
#include <utility>

namespace game {

namespace {
// A function-local static exists from the first registration on, whatever order the static
// initialisers of other source files run in.
std::map<std::string, ZellClassRegistry::Factory>& Table() {
  static std::map<std::string, ZellClassRegistry::Factory> table;
  return table;
}
}  // namespace

bool ZellClassRegistry::Register(const std::string& name, Factory factory) {
  // Registering a name again replaces its factory.
  Table()[name] = std::move(factory);
  return true;
}

std::unique_ptr<ZellObject> ZellClassRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

}  // namespace game
