/*
 * Turns ".textsprites" JSON into an ordered sprite list and looks sprites up in it by name or
 * index. Parse checks the document's shape, loads what it names through the caller's AssetSource
 * and appends the sprites in the order that gives them their numbers. The first problem ends the
 * parse with null and a filled error, so a half-built list never reaches the caller.
 */
#include "engine/text/TextSpriteAsset.h"

#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<TextSpriteAsset> TextSpriteAsset::Parse(const std::string& json,
                                                        const std::string& path,
                                                        const AssetSource& assets,
                                                        std::string& error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    error = path + ": " + where + ": " + what;
    return nullptr;
  };
  // With exceptions turned off by the last argument, bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("/", "not valid JSON");
  // Exactly one key is accepted, so an object holding both forms is rejected too.
  if (!doc.is_object() || doc.size() != 1 || !(doc.contains("atlas") || doc.contains("sprites")))
    return fail("/", "expected an object with either \"atlas\" or \"sprites\"");
  auto out = std::make_shared<TextSpriteAsset>();
  std::string loadError;
  if (doc.contains("atlas")) {
    if (!doc["atlas"].is_string()) return fail("/atlas", "expected an atlas path");
    std::string atlasPath = doc["atlas"].get<std::string>();
    // The cast gives null for a failed load and for an asset of another type; an empty loadError
    // marks the second case.
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(assets(atlasPath, &loadError));
    if (!atlas)
      return fail("/atlas", loadError.empty() ? atlasPath + " is not a sprite atlas" : loadError);
    for (const std::string& name : atlas->SpriteNames()) out->Add(atlas->GetSprite(name));
    return out;
  }
  const nlohmann::json& list = doc["sprites"];
  if (!list.is_array()) return fail("/sprites", "expected a list of sprite paths");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = "/sprites/" + std::to_string(i);
    if (!list[i].is_string()) return fail(where, "expected a sprite path (\"file.atlas#name\")");
    std::string spritePath = list[i].get<std::string>();
    loadError.clear();
    auto sprite = std::dynamic_pointer_cast<Sprite>(assets(spritePath, &loadError));
    if (!sprite)
      return fail(where, loadError.empty() ? spritePath + " is not a sprite" : loadError);
    out->Add(sprite);
  }
  return out;
}

// With duplicate names the earliest wins, and later ones stay reachable through At. Null entries,
// which Add accepts, are skipped.
const Sprite* TextSpriteAsset::Find(const std::string& name) const {
  for (auto& s : sprites_)
    if (s && s->name == name) return s.get();
  return nullptr;
}

const Sprite* TextSpriteAsset::At(int index) const {
  if (index < 0 || size_t(index) >= sprites_.size()) return nullptr;
  return sprites_[size_t(index)].get();
}

}  // namespace engine
