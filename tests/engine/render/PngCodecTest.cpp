/*
 * Round-trips textures through the PNG encoder and decoder, first in memory and then through
 * files, and checks how failures are reported. A refused decode or load gives a null result and
 * fills in the error text, a refused encode gives no bytes, and a refused save returns false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestUtil.h"
#include "engine/render/PngCodec.h"

namespace engine {
namespace {
using namespace engine::test;

TEST(PngCodecTest, EncodeDecodeKeepsEveryPixelAndTopRowFirst) {
  // Alpha alternates between 1 and 0.2, so the exact comparison below also covers colour under
  // partial transparency.
  auto t = MakeTexture(5, 3, [](int x, int y) {
    return Color{float(x) / 4, float(y) / 2, 0.5f, (x + y) % 2 ? 1.0f : 0.2f};
  });
  std::vector<uint8_t> bytes = EncodePng(*t);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  std::string error;
  auto back = DecodePng(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, t->pixels);
  // Row 0 is the top: the pixel at (0, 2) is the one with green 1.
  EXPECT_EQ((back->PixelAt(0, 2) >> 8) & 0xff, 255u);
}

TEST(PngCodecTest, BadInputIsRefusedWithAReason) {
  std::string error;
  EXPECT_EQ(DecodePng({}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  // Cleared so that the next failure has to supply its own reason.
  error.clear();
  EXPECT_EQ(DecodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(EncodePng(Texture{}, &error).empty());

  std::string dir = TempDir("png");
  EXPECT_EQ(LoadPng(dir + "/missing.png", &error), nullptr);
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST(PngCodecTest, SaveWritesAWholeFileAndAFailedSaveKeepsTheOld) {
  std::string dir = TempDir("pngsave");
  auto t = SolidTexture(4, 4, {1, 0, 0, 1});
  std::string path = dir + "/shot.png";
  ASSERT_TRUE(SavePng(*t, path));
  auto loaded = LoadPng(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels, t->pixels);
  EXPECT_EQ(loaded->path(), path);

  std::string error;
  // The target already holds a good picture, so a save that emptied the file before encoding would
  // lose it.
  EXPECT_FALSE(SavePng(Texture{}, path, &error));
  EXPECT_TRUE(LoadPng(path)) << "the good picture must survive";
  EXPECT_FALSE(SavePng(*t, dir + "/no/such/folder/x.png", &error));
  EXPECT_FALSE(std::filesystem::exists(dir + "/no/such/folder/x.png.tmp"));
}

}  // namespace
}  // namespace engine
