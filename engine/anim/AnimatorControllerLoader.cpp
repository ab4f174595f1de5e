// Registers ".controller" files (JSON) with the asset database.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

// A non-empty string from ReadContentJson means the file could not be read, and ends the load.
// Problems found by FromJson are joined one per line into a single error text.
AssetLoadResult LoadController(const std::string& path, const std::string& fullPath) {
  nlohmann::json j;
  if (std::string error = ReadContentJson(path, fullPath, j); !error.empty())
    return {nullptr, error};
  std::vector<std::string> errors;
  auto controller = AnimatorController::FromJson(path, j, errors);
  std::string text;
  for (auto& e : errors) text += (text.empty() ? "" : "\n") + e;
  if (!controller) return {nullptr, text};
  return {controller, {}};
}

// The registration is a side effect of initialising this constant; nothing reads its value.
[[maybe_unused]] const bool kRegistered = [] {
  AssetDatabase::RegisterLoader(".controller", LoadController);
  return true;
}();

}  // namespace
}  // namespace engine
