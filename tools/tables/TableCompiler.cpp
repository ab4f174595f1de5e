/*
 * Compiles tab-separated text into a sealed byte table. CompileTable reads line by line: the first
 * content line fixes the columns, and each later one is split by SplitTabs and encoded cell by
 * cell through WriteCell in column order. The output holds the row count, the rows without names
 * or kinds, and the seal, so a reader has to know the column order and kinds itself. Bad input
 * leaves through Fail as an exception, so no partial table is returned.
 */
#include "tools/tables/TableCompiler.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/save/SaveFormat.h"

namespace tools {

namespace {

enum class Kind { Int, Long, Float, Bool, String };

struct Column {
  std::string name;
  Kind kind;
};

// Empty cells are kept, so n tabs always give n + 1 cells and an empty line gives one empty cell.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

Kind KindOf(const std::string& where, const std::string& kind) {
  if (kind == "int") return Kind::Int;
  if (kind == "long") return Kind::Long;
  if (kind == "float") return Kind::Float;
  if (kind == "bool") return Kind::Bool;
  if (kind == "string") return Kind::String;
  Fail(where, "kind '" + kind + "': expected one of int, long, float, bool, string");
}

template <typename T>
T Number(const std::string& where, const std::string& cell) {
  T value{};
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  // The whole cell must be consumed: "12x", a leading space or a plus sign is refused, as is a
  // value out of range for T.
  if (cell.empty() || ec != std::errc() || ptr != end)
    Fail(where, "'" + cell + "' is not a number of this kind");
  return value;
}

std::string Unescape(const std::string& where, const std::string& cell) {
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      text += cell[i];
      continue;
    }
    // A backslash at the very end yields '\0', which matches no escape and so ends in Fail.
    const char next = i + 1 < cell.size() ? cell[++i] : '\0';
    if (next == 't')
      text += '\t';
    else if (next == 'n')
      text += '\n';
    else if (next == '\\')
      text += '\\';
    else
      Fail(where, "unknown escape in '" + cell + "': expected \\t, \\n or \\\\");
  }
  return text;
}

void WriteCell(std::vector<uint8_t>& out, const std::string& where, Kind kind,
               const std::string& cell) {
  switch (kind) {
    case Kind::Int:
      // A negative number is written as its unsigned bit pattern and takes the longest form: -1
      // becomes F0 FF FF FF FF.
      WriteCompactUint(out, static_cast<uint32_t>(Number<int32_t>(where, cell)));
      return;
    case Kind::Long:
      WriteCompactUlong(out, static_cast<uint64_t>(Number<int64_t>(where, cell)));
      return;
    case Kind::Float: {
      const uint32_t bits = std::bit_cast<uint32_t>(Number<float>(where, cell));
      // Floats go low byte first, while the compact integers go high byte first.
      for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(bits >> shift));
      return;
    }
    case Kind::Bool:
      if (cell != "true" && cell != "false") Fail(where, "'" + cell + "': expected true or false");
      out.push_back(cell == "true" ? 1 : 0);
      return;
    case Kind::String: {
      const std::string text = Unescape(where, cell);
      // The length counts bytes after unescaping, not characters, and precedes the text because no
      // terminator is written.
      WriteCompactUint(out, static_cast<uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
      return;
    }
  }
}

}  // namespace

// The leading one bits of the first byte tell how many bytes follow, and the rest of it holds the
// value's top bits. 300 is 0x12C, so it becomes 81 2C.
void WriteCompactUint(std::vector<uint8_t>& out, uint32_t value) {
  if (value < 0x80) {
    out.push_back(uint8_t(value));
  } else if (value < 0x4000) {
    out.push_back(uint8_t(0x80 | value >> 8));
    out.push_back(uint8_t(value));
  } else if (value < 0x200000) {
    out.push_back(uint8_t(0xC0 | value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
  } else if (value < 0x10000000) {
    out.push_back(uint8_t(0xE0 | value >> 24));
    for (int shift = 16; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
  } else {
    out.push_back(0xF0);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
  }
}

void WriteCompactUlong(std::vector<uint8_t>& out, uint64_t value) {
  if (value < 0x10000000) {
    // Up to four bytes the two forms are the same.
    WriteCompactUint(out, static_cast<uint32_t>(value));
    return;
  }
  // From five bytes on: the first byte's marker, the value's top bits in it, then `tail` bytes.
  struct Width {
    uint64_t limit;
    uint8_t marker;
    int tail;
  };
  // Each limit is the bits of the tail plus those left free in the first byte: a tail of 4 gives
  // 32 + 3 = 35. Ordered by size, the first match is the shortest form; 2^28 becomes F0 10 00 00
  // 00.
  constexpr Width widths[] = {
      {1ull << 35, 0xF0, 4}, {1ull << 42, 0xF8, 5}, {1ull << 49, 0xFC, 6}, {1ull << 56, 0xFE, 7}};
  for (const Width& w : widths) {
    if (value < w.limit) {
      out.push_back(uint8_t(w.marker | value >> (8 * w.tail)));
      for (int i = w.tail - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
      return;
    }
  }
  // From 2^56 on the marker has no room for value bits, so all eight bytes follow it. Negative
  // longs end up here.
  out.push_back(0xFF);
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

std::vector<uint8_t> CompileTable(const std::string& sourceName, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::vector<Column> columns;
  // Rows are collected apart because their count goes in front of them and is known only at the
  // end.
  std::vector<uint8_t> rows;
  uint32_t count = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines still advance `number`, so errors name the real line of the source. A row
    // whose first cell starts with # counts as a comment.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = sourceName + ":" + std::to_string(number);
    const std::vector<std::string> cells = SplitTabs(line);
    if (columns.empty()) {
      for (const std::string& cell : cells) {
        const size_t colon = cell.find(':');
        if (colon == std::string::npos || colon == 0)
          Fail(where, "field '" + cell + "': expected Name:kind");
        columns.push_back({cell.substr(0, colon), KindOf(where, cell.substr(colon + 1))});
      }
      continue;
    }
    // This check also keeps columns[i] in range in the loop below.
    if (cells.size() != columns.size())
      Fail(where, std::to_string(cells.size()) + " values for " + std::to_string(columns.size()) +
                      " fields");
    for (size_t i = 0; i < cells.size(); ++i)
      WriteCell(rows, where + ": " + columns[i].name, columns[i].kind, cells[i]);
    ++count;
  }
  // A source with field names but no rows is valid and compiles to a count of 0.
  if (columns.empty()) Fail(sourceName, "no line naming the fields");
  std::vector<uint8_t> out;
  WriteCompactUint(out, count);
  out.insert(out.end(), rows.begin(), rows.end());
  return SealTable(std::move(out));
}

std::vector<uint8_t> SealTable(std::vector<uint8_t> table) {
  // The length is taken before anything is appended, so it excludes the seal, while the checksum
  // below also covers the four length bytes. A one-byte table becomes nine bytes.
  const uint32_t length = static_cast<uint32_t>(table.size());
  for (int shift = 0; shift < 32; shift += 8) table.push_back(uint8_t(length >> shift));
  const uint32_t check = engine::SaveFormat::Crc32(
      std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  for (int shift = 0; shift < 32; shift += 8) table.push_back(uint8_t(check >> shift));
  return table;
}

}  // namespace tools
