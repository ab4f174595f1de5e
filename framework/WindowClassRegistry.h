// The window classes that the window manager can attach to a window opened by its name alone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ShortTypeName.h"

namespace game {

class CUIBehaviour;

/// Lets code that may not include a window's class (the core game opens publisher windows from
/// below the windows library) open the window by name and still get its behaviour: each window
/// class registers itself once at start-up (PD_REGISTER_WINDOW beside its definition), and the
/// window manager, asked to open a template without a behaviour, makes one for the template's
/// class. A template's class is its file name without folders and the ".prefab" ending
/// ("Prefabs/UI/UIPopup.prefab" and "UIPopup" are both UIPopup). Filled before main, read on the
/// main thread only.
class WindowClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<CUIBehaviour>()>;

  /// A later registration of the same class name replaces the earlier one.
  static void Register(const std::string& className, Factory make);
  /// A new behaviour of the class the template name stands for; null when no class of that
  /// name is registered.
  static std::unique_ptr<CUIBehaviour> Create(const std::string& templateName);
  /// "UIPopup" for "Prefabs/UI/UIPopup.prefab", "UIPopup.prefab" and "UIPopup".
  static std::string ClassOf(const std::string& templateName);
};

}  // namespace game

/// Registers a window class (a CUIBehaviour with a default constructor) under its class name.
#define PD_REGISTER_WINDOW(Type)                                                    \
  [[maybe_unused]] static const bool kPdWindowRegistered_##Type = [] {              \
    ::game::WindowClassRegistry::Register(::game::ShortTypeName<Type>(),            \
                                          [] { return std::make_unique<Type>(); }); \
    return true;                                                                    \
  }()
