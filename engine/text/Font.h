// Font assets: a font file on disk, opened at whatever pixel sizes the labels ask for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Asset.h"

namespace engine {

class FontFace;

/// A font asset names a TTF/TTC file (and the face inside a collection). Fonts are shared by the
/// labels that use them and made by FontLibrary (from a font file in content) or in code. Faces
/// are opened on first use, one per pixel size and synthetic style, and kept for the font's life.
class Font : public Asset {
 public:
  Font(std::string name, std::string file, int faceIndex = 0);
  ~Font() override;

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  int faceIndex() const { return faceIndex_; }

  /// The face at `pixelSize` (at least 1) with synthetic bold and italic as asked. Null when the
  /// file cannot be opened; that is logged once per font, not per call.
  FontFace* Face(int pixelSize, bool bold = false, bool italic = false);

 private:
  std::string name_;
  std::string file_;
  int faceIndex_ = 0;
  bool failed_ = false;
  std::map<std::tuple<int, bool, bool>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace engine
