// The component on a window's root that names the handler of the window's messages.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Every window the UI kit opens has one on its root: from the template, or added by the kit.
/// `mainHandler` is the component that receives the window's messages; the kit sets it to the
/// root's ScriptHost when the template leaves it empty.
class UIPage final : public Component {
 public:
  Ref<Component> mainHandler;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
