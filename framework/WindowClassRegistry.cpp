/*
 * Keeps one process-wide map from class name to factory. Registration fills it, and creation looks
 * it up after cutting a template path down to its class name.
 */
#include "framework/WindowClassRegistry.h"

#include <unordered_map>

#include "framework/CUIBehaviour.h"

namespace game {

namespace {
// Function-local, so registrations from other files' static initialisers find it built.
std::unordered_map<std::string, WindowClassRegistry::Factory>& Classes() {
  static std::unordered_map<std::string, WindowClassRegistry::Factory> classes;
  return classes;
}
}  // namespace

void WindowClassRegistry::Register(const std::string& className, Factory make) {
  Classes()[className] = std::move(make);
}

std::unique_ptr<CUIBehaviour> WindowClassRegistry::Create(const std::string& templateName) {
  auto it = Classes().find(ClassOf(templateName));
  // The lookup uses find, because operator[] would add an empty factory for an unknown name.
  return it == Classes().end() ? nullptr : it->second();
}

std::string WindowClassRegistry::ClassOf(const std::string& templateName) {
  static const std::string kEnding = ".prefab";
  const size_t slash = templateName.rfind('/');
  std::string name = slash == std::string::npos ? templateName : templateName.substr(slash + 1);
  // The size test must come first: the subtraction is unsigned and would wrap for a name shorter
  // than the ending. "UIPopup.prefab" has 14 characters, so the compare starts at 7 and the name
  // is cut to 7.
  if (name.size() >= kEnding.size() &&
      name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) == 0)
    name.resize(name.size() - kEnding.size());
  return name;
}

}  // namespace game
