/*
 * Looks up, appends and serialises named variables in a list that may be missing and that copies
 * of the array share. Reads go through Variables(), which turns a missing list into an empty one,
 * while Set and a reading Describe create the list on demand.
 */
#include "framework/VariableArray.h"

#include <stdexcept>

#include "engine/core/Fields.h"

namespace game {

const std::vector<Variable>& VariableArray::Variables() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<Variable> kNone;
  return variables ? *variables : kNone;
}

Variable& VariableArray::operator[](size_t index) {
  if (!variables || index >= variables->size())
    throw std::out_of_range("variable index " + std::to_string(index) + " is past the end");
  return (*variables)[index];
}

const Variable& VariableArray::operator[](size_t index) const {
  // Casting away const is only for sharing the bounds check; the other overload changes nothing
  // itself.
  return const_cast<VariableArray&>(*this)[index];
}

const Variable* VariableArray::Find(const std::string& name) const {
  for (const Variable& v : Variables())
    if (v.name == name) return &v;
  return nullptr;
}

std::any VariableArray::Get(const std::string& name) const {
  const Variable* v = Find(name);
  return v ? v->GetValue() : std::any();
}

void VariableArray::Set(const std::string& name, engine::Object* obj, VariableType variableType) {
  // The entry is completed before the list is touched, so a throw from SetValue neither adds an
  // entry nor creates a list.
  Variable entry;
  entry.name = name;
  entry.SetValue(obj, variableType);
  if (!variables) variables = std::make_shared<std::vector<Variable>>();
  variables->push_back(std::move(entry));
}

void VariableArray::Clear() {
  // Empties the shared list, so every copy of this array sees it empty.
  if (variables) variables->clear();
}

void VariableArray::Describe(engine::FieldVisitor& v) {
  // Reached only when the template has the record, so reading it makes the list.
  if (v.IsReading() && !variables) variables = std::make_shared<std::vector<Variable>>();
  // Gives the visitor an empty list to visit when none exists and it is not reading.
  std::vector<Variable> none;
  engine::Field(v, "variables", variables ? *variables : none);
}

}  // namespace game
