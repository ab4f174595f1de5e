// Comma-separated text read into rows of cells, with quoted cells as spreadsheets write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads comma-separated text: cells split at "," and rows at a line feed (a carriage return
/// before it is dropped). A cell that starts with a double quote runs to the closing quote and
/// may hold commas, line feeds and doubled quotes (read as one); the quotes themselves are not
/// part of the cell. Every other character, "*" and ";" included, is kept as written. The last
/// row needs no line feed after it; lines with nothing on them are skipped, and a leading UTF-8
/// byte-order mark is ignored.
class CsvReader {
 public:
  using Row = std::vector<std::string>;

  /// The rows of `text`. On a quoted cell that is never closed, or one followed by anything but
  /// a comma or the end of its line, returns false with `error` naming the line; `rows` then
  /// holds the rows before it.
  static bool Read(std::string_view text, std::vector<Row>& rows, std::string& error);
};

}  // namespace engine
