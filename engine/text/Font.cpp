/*
 * Opens font faces on demand and keeps them in a map, so a returned pointer stays valid as long as
 * the font.
 */
#include "engine/text/Font.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FontFace.h"

namespace engine {

Font::Font(std::string name, std::string file, int faceIndex)
    : name_(std::move(name)), file_(std::move(file)), faceIndex_(faceIndex) {}

Font::~Font() = default;

FontFace* Font::Face(int pixelSize, bool bold, bool italic) {
  if (failed_) return nullptr;
  // Clamped before the key is built, so sizes 0 and -3 share the entry of size 1.
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_tuple(pixelSize, bold, italic);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  std::string error;
  auto face = FontFace::Open(file_, faceIndex_, pixelSize, bold, italic, error);
  if (!face) {
    // Tested before the cache, so after one failed open each later call returns null.
    failed_ = true;
    Log::Error("font " + (path().empty() ? name_ : path()) + ": " + error);
    return nullptr;
  }
  return faces_.emplace(key, std::move(face)).first->second.get();
}

}  // namespace engine
