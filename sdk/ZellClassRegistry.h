// The SDK's classes that may be created by name: a table compiled into the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

/// The base of every class the SDK can create by name.
class ZellObject {
 public:
  virtual ~ZellObject() = default;
};

/// Classes registered by name where they are defined (PD_ZELL_CLASS), so that a name reaches only
/// code linked into the program: nothing is ever loaded. Main thread.
class ZellClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ZellObject>()>;
  ZellClassRegistry() = delete;

  /// Adds a class under its full name ("ZellNameSpace." + class name); true, for static use.
  static bool Register(const std::string& name, Factory factory);
  /// A new object of the named class; null when no such class is registered.
  static std::unique_ptr<ZellObject> Create(const std::string& name);
};

}  // namespace game

/// Registers a class derived from ZellObject under "ZellNameSpace." + its name, in its .cpp.
#define PD_ZELL_CLASS(Class)                                                                     \
  [[maybe_unused]] static const bool kPdZellClass_##Class = ::game::ZellClassRegistry::Register( \
      "ZellNameSpace." #Class, [] { return std::make_unique<Class>(); })
