// One named variable binding: a name, a kind, and an engine object or a stored value text.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/VariableType.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// An entry of a VariableArray, set in templates. The object kinds (Object, GameObject,
/// Component) keep `objectValue`; the plain kinds keep their value in `dataValue` as DataConverter
/// text. Values come out boxed in std::any with these types: engine::Object* for the object kinds
/// (null when unset or destroyed), bool, int32_t, float, std::string, engine::Color, engine::Vec2,
/// engine::Vec3 and Vector4.
///
/// Misuse throws std::invalid_argument: a kind outside VariableType ("not supported"), or a value
/// that does not fit the kind ("wrong type").
class Variable {
 public:
  std::string name;
  engine::Ref<engine::Object> objectValue;
  std::string dataValue;
  VariableType variableType = VariableType::Object;

  const std::string& Name() const { return name; }
  void SetName(std::string n) { name = std::move(n); }
  VariableType GetVariableType() const { return variableType; }
  /// The type of the value for the kind; for the object kinds, the stored object's own type
  /// when one is set.
  std::type_index ValueType() const;

  /// Sets the kind, then the value as SetValue(std::any) does.
  void SetValue(engine::Object* value, VariableType kind);
  /// Stores the value for the current kind: an engine object (Object*, GameObject* or
  /// Component*) for the object kinds (GameObject and Component take only their own), else a
  /// value of the kind's type (a String also takes const char*).
  void SetValue(const std::any& value);
  std::any GetValue() const;
  /// The value as T: a value type of the kind, or a pointer to an engine object type. None when
  /// the value is not a T.
  template <class T>
  std::optional<T> GetValue() const;

  void Describe(engine::FieldVisitor& v);
};

template <class T>
std::optional<T> Variable::GetValue() const {
  std::any value = GetValue();
  if constexpr (std::is_pointer_v<T> &&
                std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    auto* object = std::any_cast<engine::Object*>(&value);
    if (!object) return std::nullopt;
    if (!*object) return T{nullptr};
    T typed = dynamic_cast<T>(*object);
    if (!typed) return std::nullopt;
    return typed;
  } else {
    auto* typed = std::any_cast<T>(&value);
    if (!typed) return std::nullopt;
    return *typed;
  }
}

}  // namespace game
