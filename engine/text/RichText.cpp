/*
 * Splits tagged text into a flat list of styled runs and inline sprites. Run looks for "<" and
 * passes the text before it to Emit, then the tag to Apply, which changes the current style,
 * appends an element or refuses the tag, in which case it is emitted as typed. That order matters,
 * because Emit stamps the style of the moment on the text it gets. Colours and sizes are restored
 * from stacks, while bold, italic and underline are counted.
 */
#include "engine/text/RichText.h"
#include "engine/core/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

struct State {
  std::optional<Color> color;
  float sizeScale = 1;
  int bold = 0, italic = 0, underline = 0;  // open tag counts, so nested pairs balance
};

// Strips one matching pair of quotes; the length test keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 &&
      ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}

// The whole view must be a finite number of at least 0, so "12px", "-1", "inf" and empty input are
// refused.
std::optional<float> ParseNumber(std::string_view v) {
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f < 0)
    return std::nullopt;
  return f;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.color == b.color && a.sizeScale == b.sizeScale && a.bold == b.bold &&
         a.italic == b.italic && a.underline == b.underline;
}

// Gives -1 for a character that is no hex digit. The cast to uint8_t keeps negative char values
// out of tolower, where they would be undefined.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(uint8_t(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class Parser {
 public:
  // A base size of 0 or less becomes 1, because absolute sizes are divided by it.
  Parser(float baseFontSize, FontStyles baseStyle)
      : baseFontSize_(baseFontSize > 0 ? baseFontSize : 1), baseStyle_(baseStyle) {}

  RichText Run(std::string_view src) {
    size_t pos = 0;
    while (pos < src.size()) {
      size_t lt = src.find('<', pos);
      if (lt == std::string_view::npos) {
        Emit(src.substr(pos));
        break;
      }
      Emit(src.substr(pos, lt - pos));
      // In "a < b <b>" the search from the first "<" meets another "<" before any ">", so the
      // first is text and the second still opens a tag.
      size_t gt = src.find_first_of("<>", lt + 1);
      if (gt == std::string_view::npos || src[gt] == '<') {
        // No tag here: the "<" is plain text and scanning resumes right after it.
        Emit(src.substr(lt, 1));
        pos = lt + 1;
        continue;
      }
      if (!Apply(src.substr(lt + 1, gt - lt - 1))) Emit(src.substr(lt, gt - lt + 1));
      pos = gt + 1;
    }
    // Moves the result out, so a Parser serves one Run.
    return std::move(out_);
  }

 private:
  // Applies one tag; false when it is not a tag we know (the caller keeps it as text).
  bool Apply(std::string_view tag) {
    // Lower case is used to recognise tags only; values are cut from the original, so sprite names
    // keep their case.
    std::string lower = engine::ToLower(tag);
    if (lower == "b") return ++state_.bold, true;
    if (lower == "i") return ++state_.italic, true;
    if (lower == "u") return ++state_.underline, true;
    // Stops at 0, so a stray closing tag does not cancel the next opening one.
    if (lower == "/b") return state_.bold = std::max(0, state_.bold - 1), true;
    if (lower == "/i") return state_.italic = std::max(0, state_.italic - 1), true;
    if (lower == "/u") return state_.underline = std::max(0, state_.underline - 1), true;
    if (lower == "br" || lower == "br/" || lower == "br /") return Emit("\n"), true;
    if (lower == "/color") {
      // A closing tag with nothing to close is swallowed without effect.
      if (!colors_.empty()) {
        state_.color = colors_.back();
        colors_.pop_back();
      }
      return true;
    }
    if (lower == "/size") {
      if (!sizes_.empty()) {
        state_.sizeScale = sizes_.back();
        sizes_.pop_back();
      }
      return true;
    }
    std::string_view value;
    if (Attribute(tag, "color", value)) {
      auto c = ParseTagColor(Unquote(value));
      if (!c) return false;
      // Pushed only once the value has parsed, so a refused tag leaves the stack alone. The
      // outermost entry is normally "no colour", which the closing tag restores.
      colors_.push_back(state_.color);
      state_.color = c;
      return true;
    }
    if (Attribute(tag, "size", value)) {
      value = Unquote(value);
      bool percent = !value.empty() && value.back() == '%';
      auto n = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
      if (!n) return false;
      sizes_.push_back(state_.sizeScale);
      // At base size 20, "30" and "150%" both give 1.5. Percentages refer to the base size, not
      // the enclosing tag: 50% inside 200% gives 0.5.
      state_.sizeScale = percent ? *n / 100.0f : *n / baseFontSize_;
      return true;
    }
    if (Attribute(tag, "sprite", value)) {
      int index = 0;
      std::string_view digits = Unquote(value);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return false;
      out_.elements.push_back(InlineSprite{"", index, state_.sizeScale});
      return true;
    }
    if (lower.rfind("sprite ", 0) == 0) {
      std::string_view rest = tag.substr(7);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (!Attribute(rest, "name", value)) return false;
      std::string_view name = Unquote(value);
      // Refusing spaces and quotes also refuses further attributes: in `name="a" x=1` the value
      // does not end in a quote, so it stays quoted and fails here.
      if (name.empty() || name.find_first_of(" \"'") != std::string_view::npos) return false;
      out_.elements.push_back(InlineSprite{std::string(name), -1, state_.sizeScale});
      return true;
    }
    return false;
  }

  // Matches `key=value` (key case-insensitive) and returns the value part.
  static bool Attribute(std::string_view tag, std::string_view key, std::string_view& value) {
    // The length test comes first so that the index stays in range.
    if (tag.size() <= key.size() || tag[key.size()] != '=') return false;
    if (engine::ToLower(tag.substr(0, key.size())) != key) return false;
    value = tag.substr(key.size() + 1);
    return !value.empty();
  }

  void Emit(std::string_view text) {
    if (text.empty()) return;
    TextRun run;
    run.color = state_.color;
    run.sizeScale = state_.sizeScale;
    // The base style is combined with the tags, so a closing tag cannot take it away.
    run.bold = state_.bold > 0 || HasStyle(baseStyle_, FontStyles::Bold);
    run.italic = state_.italic > 0 || HasStyle(baseStyle_, FontStyles::Italic);
    run.underline = state_.underline > 0 || HasStyle(baseStyle_, FontStyles::Underline);
    if (!out_.elements.empty()) {
      if (auto* last = std::get_if<TextRun>(&out_.elements.back())) {
        // Joins pieces of equal style: "1 < 2" arrives in three parts and ends up as one run. A
        // sprite in between keeps the runs apart.
        if (SameStyle(*last, run)) {
          last->text.append(text);
          return;
        }
      }
    }
    run.text = std::string(text);
    out_.elements.push_back(std::move(run));
  }

  float baseFontSize_;
  FontStyles baseStyle_;
  State state_;
  std::vector<std::optional<Color>> colors_;
  std::vector<float> sizes_;
  RichText out_;
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view v) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 128 / 255.0f, 0, 1}},
      {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
  };
  if (v.empty()) return std::nullopt;
  // Without "#" only the names above match, in either case; bare hex digits are refused.
  if (v.front() != '#') {
    std::string lower = engine::ToLower(v);
    for (auto& [name, color] : kNamed)
      if (lower == name) return color;
    return std::nullopt;
  }
  std::string_view hex = v.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  // Alpha stays 1 when the digits give none.
  float ch[4] = {1, 1, 1, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    // Multiplying by 17 doubles the digit: "8" becomes 136, the same as "88".
    for (size_t i = 0; i < hex.size(); ++i) ch[i] = float(HexDigit(hex[i]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    // Two digits per channel: "80" is 8 * 16 + 0 = 128, about 0.502.
    for (size_t i = 0; i < hex.size() / 2; ++i)
      ch[i] = float(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
  } else {
    return std::nullopt;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

RichText RichText::Parse(std::string_view source, float baseFontSize, FontStyles baseStyle) {
  return Parser(baseFontSize, baseStyle).Run(source);
}

// Tags are not read here: they stay in the text of the single run, and empty input gives no run at
// all.
RichText RichText::Plain(std::string_view source, FontStyles baseStyle) {
  RichText out;
  if (source.empty()) return out;
  TextRun run;
  run.text = std::string(source);
  run.bold = HasStyle(baseStyle, FontStyles::Bold);
  run.italic = HasStyle(baseStyle, FontStyles::Italic);
  run.underline = HasStyle(baseStyle, FontStyles::Underline);
  out.elements.push_back(std::move(run));
  return out;
}

}  // namespace engine
