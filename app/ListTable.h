// A configuration table of many rows, read from its file and looked up by the rows' key.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ByteBuf.h"

namespace game {

/// The table of a list file: a row count, then the rows back to back. `Row` reads itself with
/// `static Row Read(ByteBuf&)` and names its key with `Key()`. Rows are kept in file order
/// (DataList) and by key (DataMap); a key that comes twice refuses the file. Made by the table
/// service at start and kept, unchanged, for the process.
template <typename Row>
class ListTable {
 public:
  using KeyType = std::remove_cvref_t<decltype(std::declval<const Row&>().Key())>;

  ListTable() = default;

  /// Reads the whole file; bytes left after the last row mean the rows are not the size this
  /// table expects, and refuse the file like a truncated one. Throws TableError.
  static ListTable Read(ByteBuf& buf) {
    ListTable table;
    const uint32_t size = buf.ReadSize();
    // The count comes from the file, so nothing is reserved from it: a lying count ends in a
    // TableError at the end of the bytes, not in a huge allocation.
    for (uint32_t i = 0; i < size; ++i) {
      const size_t start = buf.Position();
      Row row = Row::Read(buf);
      if (!table.dataMap_.emplace(row.Key(), table.dataList_.size()).second)
        buf.Fail(start, "row " + std::to_string(i) + " repeats the key of an earlier row");
      table.dataList_.push_back(std::move(row));
    }
    if (buf.Remaining() != 0)
      buf.Fail(buf.Position(), std::to_string(buf.Remaining()) +
                                   " bytes after the last row: the rows are not the expected size");
    return table;
  }

  const std::vector<Row>& DataList() const { return dataList_; }
  /// The row of a key; throws std::out_of_range when there is none.
  const Row& Get(const KeyType& key) const { return dataList_[dataMap_.at(key)]; }
  const Row& operator[](const KeyType& key) const { return Get(key); }
  /// The row of a key, or nullptr when there is none.
  const Row* GetOrDefault(const KeyType& key) const {
    const auto found = dataMap_.find(key);
    return found == dataMap_.end() ? nullptr : &dataList_[found->second];
  }

 private:
  std::vector<Row> dataList_;
  // Key to index into dataList_, so each row is stored once.
  std::map<KeyType, size_t> dataMap_;
};

}  // namespace game
