// The loader of ".json" content files: templates, data assets and scenes, told apart by shape.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataAsset.h"
#include "engine/data/JsonPath.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

// A list is a scene, an object with "type" a data asset, any other object a template.
AssetLoadResult LoadJsonAsset(const std::string& path, const std::string& fullPath) {
  nlohmann::json j;
  if (std::string error = ReadContentJson(path, fullPath, j); !error.empty())
    return {nullptr, error};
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
