// Rich-text markup: tags, nesting, sprites and what stays literal.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace engine {
namespace {

// A compact picture of a parse: text runs as [text|style] and sprites as {name} or {#index}.
// Style letters: b, i, u, c<rrggbbaa> for a tag colour, s<percent> for a size other than 100%.
std::string Describe(const RichText& r) {
  std::string out;
  for (const RichElement& e : r.elements) {
    if (auto* s = std::get_if<InlineSprite>(&e)) {
      out.append("{");
      if (s->index >= 0) out.append("#").append(std::to_string(s->index));
      out.append(s->name).append("}");
      continue;
    }
    const TextRun& run = std::get<TextRun>(e);
    std::string style;
    if (run.bold) style += "b";
    if (run.italic) style += "i";
    if (run.underline) style += "u";
    if (run.color) {
      char hex[16];
      auto byte = [](float v) { return unsigned(v * 255.0f + 0.5f); };
      std::snprintf(hex, sizeof hex, "c%02x%02x%02x%02x", byte(run.color->r), byte(run.color->g),
                    byte(run.color->b), byte(run.color->a));
      style += hex;
    }
    if (run.sizeScale != 1)
      style.append("s").append(std::to_string(int(run.sizeScale * 100 + 0.5f)));
    out.append("[").append(run.text).append("|").append(style).append("]");
  }
  return out;
}

struct ParseCase {
  const char* source;
  const char* expected;
};

TEST(TextRichText, ParsesTagsIntoRuns) {
  const ParseCase cases[] = {
      {"plain", "[plain|]"},
      {"", ""},
      {"a<b>b</b>c", "[a|][b|b][c|]"},
      {"<B>x</B>", "[x|b]"},
      {"<b><i>x</i>y</b>z", "[x|bi][y|b][z|]"},
      {"<b><b>x</b>y</b>z", "[xy|b][z|]"},
      {"<u>under</u>", "[under|u]"},
      // Colours: 6 and 8 hex digits, short forms, names, quotes, nesting restoring the outer.
      {"<color=#DD2222>legendary</color> items", "[legendary|cdd2222ff][ items|]"},
      {"<color=#FF000080>half</color>", "[half|cff000080]"},
      {"<color=#F00>x</color>", "[x|cff0000ff]"},
      {"<color=\"yellow\">[5]</color>", "[[5]|cffff00ff]"},
      {"<color=red>a<color=#0000FF>b</color>c</color>d",
       "[a|cff0000ff][b|c0000ffff][c|cff0000ff][d|]"},
      // Sizes: percent of the label size, absolute pixels (label size 40 here), nesting.
      {"<size=90%>small</size>big", "[small|s90][big|]"},
      {"<size=20>x</size>", "[x|s50]"},
      {"<size=80%>a<size=140%>b</size>c</size>", "[a|s80][b|s140][c|s80]"},
      // Line breaks become newlines inside the run they fall in.
      {"a<br>b", "[a\nb|]"},
      {":</color><br><size=25%><br></size>x", "[:\n|][\n|s25][x|]"},
      // Sprites, by quoted and bare name and by index, carrying the current size.
      {"<sprite name=\"sword\">hit", "{sword}[hit|]"},
      {"<sprite name=coin>", "{coin}"},
      {"<sprite=10><sprite=3>", "{#10}{#3}"},
      {"<size=50%><sprite name=\"x\"></size>", "{x}"},
      // Unknown or malformed tags stay as written; stray closers vanish.
      {"<int> value", "[<int> value|]"},
      {"<color=#GG0000>x</color>", "[<color=#GG0000>x|]"},
      {"<size=big>x", "[<size=big>x|]"},
      {"<sprite name=\"\">", "[<sprite name=\"\">|]"},
      {"<sprite=-1>", "[<sprite=-1>|]"},
      {"1 < 2 and 3 > 2", "[1 < 2 and 3 > 2|]"},
      {"a <<b>b</b>", "[a <|][b|b]"},
      {"open <b", "[open <b|]"},
      {"</b>x</color></size>", "[x|]"},
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(Describe(RichText::Parse(c.source, 40)), c.expected) << "source: " << c.source;
}

TEST(TextRichText, SpriteRunsKeepTheirSize) {
  RichText r = RichText::Parse("<size=50%><sprite name=\"x\"></size>", 40);
  ASSERT_EQ(r.elements.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<InlineSprite>(r.elements[0]).sizeScale, 0.5f);
}

TEST(TextRichText, LabelStyleCannotBeClosedByTags) {
  EXPECT_EQ(Describe(RichText::Parse("a</b><i>b</i>", 40, FontStyles::Bold)), "[a|b][b|bi]");
  EXPECT_EQ(Describe(RichText::Plain("<b>x</b>", FontStyles::Italic)), "[<b>x</b>|i]");
}

}  // namespace
}  // namespace engine
