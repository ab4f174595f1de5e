#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSpriteAsset.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Width comparisons allow for float rounding, so text laid out at its own preferred width never
// wraps.
constexpr float kFitSlack = 0.01f;

enum class ItemKind { Glyph, Space, Sprite, Newline };

// One measured element of the text: a character, a blank, an icon or a line break.
struct Item {
  ItemKind kind = ItemKind::Glyph;
  uint32_t codepoint = 0;
  FontFace* face = nullptr;
  const Sprite* sprite = nullptr;
  float spriteWidth = 0, spriteHeight = 0;
  float kernBefore = 0;  // kerning against the previous character, dropped at a line start
  float advance = 0;     // including character spacing
  float ascent = 0, descent = 0;
  bool underline = false;
  std::optional<Color> color;
};

bool IsCjkItem(const Item& it) { return it.kind == ItemKind::Glyph && IsCjk(it.codepoint); }

// May a line end just before items[i]? After a blank, and around characters of scripts written
// without spaces (except before closing punctuation).
bool BreakAllowedBefore(const std::vector<Item>& items, size_t i) {
  if (i == 0) return false;
  const Item& prev = items[i - 1];
  const Item& cur = items[i];
  if (cur.kind == ItemKind::Space || cur.kind == ItemKind::Newline) return false;
  if (prev.kind == ItemKind::Space) return true;
  if (cur.kind == ItemKind::Glyph && IsNoBreakBefore(cur.codepoint)) return false;
  return IsCjkItem(prev) || IsCjkItem(cur);
}

class Measurer {
 public:
  explicit Measurer(const TextLayoutSettings& s) : s_(s) {}

  // Turns the runs into measured items; false when the font cannot be used.
  bool Measure(const RichText& text, std::vector<Item>& items) {
    for (const RichElement& e : text.elements) {
      if (auto* run = std::get_if<TextRun>(&e)) {
        if (!AddRun(*run, items)) return false;
      } else {
        AddSprite(std::get<InlineSprite>(e), items);
      }
    }
    return true;
  }

 private:
  FontFace* FaceFor(float sizeScale, bool bold, bool italic) {
    int px = std::max(1, int(std::lround(s_.fontSize * sizeScale)));
    return s_.font->Face(px, bold, italic);
  }

  float Spacing(float sizeScale) const {
    return s_.characterSpacing * 0.01f * s_.fontSize * sizeScale;
  }

  bool AddRun(const TextRun& run, std::vector<Item>& items) {
    FontFace* face = FaceFor(run.sizeScale, run.bold, run.italic);
    if (!face) return false;
    size_t pos = 0;
    while (pos < run.text.size()) {
      uint32_t cp = DecodeUtf8(run.text, pos);
      if (cp == '\r') continue;
      Item it;
      it.codepoint = cp;
      it.face = face;
      it.ascent = float(face->ascent());
      it.descent = float(face->descent());
      it.underline = run.underline;
      it.color = run.color;
      if (cp == '\n') {
        it.kind = ItemKind::Newline;
      } else {
        uint32_t measured = cp == '\t' ? uint32_t(' ') : cp;
        it.kind = IsBreakingSpace(cp) ? ItemKind::Space : ItemKind::Glyph;
        it.advance = float(face->Advance(measured)) + Spacing(run.sizeScale);
        if (previousFace_ == face && previous_ != 0)
          it.kernBefore = float(face->Kerning(previous_, measured));
        previous_ = measured;
      }
      if (it.kind == ItemKind::Newline) previous_ = 0;
      previousFace_ = face;
      items.push_back(it);
    }
    return true;
  }

  void AddSprite(const InlineSprite& tag, std::vector<Item>& items) {
    const Sprite* sprite = nullptr;
    if (s_.sprites)
      sprite = tag.index >= 0 ? s_.sprites->At(tag.index) : s_.sprites->Find(tag.name);
    if (!sprite || sprite->rect.height <= 0) {
      std::string which = tag.index >= 0 ? std::to_string(tag.index) : "\"" + tag.name + "\"";
      std::string where = !s_.sprites                  ? " (the label has no sprite asset)"
                          : s_.sprites->path().empty() ? " in the label's sprite asset"
                                                       : " in " + s_.sprites->path();
      Log::Warn("text: no inline sprite " + which + where);
      return;
    }
    FontFace* face = FaceFor(tag.sizeScale, false, false);
    if (!face) return;
    Item it;
    it.kind = ItemKind::Sprite;
    it.sprite = sprite;
    // An icon is as tall as the letters around it and keeps its own proportions.
    it.spriteHeight = float(face->ascent());
    it.spriteWidth = it.spriteHeight * sprite->rect.width / sprite->rect.height;
    it.advance = it.spriteWidth + Spacing(tag.sizeScale);
    // A line of icons alone is as tall as a line of text at their size.
    it.ascent = it.spriteHeight;
    it.descent = float(face->descent());
    it.face = face;
    previous_ = 0;
    items.push_back(it);
  }

  const TextLayoutSettings& s_;
  uint32_t previous_ = 0;
  FontFace* previousFace_ = nullptr;
};

struct LineRange {
  size_t begin = 0, end = 0;  // items [begin, end); a terminating line break is included
};

// Greedy line filling: a line ends at the last allowed break before the item that overflows, or
// just before that item when the line holds one unbreakable word.
std::vector<LineRange> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<LineRange> lines;
  size_t start = 0;
  size_t i = 0;
  float pen = 0;
  size_t candidate = 0;  // 0: no break found on this line yet (a line never breaks at its start)
  while (i < items.size()) {
    const Item& it = items[i];
    if (it.kind == ItemKind::Newline) {
      lines.push_back({start, i + 1});
      start = ++i;
      pen = 0;
      candidate = 0;
      continue;
    }
    if (i > start && BreakAllowedBefore(items, i)) candidate = i;
    float right = pen + (i > start ? it.kernBefore : 0) + it.advance;
    if (maxWidth > 0 && it.kind != ItemKind::Space && i > start && right > maxWidth + kFitSlack) {
      size_t end = candidate > start ? candidate : i;
      lines.push_back({start, end});
      start = i = end;
      pen = 0;
      candidate = 0;
      continue;
    }
    pen = right;
    ++i;
  }
  // Text ending in a line break still shows the empty line after it.
  if (start < items.size() || (!items.empty() && items.back().kind == ItemKind::Newline))
    lines.push_back({start, items.size()});
  return lines;
}

}  // namespace

TextLayout TextLayout::Build(const RichText& text, const TextLayoutSettings& settings) {
  TextLayout out;
  if (!settings.font) return out;
  std::vector<Item> items;
  if (!Measurer(settings).Measure(text, items) || items.empty()) return out;

  std::vector<LineRange> ranges = BreakLines(items, settings.wordWrap ? settings.width : 0);
  float lineGap = settings.lineSpacing * 0.01f * settings.fontSize;

  // Vertical metrics and widths per line. A line holding only a break takes the break's size, and
  // the empty line after a final break takes that break's size too.
  float y = 0;
  for (size_t l = 0; l < ranges.size(); ++l) {
    const LineRange& r = ranges[l];
    TextLine line;
    float pen = 0, width = 0;
    for (size_t i = r.begin; i < r.end; ++i) {
      const Item& it = items[i];
      line.ascent = std::max(line.ascent, it.ascent);
      line.descent = std::max(line.descent, it.descent);
      if (it.kind == ItemKind::Newline) continue;
      pen += (i > r.begin ? it.kernBefore : 0) + it.advance;
      if (it.kind != ItemKind::Space) width = pen;
    }
    if (r.begin == r.end) {
      const Item& last = items.back();
      line.ascent = last.ascent;
      line.descent = last.descent;
    }
    line.width = width;
    line.baseline = l == 0 ? line.ascent : y + lineGap + line.ascent;
    y = line.baseline + line.descent;
    out.contentWidth = std::max(out.contentWidth, width);
    out.lines.push_back(line);
  }
  out.contentHeight = std::max(0.0f, y);

  float boxWidth = settings.width > 0 ? settings.width : out.contentWidth;
  float top = settings.height > 0
                  ? (settings.height - out.contentHeight) * VerticalFactor(settings.alignment)
                  : 0;
  float hf = HorizontalFactor(settings.alignment);

  for (size_t l = 0; l < ranges.size(); ++l) {
    TextLine& line = out.lines[l];
    line.x = (boxWidth - line.width) * hf;
    line.baseline += top;
    float pen = line.x;
    size_t firstBar = out.underlines.size();
    const Item* barItem = nullptr;  // the item that opened the current bar, null when none is open
    for (size_t i = ranges[l].begin; i < ranges[l].end; ++i) {
      const Item& it = items[i];
      if (it.kind == ItemKind::Newline) break;
      pen += i > ranges[l].begin ? it.kernBefore : 0;
      if (it.kind == ItemKind::Glyph)
        out.glyphs.push_back({it.face, it.codepoint, pen, line.baseline, it.color, int(l)});
      if (it.kind == ItemKind::Sprite)
        out.sprites.push_back(
            {it.sprite,
             {pen, line.baseline - it.spriteHeight, it.spriteWidth, it.spriteHeight},
             int(l)});
      float right = pen + it.advance;
      if (!it.underline) {
        barItem = nullptr;
      } else if (barItem && barItem->face == it.face && barItem->color == it.color) {
        out.underlines.back().x1 = right;
      } else {
        float size = float(it.face->pixelSize());
        float thickness = std::max(1.0f, std::round(size / 14.0f));
        float offset = std::max(1.0f, std::round(size * 0.1f));
        out.underlines.push_back({pen, right, line.baseline + offset, thickness, it.color});
        barItem = &it;
      }
      pen = right;
    }
    // Blanks hanging at the end of a line are not underlined.
    float end = line.x + line.width;
    for (size_t b = firstBar; b < out.underlines.size(); ++b)
      out.underlines[b].x1 = std::min(out.underlines[b].x1, end);
    std::erase_if(out.underlines, [&](const UnderlineBar& bar) { return bar.x1 <= bar.x0; });
  }
  return out;
}

}  // namespace engine
