/*
 * Reads a content file whole, as raw bytes or as parsed JSON, and turns a failed open or a syntax
 * error into a result the caller can report, so neither escapes as an exception.
 */
#include "engine/data/ContentFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/JsonPath.h"

namespace engine {

bool ReadContentText(const std::string& fullPath, std::string& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  // An empty file gives an empty string and still counts as read; only a failed open returns
  // false, leaving `out` untouched.
  out = s.str();
  return true;
}

std::string ReadContentJson(const std::string& path, const std::string& fullPath,
                            nlohmann::json& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return JsonPath::Message(path, "", "can't be read");
  try {
    // A syntax error throws before the assignment, so `out` then keeps its earlier value.
    out = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
    if (auto close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return JsonPath::Message(path, "", "invalid JSON: " + what);
  }
  return {};
}

}  // namespace engine
