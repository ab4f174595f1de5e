// A configuration table of exactly one row, such as the global values.
#pragma once

#include <cstddef>
#include <string>

#include "app/ByteBuf.h"

namespace game {

/// The table of a one-row file: a row count that must be 1, then the row. `Row` reads itself with
/// `static Row Read(ByteBuf&)`. An empty table holds a default-made row. Made by the table service
/// at start and kept for the process.
template <typename Row>
class OneRowTable {
 public:
  OneRowTable() = default;

  /// Reads the whole file; throws TableError for a count other than 1, a truncated row or bytes
  /// left after it.
  static OneRowTable Read(ByteBuf& buf) {
    const size_t start = buf.Position();
    if (buf.ReadUint() != 1) buf.Fail(start, "table mode=one, but size != 1");
    OneRowTable table;
    table.row_ = Row::Read(buf);
    if (buf.Remaining() != 0)
      buf.Fail(buf.Position(), std::to_string(buf.Remaining()) +
                                   " bytes after the row: the row is not the expected size");
    return table;
  }

  const Row& Data() const { return row_; }

 private:
  Row row_{};
};

}  // namespace game
