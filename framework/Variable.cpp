/*
 * Moves values between a std::any box and the variable's stored form, with variableType choosing
 * the branch in ValueType, SetValue and GetValue alike. Object kinds pass through ObjectIn and
 * rest in objectValue; plain kinds pass through Expect and DataConverter and rest as text in
 * dataValue. Writing one store leaves the other untouched, so the kind alone tells which one
 * counts. A new kind needs a case in all three switches, or it ends in NotSupported.
 */
#include "framework/Variable.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "framework/DataConverter.h"

namespace game {
namespace {

[[noreturn]] void NotSupported(VariableType kind) {
  throw std::invalid_argument("variable kind " + std::to_string(static_cast<int>(kind)) +
                              " is not supported");
}

[[noreturn]] void WrongType(const std::string& name, const char* expected) {
  throw std::invalid_argument("variable '" + name + "': wrong type, expected " + expected);
}

// The engine object in a boxed value; false when the box holds something else.
bool ObjectIn(const std::any& value, engine::Object*& out) {
  // An empty box and a boxed nullptr both count as a null object, so either one clears an object
  // variable.
  if (!value.has_value() || value.type() == typeid(std::nullptr_t)) {
    out = nullptr;
  } else if (auto* o = std::any_cast<engine::Object*>(&value)) {
    // any_cast matches the boxed type exactly and knows nothing of base classes, so each accepted
    // pointer type needs its own test. A pointer to some other component class must be boxed as
    // Object* or Component*, or it is refused.
    out = *o;
  } else if (auto* g = std::any_cast<engine::GameObject*>(&value)) {
    out = *g;
  } else if (auto* c = std::any_cast<engine::Component*>(&value)) {
    out = *c;
  } else {
    return false;
  }
  return true;
}

template <class T>
const T& Expect(const std::any& value, const std::string& name, const char* expected) {
  // The match is exact here too, with no numeric conversion: a boxed int for a Float variable
  // throws. The returned reference points into the box, so it must be used while the box lives.
  auto* typed = std::any_cast<T>(&value);
  if (!typed) WrongType(name, expected);
  return *typed;
}

}  // namespace

std::type_index Variable::ValueType() const {
  switch (variableType) {
    case VariableType::Object:
    case VariableType::GameObject:
    case VariableType::Component:
      // typeid on the dereferenced object gives its run-time class, so a Component variable
      // holding a derived component reports the derived type. The kind's general type is the
      // answer only when no object is there.
      if (engine::Object* o = objectValue.Get()) return typeid(*o);
      if (variableType == VariableType::GameObject) return typeid(engine::GameObject);
      if (variableType == VariableType::Component) return typeid(engine::Component);
      return typeid(engine::Object);
    case VariableType::Boolean:
      return typeid(bool);
    case VariableType::Integer:
      return typeid(int32_t);
    case VariableType::Float:
      return typeid(float);
    case VariableType::String:
      return typeid(std::string);
    case VariableType::Color:
      return typeid(engine::Color);
    case VariableType::Vector2:
      return typeid(engine::Vec2);
    case VariableType::Vector3:
      return typeid(engine::Vec3);
    case VariableType::Vector4:
      return typeid(Vector4);
  }
  // Reached only when variableType holds a number that is none of the enumerators, such as 11.
  NotSupported(variableType);
}

void Variable::SetValue(engine::Object* value, VariableType kind) {
  // The kind goes in first because the call below picks its branch and its type checks by
  // variableType. The box holds an Object* even when value is null, so a plain kind ends in
  // WrongType.
  variableType = kind;
  SetValue(std::any(value));
}

void Variable::SetValue(const std::any& value) {
  switch (variableType) {
    case VariableType::Object:
    case VariableType::GameObject:
    case VariableType::Component: {
      engine::Object* o = nullptr;
      if (!ObjectIn(value, o)) WrongType(name, "an engine object");
      // Null skips both class checks and so clears any object kind. The checks are dynamic because
      // ObjectIn has already reduced the pointer to Object*.
      if (o && variableType == VariableType::GameObject && !dynamic_cast<engine::GameObject*>(o))
        WrongType(name, "a game object");
      if (o && variableType == VariableType::Component && !dynamic_cast<engine::Component*>(o))
        WrongType(name, "a component");
      // Assigned after the checks, so a refused object leaves the earlier one in place.
      objectValue = o;
      return;
    }
    case VariableType::Boolean:
      dataValue = DataConverter::Encode(Expect<bool>(value, name, "bool"));
      return;
    case VariableType::Integer:
      dataValue = DataConverter::Encode(Expect<int32_t>(value, name, "a 32-bit integer"));
      return;
    case VariableType::Float:
      dataValue = DataConverter::Encode(Expect<float>(value, name, "float"));
      return;
    case VariableType::String:
      // A string literal is boxed as const char*, which Expect<std::string> would refuse, so that
      // form is tried first.
      if (auto* text = std::any_cast<const char*>(&value))
        dataValue = DataConverter::Encode(*text);
      else
        dataValue = DataConverter::Encode(Expect<std::string>(value, name, "a text"));
      return;
    case VariableType::Color:
      dataValue = DataConverter::Encode(Expect<engine::Color>(value, name, "a colour"));
      return;
    case VariableType::Vector2:
      dataValue = DataConverter::Encode(Expect<engine::Vec2>(value, name, "Vec2"));
      return;
    case VariableType::Vector3:
      dataValue = DataConverter::Encode(Expect<engine::Vec3>(value, name, "Vec3"));
      return;
    case VariableType::Vector4:
      dataValue = DataConverter::Encode(Expect<Vector4>(value, name, "Vector4"));
      return;
  }
  NotSupported(variableType);
}

std::any Variable::GetValue() const {
  switch (variableType) {
    case VariableType::Object:
    case VariableType::GameObject:
    case VariableType::Component:
      // All three kinds come out boxed as Object*, which is the one pointer type the templated
      // GetValue looks for before its dynamic_cast. An unset object therefore gives a box holding
      // null, not an empty box.
      return std::any(objectValue.Get());
    case VariableType::Boolean:
      return DataConverter::ToBoolean(dataValue);
    case VariableType::Integer:
      return DataConverter::ToInt32(dataValue);
    case VariableType::Float:
      return DataConverter::ToSingle(dataValue);
    case VariableType::String:
      return DataConverter::ToText(dataValue);
    case VariableType::Color:
      return DataConverter::ToColor(dataValue);
    case VariableType::Vector2:
      return DataConverter::ToVector2(dataValue);
    case VariableType::Vector3:
      return DataConverter::ToVector3(dataValue);
    case VariableType::Vector4:
      return DataConverter::ToVector4(dataValue);
  }
  NotSupported(variableType);
}

// The visitor receives the members themselves, so values it reads in do not pass the checks in
// SetValue.
void Variable::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "name", name);
  engine::Field(v, "objectValue", objectValue);
  engine::Field(v, "dataValue", dataValue);
  engine::Field(v, "variableType", variableType);
}

}  // namespace game
