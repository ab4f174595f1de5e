// Teaches the asset database the render formats: PNG textures, sprite atlases and materials.
#include <fstream>
#include <sstream>

#include "engine/data/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureFile.h"

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

// The lambda runs when this constant is initialised; the value itself carries nothing. Every
// loader below returns either an asset with an empty error, or null with a message.
[[maybe_unused]] const bool kRegistered = [] {
  AssetDatabase::RegisterLoader(".png", [](const std::string& path, const std::string& fullPath) {
    std::string error;
    auto tex = TextureFile::Load(fullPath, &error);
    if (!tex) return AssetLoadResult{nullptr, path + ": " + error};
    return AssetLoadResult{tex, {}};
  });
  AssetDatabase::RegisterLoader(".atlas", [](const std::string& path, const std::string& fullPath) {
    std::string text;
    if (!ReadContentText(fullPath, text))
      return AssetLoadResult{nullptr, path + ": cannot read the file"};
    std::vector<std::string> errors;
    auto atlas = SpriteAtlas::Parse(
        text, path,
        [](const std::string& texturePath, std::string* error) -> std::shared_ptr<Texture> {
          // The texture comes through the asset database, so TryLoad is entered again while this
          // loader is still running.
          AssetLoadResult r = AssetDatabase::TryLoad(texturePath);
          auto tex = std::dynamic_pointer_cast<Texture>(r.asset);
          // Tells two failures apart: an asset that loaded but is of another type gets its own
          // message, while a failed load passes on the database's error.
          if (!tex && error) *error = r.asset ? texturePath + " is not a texture" : r.error;
          return tex;
        },
        errors);
    if (!atlas) {
      std::string joined;
      // One message per line with no trailing newline: errors "a" and "b" become "a\nb".
      for (const auto& e : errors) joined += (joined.empty() ? "" : "\n") + e;
      return AssetLoadResult{nullptr, joined};
    }
    return AssetLoadResult{atlas, {}};
  });
  AssetDatabase::RegisterLoader(".mat", [](const std::string& path, const std::string& fullPath) {
    std::string text;
    if (!ReadContentText(fullPath, text))
      return AssetLoadResult{nullptr, path + ": cannot read the file"};
    std::string error;
    auto m = Material::Parse(text, path, &error);
    // Parse was given `path`, so its message goes out as it stands, without the prefix that the
    // .png loader adds.
    if (!m) return AssetLoadResult{nullptr, error};
    return AssetLoadResult{m, {}};
  });
  return true;
}();
}  // namespace
}  // namespace engine
