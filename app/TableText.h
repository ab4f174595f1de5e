// Writes a configuration row as text for logs and the developer window.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Enum.h"

namespace game {

/// Builds "{ Name:value,Name:value,}" one field at a time, in the row's field order; made and
/// dropped inside a row's ToString. Enumerations are written by member name, or by number when the
/// file held a value that has no member.
class TableText {
 public:
  void Field(const char* name, int32_t value);
  void Field(const char* name, int64_t value);
  void Field(const char* name, float value);
  void Field(const char* name, bool value);
  void Field(const char* name, const std::string& value);
  template <typename E>
  requires std::is_enum_v<E>
  void Field(const char* name, E value) {
    const int number = static_cast<int>(value);
    const std::string* member = EnumInfoOf(static_cast<E*>(nullptr)).NameOf(number);
    Field(name, member ? *member : std::to_string(number));
  }
  /// The finished text; the builder is spent after this.
  std::string Close();

 private:
  std::string text_ = "{ ";
};

}  // namespace game
