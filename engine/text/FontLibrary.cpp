/*
 * Turns font asset JSON into shared Font objects. Load reads the file and hands its text and
 * folder to Parse, which checks each key and that the font file exists; the font itself is opened
 * later, when a face is asked for. Only successes are remembered, so a path that failed is read
 * and logged again on the next call.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::map<std::string, std::shared_ptr<Font>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

std::shared_ptr<Font>& DefaultSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

}  // namespace

std::shared_ptr<Font> FontLibrary::Parse(const std::string& json, const std::string& assetPath,
                                         const std::string& folder, std::string& error) {
  // Returns a bare nullptr, which converts to an empty shared_ptr at each `return fail(...)`.
  auto fail = [&](const std::string& where, const std::string& what) {
    error = assetPath + ": " + where + ": " + what;
    return nullptr;
  };
  // The false turns parse exceptions off; malformed text yields a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("/", "not valid JSON");
  if (!doc.is_object()) return fail("/", "expected an object");
  std::string name, file;
  int faceIndex = 0;
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      if (!value.is_string()) return fail("/name", "expected a string");
      name = value.get<std::string>();
    } else if (key == "file") {
      if (!value.is_string() || value.get<std::string>().empty())
        return fail("/file", "expected a font file path");
      file = value.get<std::string>();
    } else if (key == "faceIndex") {
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000)
        return fail("/faceIndex", "expected a face number from 0");
      faceIndex = value.get<int>();
    } else {
      return fail("/" + key, "unknown key (expected name, file, faceIndex)");
    }
  }
  if (file.empty()) return fail("/file", "missing (the font file to use)");
  std::filesystem::path resolved(file);
  // With no folder, a relative path stays as it is and is looked up from the working directory.
  if (resolved.is_relative() && !folder.empty())
    resolved = std::filesystem::path(folder) / resolved;
  // With an error_code, a failed lookup gives false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec))
    return fail("/file", "no font file at " + resolved.string());
  if (name.empty()) name = resolved.stem().string();
  auto font = std::make_shared<Font>(name, resolved.string(), faceIndex);
  font->SetPath(assetPath);
  return font;
}

std::shared_ptr<Font> FontLibrary::Load(const std::string& filePath, const std::string& assetPath) {
  // The key is the path exactly as passed: two spellings of one file make two fonts, and on a hit
  // `assetPath` is ignored.
  auto it = Loaded().find(filePath);
  if (it != Loaded().end()) return it->second;
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    Log::Error("font asset " + filePath + ": cannot read the file");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::string folder = std::filesystem::path(filePath).parent_path().string();
  auto font = Parse(text.str(), assetPath.empty() ? filePath : assetPath, folder, error);
  if (!font) {
    Log::Error("font asset " + error);
    return nullptr;
  }
  Loaded()[filePath] = font;
  return font;
}

std::shared_ptr<Font> FontLibrary::Default() {
  auto& slot = DefaultSlot();
  // Built when the slot is empty, so after SetDefault(nullptr) the next call makes DejaVu Sans
  // again.
  if (!slot) slot = std::make_shared<Font>("DejaVu Sans", kDefaultFontFile, 0);
  return slot;
}

void FontLibrary::SetDefault(std::shared_ptr<Font> font) { DefaultSlot() = std::move(font); }

}  // namespace engine
