// Reading a content file's bytes or JSON, with the error text every loader reports the same way.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

/// Reads a whole file; false when it can't be read.
bool ReadContentText(const std::string& fullPath, std::string& out);

/// Parses the JSON file behind content path `path`. Returns an empty string on success, else the
/// loader's error: "path: can't be read" or "path: invalid JSON: parse error at line 3, ...".
std::string ReadContentJson(const std::string& path, const std::string& fullPath,
                            nlohmann::json& out);

}  // namespace engine
