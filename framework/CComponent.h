// The script host of windows and publisher behaviours, with named bindings set in templates.
#pragma once

#include "engine/uikit/ScriptHost.h"
#include "framework/VariableArray.h"

namespace game {

class CBehaviour;

/// A ScriptHost that carries the named references and values of its template ("variableArray",
/// see content/Prefabs/UI/README.md). The CBehaviour it carries has its fields filled from them
/// at creation.
class CComponent : public engine::ScriptHost {
 public:
  VariableArray variableArray;

  void Describe(engine::FieldVisitor& v) override;

  /// Has the main service core inject the services of `injectedObj`, then, when `comp` has
  /// bindings, fills the fields it lists in Bind that are not private from the bindings of the
  /// same name.
  static void InjectBindings(CComponent& comp, CBehaviour& injectedObj);
};

}  // namespace game
