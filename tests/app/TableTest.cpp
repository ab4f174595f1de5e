/*
 * Tests the two table containers with small local row types instead of real game rows. A row type
 * supplies a static Read that takes its fields from the buffer in file order, and for ListTable
 * also a Key. The tables read the row count, let the row type read each row, and refuse a file
 * whose bytes don't come out even. Read reports a refusal by throwing TableError with the file
 * name and offset, while ReadTableOrEmpty logs it and returns an empty table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/ListTable.h"
#include "app/OneRowTable.h"
#include "app/TableError.h"
#include "engine/core/Log.h"

using game::ByteBuf;
using game::ListTable;
using game::OneRowTable;
using game::TableError;

namespace {

// A row with an integer key, a string and a float, like the talent and quest rows.
struct NumberRow {
  int32_t id = 0;
  std::string text;
  float value = 0;
  static NumberRow Read(ByteBuf& buf) {
    NumberRow row;
    // Separate statements keep the reads in file order; as arguments of one function call they
    // could run in any order.
    row.id = buf.ReadInt();
    row.text = buf.ReadString();
    row.value = buf.ReadFloat();
    return row;
  }
  int32_t Key() const { return id; }
};

// A row with a string key, like the shop and text rows.
struct NamedRow {
  std::string key;
  int32_t amount = 0;
  static NamedRow Read(ByteBuf& buf) {
    NamedRow row;
    row.key = buf.ReadString();
    row.amount = buf.ReadInt();
    return row;
  }
  // The key is returned by reference here and by value in the integer row; ListTable has to work
  // with both.
  const std::string& Key() const { return key; }
};

// A one-row table mixing the widths, like the global values.
struct GlobalRow {
  // No Key is needed, since a one-row table is not searched. The default values are what a refused
  // file leaves behind.
  int32_t gold = 0;
  int64_t duration = 0;
  bool testMode = false;
  static GlobalRow Read(ByteBuf& buf) {
    GlobalRow row;
    row.gold = buf.ReadInt();
    row.duration = buf.ReadLong();
    row.testMode = buf.ReadBool();
    return row;
  }
};

ByteBuf Buf(std::vector<uint8_t> bytes) { return ByteBuf("game_dttest", std::move(bytes)); }

TEST(TableTest, ListTableKeepsFileOrderAndFindsByKey) {
  // Two rows: 7 "ab" 1.5, then 300 "" -1.0.
  ByteBuf buf = Buf({0x02, 0x07, 0x02, 'a', 'b', 0x00, 0x00, 0xC0, 0x3F,  //
                     0x81, 0x2C, 0x00, 0x00, 0x00, 0x80, 0xBF});
  // The second key is stored in two bytes, 0x81 0x2C: the high bit marks the longer form, and 1 *
  // 256 + 44 = 300.
  const auto table = ListTable<NumberRow>::Read(buf);
  ASSERT_EQ(table.DataList().size(), 2u);
  EXPECT_EQ(table.DataList()[0].id, 7);
  EXPECT_EQ(table.DataList()[1].id, 300);
  EXPECT_EQ(table.Get(7).text, "ab");
  EXPECT_EQ(table[300].value, -1.0f);
  // The lookup returns a pointer into the table's own list, not to a copy, so it is valid only
  // while the table lives.
  EXPECT_EQ(table.GetOrDefault(300), &table.DataList()[1]);
  EXPECT_EQ(table.GetOrDefault(8), nullptr);
  // Get throws for a missing key where GetOrDefault returns null.
  EXPECT_THROW(table.Get(8), std::out_of_range);
}

TEST(TableTest, ListTableWithStringKeysAndNoRows) {
  ByteBuf rows = Buf({0x02, 0x01, 'a', 0x05, 0x01, 'b', 0x06});
  const auto named = ListTable<NamedRow>::Read(rows);
  EXPECT_EQ(named.Get("b").amount, 6);
  EXPECT_EQ(named.GetOrDefault("c"), nullptr);

  ByteBuf empty = Buf({0x00});
  EXPECT_TRUE(ListTable<NamedRow>::Read(empty).DataList().empty());
}

TEST(TableTest, OneRowTableReadsItsRow) {
  // One row: 0x81 0x00 is 256, 0xFF starts an eight-byte long of 42, and the last byte is the
  // bool.
  ByteBuf buf = Buf({0x01, 0x81, 0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x2A, 0x01});
  const auto table = OneRowTable<GlobalRow>::Read(buf);
  EXPECT_EQ(table.Data().gold, 256);
  EXPECT_EQ(table.Data().duration, 42);
  EXPECT_TRUE(table.Data().testMode);
}

// The offset must match exactly, while message is only a part of the error text.
struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool oneRow;  // read as the one-row table, else as the list of NamedRow
  size_t offset;
  const char* message;
};

TEST(TableTest, BadFilesAreRefusedWithFileAndOffset) {
  // Offsets count from 0 and name the place where the failing item starts. In the list cut in its
  // second row, the count is at 0, the first row at 1 to 3 and the string "b" at 4 to 5, so the
  // missing integer is reported at 6. A repeated key is reported at the start of its row, and rows
  // are numbered from 0 too.
  const std::vector<RefusedCase> cases = {
      {"one-row table with two rows",
       {0x02, 0x00, 0x00, 0x00},
       true,
       0,
       "table mode=one, but size != 1"},
      {"one-row table with none", {0x00}, true, 0, "table mode=one, but size != 1"},
      {"one-row table truncated in its long", {0x01, 0x05, 0xF8, 0x00}, true, 2, "6-byte long"},
      {"row longer than the table expects",
       {0x01, 0x05, 0x00, 0x00, 0x07},
       true,
       4,
       "1 bytes after the row"},
      {"list rows longer than expected",
       {0x01, 0x01, 'a', 0x05, 0x09},
       false,
       4,
       "1 bytes after the last row"},
      {"list truncated in its second row",
       {0x02, 0x01, 'a', 0x05, 0x01, 'b'},
       false,
       6,
       "1-byte integer"},
      {"list count past the end",
       {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x00},
       false,
       0,
       "row count 2147483647"},
      {"string length past the end", {0x01, 0x09, 'a', 0x05}, false, 1, "string length 9"},
      {"repeated key", {0x02, 0x01, 'a', 0x05, 0x01, 'a', 0x06}, false, 4, "row 1 repeats the key"},
  };
  for (const auto& c : cases) {
    // Each case needs a new buffer, since reading moves its position.
    ByteBuf buf = Buf(c.bytes);
    try {
      if (c.oneRow)
        OneRowTable<GlobalRow>::Read(buf);
      else
        ListTable<NamedRow>::Read(buf);
      // Reached only if nothing was thrown. ADD_FAILURE doesn't end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.name << ": loaded without an error";
    } catch (const TableError& e) {
      EXPECT_EQ(e.Offset(), c.offset) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST(TableTest, ARefusedFileIsLoggedAndLeavesTheTableEmpty) {
  engine::Log::StartCapture();
  // The count promises two rows but the bytes end after the first. The good row "a" is dropped as
  // well: a table is loaded whole or left empty.
  ByteBuf list = Buf({0x02, 0x01, 'a', 0x05});
  const auto named = game::ReadTableOrEmpty<ListTable<NamedRow>>(list);
  ByteBuf one = Buf({0x03});
  const auto global = game::ReadTableOrEmpty<OneRowTable<GlobalRow>>(one);
  const auto lines = engine::Log::StopCapture();

  EXPECT_TRUE(named.DataList().empty());
  EXPECT_EQ(named.GetOrDefault("a"), nullptr);
  EXPECT_FALSE(global.Data().testMode);
  // Must stop the test on failure, because the next lines index into the list.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("game_dttest: offset 4: the file ends"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("game_dttest: offset 0: table mode=one"), std::string::npos) << lines[1];
}

}  // namespace
