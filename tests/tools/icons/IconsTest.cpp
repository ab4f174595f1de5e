// Sprites from the icon set: the icon table, the set's icons, the rasterised pictures and the
// pictures the build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"
#include "tools/icons/IconArt.h"
#include "tools/icons/IconSet.h"
#include "tools/icons/IconTable.h"
#include "tools/placeholder/NameList.h"
#include "tools/placeholder/PlaceholderArt.h"

namespace {

// Follows an icon from a line of table text to a PNG on disk: rows are parsed, their icons looked
// up in a set, drawn in two colours and written out. The IconTable, IconSet and IconArt tests
// bring their own text and a tiny inline set, so they run without the installed package. The
// ShippedIcons tests use the real table, package and build output, and skip what needs icons where
// those are absent. Parsers and drawers return false and fill a shared error string, which is why
// success is asserted before any result is read.
const std::string kSource = PD_SOURCE_DIR;
const std::string kSetDir = kSource + "/tools/iconset/node_modules/@iconify-json/game-icons";
const std::string kTable = kSource + "/tools/icon-table.txt";
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A file that cannot be opened gives an empty string and no error, so callers must treat empty as
// missing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HaveSet() { return std::filesystem::exists(kSetDir + "/icons.json"); }

// A set of two icons on a 512 box, as the package writes them: a square and a triangle.
constexpr const char* kTinySet = R"({
  "prefix": "tiny", "width": 512, "height": 512,
  "icons": {
    "block": {"body": "<path fill=\"currentColor\" d=\"M128 128h256v256H128z\"/>"},
    "peak": {"body": "<path fill=\"currentColor\" d=\"M256 64L448 448H64z\"/>", "width": 600}
  },
  "aliases": {"cube": {"parent": "block"}, "turned": {"parent": "block", "rotate": 1}}
})";

using testing_support::TempDir;

// Drops the alpha and swaps red and blue, because a pixel keeps red in its lowest byte while table
// colours are 0xRRGGBB. Opaque red, 0xFF0000FF, becomes 0xFF0000.
uint32_t Rgb(uint32_t px) {
  return (px & 0xFF) << 16 | ((px >> 8) & 0xFF) << 8 | ((px >> 16) & 0xFF);
}

TEST(IconTable, ReadsTintsRowsAndDefaultRings) {
  std::vector<tools::IconTable::Row> rows;
  std::string error;
  // The text mixes in what a hand-edited file may hold: a comment, a blank line, runs of spaces,
  // spaces at both ends, a carriage return and hex digits in either case.
  ASSERT_TRUE(
      tools::IconTable::Parse("# items\n"
                              "tint weapon #D3DAE2\n"
                              "tint rare   #2352b4\n"
                              "\n"
                              "  sword  pointy-sword weapon rare  \r\n"
                              "hero swordman #806040\n",
                              "table", rows, error))
      << error;
  // Tint lines only name colours for later lines; they make no rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sprite, "sword");
  EXPECT_EQ(rows[0].icon, "pointy-sword");
  EXPECT_EQ(rows[0].fill, 0xD3DAE2u);
  EXPECT_EQ(rows[0].outline, 0x2352B4u);
  EXPECT_EQ(rows[0].line, 5);
  // Without a ring colour, a quarter of the fill's brightness.
  EXPECT_EQ(rows[1].fill, 0x806040u);
  // Each channel is divided by itself: 0x80, 0x60 and 0x40 become 0x20, 0x18 and 0x10.
  EXPECT_EQ(rows[1].outline, 0x201810u);
}

TEST(IconTable, ABadLineIsNamedWithItsReason) {
  // The message is searched for inside the error, so a case may give only its start. The number
  // after "table:" is the line at fault, which for a duplicate is the second one.
  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {
      {"sword pointy-sword\n", "table:1: a row is: SPRITE ICON FILL [OUTLINE]"},
      {"sword a b c d\n", "table:1: a row is"},
      {"\nsword pointy-sword steel\n", "table:2: no tint \"steel\" is named above this line"},
      {"sword pointy-sword #12345\n", "table:1: \"#12345\" is not a colour"},
      {"sword pointy-sword #12345g\n", "table:1: \"#12345g\" is not a colour"},
      {"big/sword pointy-sword #123456\n", "table:1: \"big/sword\" is not a sprite name"},
      {"sword Pointy_Sword #123456\n", "table:1: \"Pointy_Sword\" is not an icon name"},
      {"sword a #123456\nsword b #123456\n", "table:2: \"sword\" has a row already, on line 1"},
      {"tint steel\n", "table:1: a tint line is: tint NAME #RRGGBB"},
      {"tint steel #111111\ntint steel #222222\n", "table:2: tint \"steel\" is named twice"},
      {"tint a #111111\ntint b a\n", "table:2: a tint line is: tint NAME #RRGGBB"},
      {"tint st-eel #111111\n", "table:1: \"st-eel\" is not a tint name"},
  };
  for (const Bad& b : bad) {
    // Fresh for each case, so a message left by the case before cannot satisfy this one.
    std::vector<tools::IconTable::Row> rows;
    std::string error;
    EXPECT_FALSE(tools::IconTable::Parse(b.text, "table", rows, error)) << b.text;
    EXPECT_NE(error.find(b.message), std::string::npos) << b.text << " gave: " << error;
  }
}

TEST(IconSet, FindsIconsAndPlainAliasesWithTheirBoxes) {
  tools::IconSet set;
  std::string error;
  ASSERT_TRUE(set.Parse(kTinySet, "tiny.json", error)) << error;
  // Aliases are not counted: the tiny set offers four names but holds two icons.
  EXPECT_EQ(set.Size(), 2u);
  const tools::IconSet::Icon* peak = set.Find("peak");
  ASSERT_NE(peak, nullptr);
  // An icon's own width wins over the set's 512; the height it leaves out falls back to the set's.
  EXPECT_EQ(peak->width, 600);
  EXPECT_EQ(peak->height, 512);
  // Compares pointers: a plain alias leads to its parent's very icon, not to a copy.
  EXPECT_EQ(set.Find("cube"), set.Find("block"));
  // An alias that turns its parent would show something else than its parent: not offered.
  EXPECT_EQ(set.Find("turned"), nullptr);
  EXPECT_EQ(set.Find("missing"), nullptr);

  // The same set and error are used again after a good parse. The whole text is compared, so a
  // failure must replace the old message, and it names the place inside the JSON.
  EXPECT_FALSE(set.Parse("{\"icons\": {\"x\": {\"width\": 3}}}", "bad.json", error));
  EXPECT_EQ(error, "bad.json: /icons/x: expected an object with a \"body\" text");
  EXPECT_FALSE(set.Parse("[1", "bad.json", error));
  EXPECT_EQ(error, "bad.json: not a JSON object");
  EXPECT_FALSE(set.Load("/nonexistent/icons.json", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(IconArt, DrawsTheIconInItsFillOnARingOverSeeThrough) {
  tools::IconSet set;
  std::string error;
  ASSERT_TRUE(set.Parse(kTinySet, "tiny.json", error)) << error;
  tools::PlaceholderArt::Picture pic;
  ASSERT_TRUE(tools::IconArt::Draw(*set.Find("block"), 0xFF0000, 0x0000FF, 128, pic, error))
      << error;
  ASSERT_EQ(pic.size, 128);
  ASSERT_EQ(pic.pixels.size(), 128u * 128u);
  // Pixels lie row after row, so (64, 2) is index 2 * 128 + 64 = 320. Nothing checks the range;
  // callers stay within 0 to 127.
  auto at = [&](int x, int y) { return pic.pixels[size_t(y) * 128 + size_t(x)]; };
  // The square covers the middle half of the box (a little less, for the margin of the ring).
  EXPECT_EQ(at(64, 64), 0xFF0000FFu);  // bytes R, G, B, A: opaque red
  // Only the alpha is compared, since the colour under a fully see-through pixel does not show.
  EXPECT_EQ(at(2, 2) >> 24, 0u);
  EXPECT_EQ(at(64, 2) >> 24, 0u);
  // Just outside the square's edge, the ring: opaque blue.
  int edge = -1;
  // Walks left from the centre to the first pixel that is not pure fill. The square spans 128 to
  // 384 of 512, so its left side falls near x = 32 of 128.
  for (int x = 64; x >= 0 && edge < 0; --x)
    if (Rgb(at(x, 64)) != 0xFF0000) edge = x;
  // Still -1 if the fill reaches the border. Zero is refused too, because the checks below read
  // the pixel at edge - 1.
  ASSERT_GT(edge, 0);
  // One pixel further out than the edge, as the edge pixel itself can be a blend of fill and ring.
  EXPECT_EQ(Rgb(at(edge - 1, 64)), 0x0000FFu);
  EXPECT_EQ(at(edge - 1, 64) >> 24, 255u);
}

TEST(IconArt, WritesMappedListedNamesOnlyAndRefusesAnUnknownIcon) {
  TempDir dir("pd-icons");
  tools::IconSet set;
  std::string error;
  ASSERT_TRUE(set.Parse(kTinySet, "tiny.json", error)) << error;
  std::vector<tools::IconTable::Row> rows;
  ASSERT_TRUE(tools::IconTable::Parse("sword block #ff0000\nroom_boss peak #00ff00\n", "table",
                                      rows, error));
  tools::IconArt::Outcome outcome;
  // The name list holds sword and cell, the table sword and room_boss. Only sword is in both and
  // gets drawn; room_boss is reported as unlisted, and cell, having no row, gets no file.
  ASSERT_TRUE(tools::IconArt::WriteAll(rows, set, {"sword", "cell"}, "table", dir.str(), 64,
                                       outcome, error))
      << error;
  EXPECT_EQ(outcome.drawn, std::vector<std::string>{"sword"});
  EXPECT_EQ(outcome.unlisted, std::vector<std::string>{"room_boss"});
  auto sword = engine::LoadPng(dir / "sword.png", &error);
  ASSERT_TRUE(sword) << error;
  EXPECT_EQ(sword->width, 64);
  EXPECT_FALSE(std::filesystem::exists(dir / "cell.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "room_boss.png"));
  // The temporary name must not stay behind once the picture is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "sword.png.tmp"));

  ASSERT_TRUE(tools::IconTable::Parse("sword block #ff0000\n\nhero nobody #00ff00\n", "table", rows,
                                      error));
  // Clears the sword.png of the first call, which would otherwise spoil the last check.
  std::filesystem::remove_all(dir.str());
  EXPECT_FALSE(tools::IconArt::WriteAll(rows, set, {"sword", "hero"}, "table", dir.str(), 64,
                                        outcome, error));
  EXPECT_EQ(error, "table:3: the icon set has no icon \"nobody\"");
  // The sword row is valid and comes before the bad one, yet it must leave no picture: one unknown
  // icon refuses the whole table.
  EXPECT_FALSE(std::filesystem::exists(dir / "sword.png"));
}

// The shipped table against the installed package: every row draws a real icon.
TEST(ShippedIcons, EveryTableRowNamesAnIconOfTheSet) {
  std::vector<tools::IconTable::Row> rows;
  std::string error;
  // Read before the skip, so a malformed table fails even on a machine without the package.
  ASSERT_TRUE(tools::IconTable::Read(kTable, rows, error)) << error;
  EXPECT_FALSE(rows.empty());
  if (!HaveSet()) GTEST_SKIP() << "the icon set is not installed (scripts/setup installs it)";
  tools::IconSet set;
  ASSERT_TRUE(set.Load(kSetDir + "/icons.json", error)) << error;
  // A floor and not an exact count: the package may grow, but a nearly empty set fails.
  EXPECT_GT(set.Size(), 4000u);
  for (const auto& row : rows)
    EXPECT_NE(set.Find(row.icon), nullptr) << kTable << ":" << row.line << ": " << row.icon;
}

// The set's licence asks for its author and licence wherever its pictures ship.
TEST(ShippedIcons, TheCreditsNameTheSetItsAuthorAndLicence) {
  std::string credits = ReadFile(kSource + "/content/credits.txt");
  ASSERT_FALSE(credits.empty());
  if (!HaveSet()) GTEST_SKIP() << "the icon set is not installed (scripts/setup installs it)";
  // Missing keys cannot slip through: they read as null, and get<std::string>() throws on null. An
  // empty text would be found in any credits.
  auto info = nlohmann::json::parse(ReadFile(kSetDir + "/info.json"));
  // The facts come from the package's own info.json, so a package with a changed author or licence
  // fails here until the credits follow.
  for (const std::string& fact :
       {info["name"].get<std::string>(), info["author"]["name"].get<std::string>(),
        info["author"]["url"].get<std::string>(), info["license"]["title"].get<std::string>(),
        info["license"]["url"].get<std::string>()})
    EXPECT_NE(credits.find(fact), std::string::npos) << "credits.txt lacks \"" << fact << "\"";
}

// What the build wrote: a mapped sprite is the icon, an unmapped one keeps its placeholder.
TEST(ShippedIcons, TheBuildDrawsMappedSpritesFromIcons) {
  if (!PD_ICONS_IN_BUILD) GTEST_SKIP() << "this build has no icons (see the configure message)";
  const char* generated = std::getenv("PD_GENERATED_CONTENT_DIR");
  ASSERT_NE(generated, nullptr);
  std::string error;
  tools::IconSet set;
  ASSERT_TRUE(set.Load(kSetDir + "/icons.json", error)) << error;
  std::vector<tools::IconTable::Row> rows;
  ASSERT_TRUE(tools::IconTable::Read(kTable, rows, error)) << error;

  struct Case {
    const char* sprite;
    bool icon;
  } cases[] = {{"sword", true}, {"enemy_slime", true}, {"cell", true}, {"mana_stone", true}};
  // Draws each sprite again from the same inputs and compares it with the build's file.
  for (const Case& c : cases) {
    auto built = engine::LoadPng(std::string(generated) + "/sprites/" + c.sprite + ".png", &error);
    ASSERT_TRUE(built) << error;
    tools::PlaceholderArt::Picture expected;
    if (c.icon) {
      // The table is searched by sprite name; the check below must come before row is
      // dereferenced.
      auto row = std::find_if(rows.begin(), rows.end(),
                              [&](const auto& r) { return r.sprite == c.sprite; });
      ASSERT_NE(row, rows.end()) << c.sprite;
      // Takes the size from the built picture, so the test does not depend on the size the build
      // chose.
      ASSERT_TRUE(tools::IconArt::Draw(*set.Find(row->icon), row->fill, row->outline, built->width,
                                       expected, error))
          << error;
    } else {
      ASSERT_TRUE(tools::PlaceholderArt::Draw(c.sprite, built->width, kFont, expected, error))
          << error;
    }
    // Every pixel must match with no tolerance, which relies on drawing giving the same result
    // each time.
    EXPECT_EQ(built->pixels, expected.pixels) << c.sprite;
  }
}

}  // namespace
