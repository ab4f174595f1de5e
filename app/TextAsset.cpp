/*
 * Registers the loader for ".bytes" files while the program's static objects are initialised,
 * through the lambda that sets kRegistered. The loader returns either an asset or an error text
 * that starts with the path.
 */
#include "app/TextAsset.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"

namespace game {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  engine::AssetDatabase::RegisterLoader(
      TextAsset::kExtension, [](const std::string& path, const std::string& fullPath) {
        std::ifstream in(fullPath, std::ios::binary);
        if (!in) return engine::AssetLoadResult{nullptr, path + ": cannot read the file"};
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        // A read that breaks off midway must not pass for a shorter file, so the stream is checked
        // again.
        if (in.bad()) return engine::AssetLoadResult{nullptr, path + ": cannot read the file"};
        return engine::AssetLoadResult{std::make_shared<TextAsset>(std::move(bytes)), ""};
      });
  return true;
}();

}  // namespace

}  // namespace game
