// Registers ".controller" files (JSON) with the asset database.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"

namespace engine {
namespace {

AssetLoadResult LoadController(const std::string& path, const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return {nullptr, JsonPath::Message(path, "", "can't be read")};
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    return {nullptr, JsonPath::Message(path, "", std::string("invalid JSON: ") + e.what())};
  }
  std::vector<std::string> errors;
  auto controller = AnimatorController::FromJson(path, j, errors);
  std::string text;
  for (auto& e : errors) text += (text.empty() ? "" : "\n") + e;
  if (!controller) return {nullptr, text};
  return {controller, {}};
}

[[maybe_unused]] const bool kRegistered = [] {
  AssetDatabase::RegisterLoader(".controller", LoadController);
  return true;
}();

}  // namespace
}  // namespace engine
