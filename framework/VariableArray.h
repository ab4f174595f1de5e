// The named variable bindings a component carries as template data.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Variable.h"

namespace game {

/// A list of Variables in template order, which the behaviour bases inject into fields by name.
/// The list may be missing (a component whose template gives no "variableArray"): IsSet() is
/// false then and every Get finds nothing. Copies share the same list, as do the conversions
/// from and to a plain list.
class VariableArray {
 public:
  VariableArray() = default;
  /// Shares `list`; a null list is a missing one.
  explicit VariableArray(std::shared_ptr<std::vector<Variable>> list)
      : variables(std::move(list)) {}

  bool IsSet() const { return variables != nullptr; }
  /// The shared list itself (null when missing).
  const std::shared_ptr<std::vector<Variable>>& List() const { return variables; }
  /// Read-only view; empty when missing.
  const std::vector<Variable>& Variables() const;
  size_t size() const { return Variables().size(); }
  /// By position; throws std::out_of_range past the end.
  Variable& operator[](size_t index);
  const Variable& operator[](size_t index) const;

  /// The first entry whose name equals `name` exactly; null when there is none.
  const Variable* Find(const std::string& name) const;
  /// The first such entry's value (see Variable); an empty std::any when there is none.
  std::any Get(const std::string& name) const;
  /// As Get, as a T; none when there is no entry or its value is not a T.
  template <class T>
  std::optional<T> Get(const std::string& name) const {
    const Variable* v = Find(name);
    return v ? v->GetValue<T>() : std::nullopt;
  }
  /// Appends an entry, even when one of that name exists (Get still finds the earlier one).
  /// Makes the list when it is missing. Throws as Variable::SetValue does.
  void Set(const std::string& name, engine::Object* obj, VariableType variableType);
  /// Empties the list (it stays set).
  void Clear();

  void Describe(engine::FieldVisitor& v);

  std::shared_ptr<std::vector<Variable>> variables;
};

}  // namespace game
