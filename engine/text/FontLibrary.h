// Reads font asset files (small JSON files naming a font file) and keeps the fonts they describe.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Font;

/// Font asset files end in ".font" and hold JSON:
///   {"name": "DejaVu Sans", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
///    "faceIndex": 0}
/// `file` is required (absolute, or relative to the asset file's folder) and must exist; `name`
/// defaults to the file's stem and `faceIndex` (the face inside a .ttc collection) to 0. Unknown
/// keys are errors. The format is described for designers in content/fonts/README.md.
///
/// Loaded fonts are kept for the life of the process, so every label naming one path shares one
/// Font and its opened faces.
class FontLibrary {
 public:
  static constexpr const char* kExtension = ".font";

  /// Parses font asset JSON. `assetPath` names the asset in messages and becomes its path;
  /// `folder` is where relative font files are looked up. Null with `error` set on failure.
  static std::shared_ptr<Font> Parse(const std::string& json, const std::string& assetPath,
                                     const std::string& folder, std::string& error);
  /// Reads a font asset file, once: later calls with the same path return the same Font. Null
  /// (logged, with the file and the reason) when the file is missing or malformed.
  static std::shared_ptr<Font> Load(const std::string& filePath, const std::string& assetPath = "");

  /// The font labels use when none is set: DejaVu Sans from the system fonts unless replaced.
  static std::shared_ptr<Font> Default();
  static void SetDefault(std::shared_ptr<Font> font);
};

}  // namespace engine
