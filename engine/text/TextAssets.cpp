// Teaches the asset database the text formats: font assets and inline sprite sets.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/AssetDatabase.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextSpriteAsset.h"

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

// Initialising this constant runs the lambda during static initialisation, and registering both
// loaders is its side effect; the value itself is never read here, hence maybe_unused. An
// unreadable file gives a null asset and a message that starts with the asset path.
[[maybe_unused]] const bool kRegistered = [] {
  AssetDatabase::RegisterLoader(
      FontLibrary::kExtension, [](const std::string& path, const std::string& fullPath) {
        std::string text, error;
        if (!ReadContentText(fullPath, text))
          return AssetLoadResult{nullptr, path + ": cannot read the file"};
        // The parser gets the folder on disk as well as the asset path, since the text alone tells
        // neither.
        std::string folder = std::filesystem::path(fullPath).parent_path().string();
        auto font = FontLibrary::Parse(text, path, folder, error);
        return AssetLoadResult{font, error};
      });
  AssetDatabase::RegisterLoader(
      TextSpriteAsset::kExtension, [](const std::string& path, const std::string& fullPath) {
        std::string text, error;
        if (!ReadContentText(fullPath, text))
          return AssetLoadResult{nullptr, path + ": cannot read the file"};
        auto set = TextSpriteAsset::Parse(
            text, path,
            [](const std::string& assetPath, std::string* loadError) {
              AssetLoadResult r = AssetDatabase::TryLoad(assetPath);
              // The caller's string is written only when loading gave no asset, and a caller that
              // passes null still gets the null asset back.
              if (!r.asset && loadError) *loadError = r.error;
              return r.asset;
            },
            error);
        return AssetLoadResult{set, error};
      });
  return true;
}();

}  // namespace
}  // namespace engine
