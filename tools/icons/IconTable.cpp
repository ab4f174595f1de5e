/*
 * Parses the icon table into rows with their colours already resolved. Parse goes through the text
 * once from top to bottom, splitting each line into words and collecting tints and rows as it
 * goes, so a tint has to stand above the lines that use it. The first bad line ends the parse with
 * a "source:line: reason" message. Rows gathered before that line stay in `rows`, so callers
 * should go by the return value.
 */
#include "tools/icons/IconTable.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "tools/placeholder/NameList.h"
#include "tools/placeholder/ToolFiles.h"

namespace tools {

namespace {

// Splitting on whitespace never yields an empty word, which Parse relies on when it looks at the
// first character of a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsTintName(std::string_view name) { return NameList::IsName(name); }

bool IsIconName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// "#RRGGBB" to 0xRRGGBB; false for anything else.
bool ParseHex(std::string_view text, uint32_t& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  out = 0;
  for (char c : text.substr(1)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    // Each digit moves the earlier ones up four bits, so "#0A0B0C" ends as 0x0A0B0C.
    out = out << 4 | uint32_t(digit);
  }
  return true;
}

}  // namespace

// Divides each channel separately, so no bits cross into the next one: 0xFFC080 becomes 0x3F3020.
uint32_t IconTable::DefaultOutline(uint32_t fill) {
  uint32_t r = (fill >> 16) & 0xFF, g = (fill >> 8) & 0xFF, b = fill & 0xFF;
  return (r / 4) << 16 | (g / 4) << 8 | (b / 4);
}

bool IconTable::Parse(std::string_view text, const std::string& source, std::vector<Row>& rows,
                      std::string& error) {
  rows.clear();
  std::map<std::string, uint32_t> tints;
  std::map<std::string, int> spriteLines;
  int lineNumber = 0;
  for (std::string_view line : ToolFiles::Lines(text)) {
    // Counted before the skip below, so that blank lines and comments keep the numbers in step
    // with the file.
    ++lineNumber;
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    // Returns false every time, so a caller can set the message and leave with one `return
    // fail(...)`.
    auto fail = [&](const std::string& reason) {
      error = source + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    };
    auto colour = [&](const std::string& word, uint32_t& out) {
      if (word[0] == '#') {
        if (ParseHex(word, out)) return true;
        return fail("\"" + word + "\" is not a colour (write #RRGGBB)");
      }
      auto it = tints.find(word);
      if (it == tints.end()) return fail("no tint \"" + word + "\" is named above this line");
      out = it->second;
      return true;
    };

    // The first word decides the kind of line, so "tint" cannot be used as a sprite name in a row.
    if (words[0] == "tint") {
      if (words.size() != 3) return fail("a tint line is: tint NAME #RRGGBB");
      if (!IsTintName(words[1]))
        return fail("\"" + words[1] + "\" is not a tint name (use letters, digits and _)");
      if (tints.count(words[1])) return fail("tint \"" + words[1] + "\" is named twice");
      uint32_t value = 0;
      // Without this check `colour` would also accept the name of an earlier tint here.
      if (words[2][0] != '#') return fail("a tint line is: tint NAME #RRGGBB");
      if (!colour(words[2], value)) return false;
      tints[words[1]] = value;
      continue;
    }
    if (words.size() < 3 || words.size() > 4) return fail("a row is: SPRITE ICON FILL [OUTLINE]");
    Row row;
    row.sprite = words[0];
    row.icon = words[1];
    row.line = lineNumber;
    if (!NameList::IsName(row.sprite))
      return fail("\"" + row.sprite + "\" is not a sprite name (use letters, digits and _)");
    if (!IsIconName(row.icon))
      return fail("\"" + row.icon + "\" is not an icon name (use a-z, digits and -)");
    if (auto it = spriteLines.find(row.sprite); it != spriteLines.end())
      return fail("\"" + row.sprite + "\" has a row already, on line " +
                  std::to_string(it->second));
    if (!colour(words[2], row.fill)) return false;
    // Set first as the default; a fourth word, if there is one, then overwrites it.
    row.outline = DefaultOutline(row.fill);
    if (words.size() == 4 && !colour(words[3], row.outline)) return false;
    spriteLines[row.sprite] = lineNumber;
    rows.push_back(row);
  }
  return true;
}

// Parse runs only if the file was read; otherwise `rows` keeps its old content.
bool IconTable::Read(const std::string& path, std::vector<Row>& rows, std::string& error) {
  std::string text;
  return ToolFiles::Read(path, text, error) && Parse(text, path, rows, error);
}

}  // namespace tools
