// Font asset files: the JSON format, its errors, and sharing of loaded fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// Parse works on JSON text alone: the second argument becomes the font's path() and the third is
// the folder that a relative "file" is joined to. An absolute "file" needs no folder, so the first
// case passes an empty one.
TEST(TextFontLibrary, ReadsFontAssets) {
  std::string error;
  auto font = FontLibrary::Parse(
      R"({"name": "Chinese", "file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "faceIndex": 0})",
      "fonts/Chinese.font", "", error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->name(), "Chinese");
  EXPECT_EQ(font->path(), "fonts/Chinese.font");
  ASSERT_TRUE(font->Face(24));
  EXPECT_TRUE(font->Face(24)->Provides(0x4E2D));  // 中
  EXPECT_EQ(font->Face(24), font->Face(24));      // one face per size, kept
  // The second argument is part of what picks a face, so the same size with true gives a different
  // object from the plain one.
  EXPECT_NE(font->Face(24), font->Face(24, true));

  // The name defaults to the file's stem; relative files are found beside the asset.
  auto relative = FontLibrary::Parse(R"({"file": "DejaVuSans.ttf"})", "x.font",
                                     "/usr/share/fonts/truetype/dejavu", error);
  ASSERT_TRUE(relative) << error;
  EXPECT_EQ(relative->name(), "DejaVuSans");
  EXPECT_EQ(relative->file(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(TextFontLibrary, RefusesBadAssetsWithThePlaceOfTheFault) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"{", "f.font: /: not valid JSON"},
      {"[]", "f.font: /: expected an object"},
      {"{}", "f.font: /file: missing"},
      {R"({"file": 3})", "f.font: /file: expected a font file path"},
      {R"({"file": "/no/such.ttf"})", "f.font: /file: no font file at /no/such.ttf"},
      {R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 3})",
       "f.font: /size: unknown key"},
      {R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "faceIndex": -1})",
       "f.font: /faceIndex: expected a face number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FontLibrary::Parse(c.json, "f.font", "", error)) << c.json;
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message may go on after the expected part, as a JSON parser's own details would.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

// Sharing goes by the file on disk, not by the path label: the second Load leaves that argument
// out and still gets the first font, which keeps the path given by the first call. Swapping the
// two calls would change what path() is checked against.
TEST(TextFontLibrary, LoadsEachFileOnce) {
  auto dir = std::filesystem::temp_directory_path() / "pd-fontlibrary-test";
  std::filesystem::create_directories(dir);
  std::string file = (dir / "Sans.font").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(file) << R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})";
  auto a = FontLibrary::Load(file, "fonts/Sans.font");
  auto b = FontLibrary::Load(file);
  ASSERT_TRUE(a);
  // Comparing shared pointers compares addresses, so this demands one shared object, not two equal
  // fonts.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->path(), "fonts/Sans.font");
  EXPECT_FALSE(FontLibrary::Load((dir / "Missing.font").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
