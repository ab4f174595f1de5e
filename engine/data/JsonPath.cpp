/*
 * Extends JSON pointers by one key or index and joins label, pointer and text into an error
 * message.
 */
#include "engine/data/JsonPath.h"

namespace engine {

std::string JsonPath::Key(const std::string& pointer, std::string_view key) {
  std::string out = pointer;
  out += '/';
  for (char c : key) {
    // A raw "/" would start a new step and "~" starts an escape, so the key "a/b~c" becomes
    // "a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonPath::Index(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

std::string JsonPath::Message(const std::string& file, const std::string& pointer,
                              const std::string& message) {
  std::string out = file.empty() ? std::string("(no file)") : file;
  out += ": ";
  if (!pointer.empty()) out += pointer + ": ";
  return out + message;
}

}  // namespace engine
