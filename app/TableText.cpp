/*
 * Every overload ends in the string one, which appends the name, a colon, the value and a comma to
 * text_. Close adds the brace and moves the text out, so it has to come last.
 */
#include "app/TableText.h"

#include <charconv>
#include <utility>

namespace game {

void TableText::Field(const char* name, const std::string& value) {
  text_ += name;
  text_ += ':';
  text_ += value;
  text_ += ',';
}

void TableText::Field(const char* name, int32_t value) { Field(name, std::to_string(value)); }

void TableText::Field(const char* name, int64_t value) { Field(name, std::to_string(value)); }

void TableText::Field(const char* name, float value) {
  // The shortest text that reads back as the same float ("1.5", not "1.500000").
  char digits[32];
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Field(name, std::string(digits, end));
}

void TableText::Field(const char* name, bool value) {
  Field(name, std::string(value ? "True" : "False"));
}

std::string TableText::Close() {
  text_ += '}';
  return std::move(text_);
}

}  // namespace game
