// A listener bound in content: call a named method of a component on a target object.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Object;

/// One call stored with a template ("on click, call Close on the UIStore component of object X
/// with argument 3"). The method is found through TypeRegistry::Call on the first component of
/// the target whose registered type name is `component`. A missing target, component or method
/// is logged and skipped; it never stops the other listeners. The component name "GameObject"
/// stands for the target object itself, whose one bound method is "SetActive" with an Int argument
/// (0 hides it, anything else shows it), as a panel's open button needs.
struct PersistentCall {
  PD_NESTED_ENUM(ArgType, int, None = 0, Int = 1, Float = 2, String = 3, Object = 4);

  Ref<GameObject> target;
  std::string component;
  std::string method;
  ArgType argType = ArgType::None;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  Ref<Object> objectArgument;

  /// Returns true when the method was found and called.
  bool Invoke() const;
  void Describe(FieldVisitor& v);
};

}  // namespace engine
