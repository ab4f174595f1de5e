// The list through which a behaviour names the fields that its named variable bindings fill.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class VariableArray;

/// How a field is declared in its class. The bases fill only some: a script host's bindings
/// skip private fields, a scene behaviour's skip private and protected ones.
enum class FieldAccess { Public, Protected, Private };

/// Handed to a behaviour's `void Bind(VariableBinder&)`, which lists its object fields with their
/// declared names next to the fields themselves:
///   void Bind(VariableBinder& b) override { b("m_Close", m_Close); b("m_Icon", m_Icon); }
/// Each listed field that the binder fills takes the object of the first variable with its name.
/// A missing variable leaves the field as it is; a variable that holds a plain value, or an
/// object of another type, is logged as an error and leaves it too. An unset object variable
/// clears the field. Made for one filling; not kept.
class VariableBinder {
 public:
  /// Fills fields declared at least as open as `mostHidden` (Protected: public and protected).
  VariableBinder(const VariableArray& variables, FieldAccess mostHidden, std::string ownerName);

  template <class T>
  void operator()(const char* name, engine::Ref<T>& field,
                  FieldAccess access = FieldAccess::Public) {
    static_assert(std::is_base_of_v<engine::Object, T>, "bindings fill engine object fields");
    engine::Object* object = nullptr;
    if (!Lookup(name, access, object)) return;
    T* typed = object ? dynamic_cast<T*>(object) : nullptr;
    if (object && !typed) {
      ReportWrongType(name);
      return;
    }
    field = typed;
    ++m_filled;
  }

  /// How many fields this binder filled.
  int filled() const { return m_filled; }

 private:
  // The object for a field that this binder fills; false when it leaves the field alone.
  bool Lookup(const char* name, FieldAccess access, engine::Object*& object) const;
  void ReportWrongType(const char* name) const;

  const VariableArray& m_variables;
  FieldAccess m_mostHidden;
  std::string m_ownerName;
  int m_filled = 0;
};

}  // namespace game
