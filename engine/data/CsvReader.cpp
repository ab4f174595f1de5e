#include "engine/data/CsvReader.h"

namespace engine {
namespace {

// Reads the quoted cell whose opening quote is at text[i]; leaves i after the closing quote.
bool ReadQuoted(std::string_view text, size_t& i, int& line, std::string& cell,
                std::string& error) {
  const int opened = line;
  for (++i; i < text.size(); ++i) {
    if (text[i] == '"') {
      if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
        continue;
      }
      ++i;
      if (i < text.size() && text[i] == '\r') ++i;
      if (i < text.size() && text[i] != ',' && text[i] != '\n') {
        error = "line " + std::to_string(line) + ": a quoted cell is followed by text";
        return false;
      }
      return true;
    }
    if (text[i] == '\n') ++line;
    cell += text[i];
  }
  error = "line " + std::to_string(opened) + ": a quoted cell is never closed";
  return false;
}

}  // namespace

bool CsvReader::Read(std::string_view text, std::vector<Row>& rows, std::string& error) {
  rows.clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Row row;
  std::string cell;
  bool cellFresh = true;  // nothing read yet for this cell: a quote here opens a quoted cell
  bool rowBlank = true;   // nothing at all on this line yet
  int line = 1;
  auto endRow = [&] {
    if (!rowBlank) {
      row.push_back(std::move(cell));
      rows.push_back(std::move(row));
    }
    row.clear();
    cell.clear();
    cellFresh = rowBlank = true;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' && cellFresh) {
      if (!ReadQuoted(text, i, line, cell, error)) return false;
      cellFresh = rowBlank = false;
      continue;
    }
    ++i;
    if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
      cellFresh = true;
      rowBlank = false;
    } else if (c == '\n') {
      endRow();
      ++line;
    } else if (c != '\r' || i >= text.size() || text[i] != '\n') {
      cell += c;
      cellFresh = rowBlank = false;
    }
  }
  endRow();
  return true;
}

}  // namespace engine
