// The placeholder art and sound generators: name lists, pictures and WAV files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"
#include "tools/placeholder/NameList.h"
#include "tools/placeholder/PlaceholderArt.h"
#include "tools/placeholder/PlaceholderSound.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using testing_support::TempDir;

TEST(TextToolsNameList, ReadsNamesAndRejectsBadLines) {
  std::vector<std::string> names;
  std::string error;
  // The text packs in the forms the parser has to tolerate: a comment line, spaces around a name,
  // a blank line and a CRLF ending. None of them may leak into the names, and the capital inside
  // menuBlip is kept.
  ASSERT_TRUE(tools::NameList::Parse("# sprites\n sword \n\nmana_stone\r\nmenuBlip\n", "list",
                                     names, error));
  EXPECT_EQ(names, (std::vector<std::string>{"sword", "mana_stone", "menuBlip"}));

  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {
      {"sword\nBig Sword\n", "list:2: \"Big Sword\" is not a name"},
      {"gold\ngold\n", "list:2: \"gold\" is listed twice"},
      {"menuBlip\nmenublip\n", "list:2: \"menublip\" is listed twice"},
      {"../up\n", "list:1: \"../up\" is not a name"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(tools::NameList::Parse(b.text, "list", names, error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

TEST(TextToolsPlaceholderArt, WritesARecognisablePicturePerName) {
  TempDir dir("pd-tools");
  std::string error;
  ASSERT_TRUE(
      tools::PlaceholderArt::WriteAll({"sword", "mana_stone"}, dir.str(), 128, kFont, error))
      << error;
  auto sword = engine::LoadPng(dir / "sword.png", &error);
  auto stone = engine::LoadPng(dir / "mana_stone.png", &error);
  ASSERT_TRUE(sword && stone) << error;
  EXPECT_EQ(sword->width, 128);
  EXPECT_EQ(sword->height, 128);
  // A finished write leaves no temporary file beside the picture.
  EXPECT_FALSE(std::filesystem::exists(dir / "sword.png.tmp"));

  // A shape with see-through corners, a coloured body and a white label in the middle.
  int opaque = 0, white = 0;
  std::set<uint32_t> colours;
  for (uint32_t px : sword->pixels) {
    // Alpha sits in the top byte of a pixel and the colour in the low 24 bits, so an opaque white
    // label pixel is 0xFFFFFFFF.
    if ((px >> 24) == 255) ++opaque;
    if ((px & 0xFFFFFF) == 0xFFFFFF && (px >> 24) == 255) ++white;
    colours.insert(px);
  }
  EXPECT_EQ(sword->PixelAt(0, 0) >> 24, 0u);
  // Integer division makes the lower bound 3276 of 16384 pixels: the body must fill more than a
  // fifth of the square but not the whole of it.
  EXPECT_GT(opaque, 128 * 128 / 5);
  EXPECT_LT(opaque, 128 * 128);
  EXPECT_GT(white, 40);
  EXPECT_GT(colours.size(), 10u);
  EXPECT_NE(sword->pixels, stone->pixels);

  // A name of several words gives the capital first letter of each, cut at three, so the four
  // words of the last case yield EBR. A single word gives its first two letters with the first one
  // capital.
  EXPECT_EQ(tools::PlaceholderArt::LabelOf("mana_stone"), "MS");
  EXPECT_EQ(tools::PlaceholderArt::LabelOf("sword"), "Sw");
  EXPECT_EQ(tools::PlaceholderArt::LabelOf("enemy_big_red_slime"), "EBR");
}

TEST(TextToolsPlaceholderArt, ReportsAMissingFont) {
  TempDir dir("pd-tools");
  std::string error;
  EXPECT_FALSE(
      tools::PlaceholderArt::WriteAll({"sword"}, dir.str(), 64, "/no/such/font.ttf", error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
}

TEST(TextToolsPlaceholderSound, WritesDistinctPlayableWaves) {
  TempDir dir("pd-tools");
  std::string error;
  ASSERT_TRUE(tools::PlaceholderSound::WriteAll({"click", "hit", "music_menu"}, dir.str(), error))
      << error;
  std::ifstream in(dir / "click.wav", std::ios::binary);
  // The extra parentheses round the first iterator stop the line from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // The fixed offsets read below lie inside the first 44 bytes, so a shorter file must end the
  // test here.
  ASSERT_GT(bytes.size(), 44u);
  // WAV numbers are little-endian; building them byte by byte gives the same result on any host.
  auto u32 = [&](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32(24), uint32_t(tools::PlaceholderSound::kSampleRate));
  // With N samples the file is 44 + 2N bytes long, the data size at offset 40 is 2N and the RIFF
  // size at offset 4 is 36 + 2N.
  EXPECT_EQ(u32(40), bytes.size() - 44);
  EXPECT_EQ(u32(4), bytes.size() - 8);

  auto click = tools::PlaceholderSound::Synthesize("click");
  auto hit = tools::PlaceholderSound::Synthesize("hit");
  auto music = tools::PlaceholderSound::Synthesize("music_menu");
  EXPECT_EQ(u32(40), click.size() * 2);
  double seconds = double(click.size()) / tools::PlaceholderSound::kSampleRate;
  EXPECT_GE(seconds, 0.1);
  EXPECT_LE(seconds, 0.4);
  EXPECT_DOUBLE_EQ(double(music.size()) / tools::PlaceholderSound::kSampleRate, 4.0);
  EXPECT_NE(click, hit);
  int peak = 0;
  // Taken as an int, the lowest sample, -32768, has a valid magnitude. A peak above 8000 is
  // roughly a quarter of full scale, which rules out a clip that is nearly silent.
  for (int16_t s : click) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 8000);
  EXPECT_EQ(click, tools::PlaceholderSound::Synthesize("click"));  // same name, same sound
}

}  // namespace
