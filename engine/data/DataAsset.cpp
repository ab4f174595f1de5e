/*
 * Turns the parsed JSON of a data asset file into a filled object of its registered type. FromJson
 * finds the type in DataAssetRegistry, makes an empty instance, publishes it to the asset
 * database, lets it describe its fields to a JsonFieldReader and then runs CheckLoaded. Problems
 * gather in one list, and the asset is returned only if this call added none to it.
 */
#include "engine/data/DataAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonPath.h"

namespace engine {

// With no fields described, any key under "fields" is reported as unknown.
void DataAsset::Describe(FieldVisitor&) {}

void DataAsset::CheckLoaded(const std::string&, std::vector<std::string>&) {}

std::string DataAsset::TypeName() const {
  const DataAssetType* t = DataAssetRegistry::Of(typeid(*this));
  return t ? t->name : std::string(typeid(*this).name());
}

std::string DataAsset::name() const {
  const std::string& p = path();
  size_t slash = p.rfind('/');
  std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
  size_t dot = file.rfind('.');
  // Only the last extension goes: "zones/a.b.json" gives "a.b". A dot at the very front counts as
  // part of the name, so ".json" stays whole.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::shared_ptr<DataAsset> DataAsset::FromJson(const std::string& path, const nlohmann::json& file,
                                               std::vector<std::string>& errors) {
  // The list may already hold messages, so failure is judged by its growth: with 2 on entry, a
  // third fails this load.
  size_t before = errors.size();
  if (!file.is_object()) {
    errors.push_back(
        JsonPath::Message(path, "", "expected a data asset {\"type\": ..., \"fields\": {...}}"));
    return nullptr;
  }
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "type" && it.key() != "fields")
      errors.push_back(JsonPath::Message(path, JsonPath::Key("", it.key()),
                                         "unknown key (a data asset has type and fields)"));
  const auto type = file.find("type");
  if (type == file.end() || !type->is_string()) {
    errors.push_back(JsonPath::Message(path, "/type", "expected a data asset type name"));
    return nullptr;
  }
  const DataAssetType* info = DataAssetRegistry::Find(type->get<std::string>());
  if (!info) {
    std::string names;
    for (auto& n : DataAssetRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
    errors.push_back(JsonPath::Message(path, "/type",
                                       "unknown data asset type '" + type->get<std::string>() +
                                           "' (expected one of " + names + ")"));
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset = info->make();
  // Must come before Describe, which loads references at once: a loop back to this path then finds
  // this instance, its fields still unread, instead of loading the file again.
  AssetDatabase::PublishLoading(path, asset);
  if (auto fields = file.find("fields"); fields != file.end()) {
    JsonReadOptions o;
    o.file = path;
    o.pointer = "/fields";
    o.assets = AssetRefs::Load;
    o.skipFlags = kNoTemplate;
    o.skippedReason = "runtime state: not set from content";
    o.tolerateMissingMedia = true;
    JsonFieldReader reader(*fields, o);
    asset->Describe(reader);
    reader.Finish();
    for (auto& e : reader.errors()) errors.push_back(e);
    asset->missingMedia_ = reader.mediaFailures();
  }
  // Cross-field rules run only on fields that were all read without error, so CheckLoaded need not
  // allow for half-read values.
  if (errors.size() == before) asset->CheckLoaded(path, errors);
  if (errors.size() != before) {
    for (auto& e : asset->missingMedia_) errors.push_back(e);
    return nullptr;
  }
  // A missing picture costs the asset its picture only; the game goes on without it.
  for (auto& e : asset->missingMedia_) Log::Error(e);
  return asset;
}

}  // namespace engine
