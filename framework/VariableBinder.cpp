/*
 * Decides for each field a behaviour lists whether a binding fills it, and with which object. The
 * templated call operator asks Lookup first, then checks the object's class and calls
 * ReportWrongType on a mismatch. The variable array is held by reference and must outlive the
 * binder.
 */
#include "framework/VariableBinder.h"

#include "engine/core/Log.h"
#include "framework/VariableArray.h"

namespace game {

VariableBinder::VariableBinder(const VariableArray& variables, FieldAccess mostHidden,
                               std::string ownerName)
    : m_variables(variables), m_mostHidden(mostHidden), m_ownerName(std::move(ownerName)) {}

bool VariableBinder::Lookup(const char* name, FieldAccess access, engine::Object*& object) const {
  // Relies on the enumerators running from most open to most hidden: with Protected (1) as the
  // limit, a Private field (2) is skipped without a log entry.
  if (static_cast<int>(access) > static_cast<int>(m_mostHidden)) return false;
  const Variable* v = m_variables.Find(name);
  if (!v) return false;
  if (!IsObjectKind(v->variableType)) {
    engine::Log::Error(m_ownerName + ": the binding '" + name +
                       "' holds a plain value, not an object; the field is left as it is");
    return false;
  }
  // May be null, and the result is still true: that is how an unset variable clears its field.
  object = v->objectValue.Get();
  return true;
}

void VariableBinder::ReportWrongType(const char* name) const {
  engine::Log::Error(
      m_ownerName + ": the binding '" + name +
      "' holds an object of another type than its field; the field is left as it is");
}

}  // namespace game
