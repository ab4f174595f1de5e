// The loader of ".json" content files: templates, data assets and scenes, told apart by shape.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataAsset.h"
#include "engine/data/JsonPath.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"

namespace engine {
namespace {

// A list is a scene, an object with "type" a data asset, any other object a template.
AssetLoadResult LoadJsonAsset(const std::string& path, const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return {nullptr, JsonPath::Message(path, "", "can't be read")};
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
    if (auto close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return {nullptr, JsonPath::Message(path, "", "invalid JSON: " + what)};
  }
  std::vector<std::string> errors;
  std::shared_ptr<Asset> asset;
  if (j.is_array())
    asset = SceneFile::Create(path, std::move(j), errors);
  else if (j.is_object() && j.contains("type"))
    asset = DataAsset::FromJson(path, j, errors);
  else if (j.is_object())
    asset = Template::Create(path, std::move(j), errors);
  else
    errors.push_back(JsonPath::Message(
        path, "", "expected a template or data asset (an object) or a scene (a list)"));
  std::string text;
  for (auto& e : errors) text += (text.empty() ? "" : "\n") + e;
  if (!errors.empty()) return {nullptr, text};
  return {asset, {}};
}

[[maybe_unused]] const bool kJsonLoaderRegistered = [] {
  AssetDatabase::RegisterLoader(".json", LoadJsonAsset);
  return true;
}();

}  // namespace
}  // namespace engine
