// Line breaking, alignment, spacing and preferred sizes with real font metrics.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TextLayouts : public ::testing::Test {
 protected:
  std::shared_ptr<Font> mono = std::make_shared<Font>("mono", kMono);
  std::shared_ptr<Font> sans = std::make_shared<Font>("sans", kSans);
  std::shared_ptr<Font> cjk = std::make_shared<Font>("cjk", kCjk);

  TextLayout Lay(const std::string& text, Font& font, float width, float size = 20,
                 TextAlignment align = TextAlignment::TopLeft) {
    TextLayoutSettings s;
    s.font = &font;
    s.fontSize = size;
    s.width = width;
    s.alignment = align;
    return TextLayout::Build(RichText::Parse(text, size), s);
  }
  // The characters of each line (blanks are not glyphs, so words run together).
  static std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(layout.lines.size());
    for (const PlacedGlyph& g : layout.glyphs) AppendUtf8(lines[size_t(g.line)], g.codepoint);
    return lines;
  }
  float MonoAdvance() { return float(mono->Face(20)->Advance('a')); }
  float Em() { return float(cjk->Face(20)->Advance(0x4E00)); }
};

struct WrapCase {
  const char* text;
  float widthInCells;  // in character cells of the font used
  std::vector<std::string> lines;
};

TEST_F(TextLayouts, WrapsAtWordsAndSplitsWordsLongerThanTheLine) {
  const WrapCase cases[] = {
      {"The quick brown fox", 15, {"Thequickbrown", "fox"}},
      {"The quick brown fox", 10, {"Thequick", "brownfox"}},
      {"The quick brown fox", 0, {"Thequickbrownfox"}},  // no width: never wraps
      {"ab    cd", 4, {"ab", "cd"}},                     // blanks hang at the line end
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "klmn"}},
      {"one<br>two three", 20, {"one", "twothree"}},
      {"one<br><br>two", 20, {"one", "", "two"}},
      {"end<br>", 20, {"end", ""}},
      {"x", 0.5f, {"x"}},                    // a line always takes at least one character
      {"<br>  ab cd", 4, {"", "ab", "cd"}},  // blanks after a hard break indent the line
      {"a\xFF\xC3"
       "b",
       20,
       {"a\xEF\xBF\xBD\xEF\xBF\xBD"
        "b"}},  // bad bytes show as U+FFFD
  };
  float cell = MonoAdvance();
  for (const WrapCase& c : cases)
    EXPECT_EQ(Lines(Lay(c.text, *mono, c.widthInCells * cell)), c.lines) << c.text;
  EXPECT_FLOAT_EQ(Lay("<br>  ab", *mono, 0).glyphs[0].x, 2 * cell);
}

TEST_F(TextLayouts, WrapsCjkBetweenAnyCharacters) {
  const WrapCase cases[] = {
      {"我们一起去冒险吧", 3, {"我们一", "起去冒", "险吧"}},
      // A full-width comma never starts a line: the character before it moves down with it.
      {"你好，世界", 2, {"你", "好，", "世界"}},
      // Latin words stay whole next to CJK text.
      {"go去hello", 3, {"go去", "hello"}},
  };
  float em = Em();
  for (const WrapCase& c : cases)
    EXPECT_EQ(Lines(Lay(c.text, *cjk, c.widthInCells * em)), c.lines) << c.text;
}

TEST_F(TextLayouts, PreferredSizeGrowsWithText) {
  TextLayout shortText = Lay("Gold", *sans, 0);
  TextLayout longText = Lay("Gold coins", *sans, 0);
  EXPECT_GT(shortText.contentWidth, 0);
  EXPECT_GT(longText.contentWidth, shortText.contentWidth);
  EXPECT_FLOAT_EQ(longText.contentHeight, shortText.contentHeight);

  // Laid out at its own preferred width the text stays on one line; narrower, it wraps and grows.
  EXPECT_EQ(Lay("Gold coins", *sans, longText.contentWidth).lines.size(), 1u);
  TextLayout wrapped = Lay("Gold coins", *sans, longText.contentWidth - 1);
  EXPECT_EQ(wrapped.lines.size(), 2u);
  EXPECT_GT(wrapped.contentHeight, 1.9f * shortText.contentHeight);

  EXPECT_GT(Lay("<size=200%>Gold</size>", *sans, 0).contentHeight, 1.9f * shortText.contentHeight);
  // A small-size break line adds a small gap, not a full line.
  float withGap = Lay("a<br><size=25%><br></size>b", *sans, 0).contentHeight;
  float twoLines = Lay("a<br>b", *sans, 0).contentHeight;
  EXPECT_GT(withGap, twoLines);
  EXPECT_LT(withGap, twoLines + 0.5f * shortText.contentHeight);
  EXPECT_EQ(Lay("", *sans, 0).contentHeight, 0);
}

TEST_F(TextLayouts, AlignsLinesInTheBox) {
  float cell = MonoAdvance();
  struct Case {
    TextAlignment align;
    float lineX;  // in cells, for a 2-cell line in a 10-cell box
    float topShare;
  } cases[] = {
      {TextAlignment::TopLeft, 0, 0},
      {TextAlignment::MiddleCenter, 4, 0.5f},
      {TextAlignment::BottomRight, 8, 1},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.font = mono.get();
    s.fontSize = 20;
    s.width = 10 * cell;
    s.height = 200;
    s.alignment = c.align;
    TextLayout l = TextLayout::Build(RichText::Parse("ab", 20), s);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_FLOAT_EQ(l.lines[0].x, c.lineX * cell);
    EXPECT_FLOAT_EQ(l.lines[0].baseline - l.lines[0].ascent, c.topShare * (200 - l.contentHeight));
    EXPECT_FLOAT_EQ(l.glyphs[0].x, c.lineX * cell);
  }
}

TEST_F(TextLayouts, SpacingIsInHundredthsOfTheFontSize) {
  TextLayoutSettings s;
  s.font = mono.get();
  s.fontSize = 20;
  TextLayout plain = TextLayout::Build(RichText::Parse("abc<br>d", 20), s);
  s.characterSpacing = 10;  // 2 px after every character
  s.lineSpacing = -40;      // 8 px less between lines
  TextLayout spaced = TextLayout::Build(RichText::Parse("abc<br>d", 20), s);
  EXPECT_FLOAT_EQ(spaced.glyphs[2].x - plain.glyphs[2].x, 4);
  EXPECT_FLOAT_EQ(spaced.lines[0].width - plain.lines[0].width, 6);
  EXPECT_FLOAT_EQ(plain.lines[1].baseline - spaced.lines[1].baseline, 8);
}

TEST_F(TextLayouts, UnderlinesCoverUnderlinedTextOnly) {
  TextLayout l = Lay("a <u>bc</u> d", *mono, 0);
  ASSERT_EQ(l.underlines.size(), 1u);
  float cell = MonoAdvance();
  EXPECT_FLOAT_EQ(l.underlines[0].x0, 2 * cell);
  EXPECT_FLOAT_EQ(l.underlines[0].x1, 4 * cell);
  EXPECT_GT(l.underlines[0].y, l.lines[0].baseline);
}

TEST_F(TextLayouts, MissingFontFileGivesAnEmptyLayout) {
  Font missing("missing", "/no/such/font.ttf");
  EXPECT_TRUE(Lay("text", missing, 0).glyphs.empty());
}

}  // namespace
}  // namespace engine
