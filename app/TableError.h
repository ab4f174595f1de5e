// The serialization error of the configuration tables: a table file that can't be read as its
// table.
#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

namespace game {

/// Thrown by the table loader when a file is truncated, holds a length past its end, has the wrong
/// number of rows or a duplicate key. The message names the file and the byte offset where reading
/// went wrong ("game_dtshop: offset 12: ..."), ready for a log line.
class TableError : public std::runtime_error {
 public:
  TableError(const std::string& fileName, size_t offset, const std::string& what);
  const std::string& FileName() const { return fileName_; }
  size_t Offset() const { return offset_; }

 private:
  std::string fileName_;
  size_t offset_;
};

class ByteBuf;

/// Logs a table file that was refused; the caller goes on with that table empty.
void LogRefusedTable(const std::exception& e);

/// Reads a table (a ListTable or OneRowTable) from the file, or logs why it can't and gives the
/// empty table, so the game starts without it.
template <typename Table>
Table ReadTableOrEmpty(ByteBuf& buf) {
  try {
    return Table::Read(buf);
  } catch (const TableError& e) {
    LogRefusedTable(e);
    return {};
  }
}

}  // namespace game
