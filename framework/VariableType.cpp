/*
 * Lets callers such as VariableBinder refuse plain kinds with one test.
 */
#include "framework/VariableType.h"

namespace game {

bool IsObjectKind(VariableType type) {
  return type == VariableType::Object || type == VariableType::GameObject ||
         type == VariableType::Component;
}

}  // namespace game
