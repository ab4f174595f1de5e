// Comma-separated text: rows, quoted cells and the malformed cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/CsvReader.h"

using engine::CsvReader;
using Rows = std::vector<CsvReader::Row>;

namespace {

// One input text with the rows it must give; the label is printed on failure to tell the cases
// apart.
struct CsvCase {
  const char* what;
  std::string text;
  Rows rows;
};

TEST(CsvReader, ReadsRowsAndQuotedCells) {
  // Commas set the number of cells, so ",a,," has four, three of them empty. A line with nothing
  // on it gives no row at all, not a row with one empty cell.
  const std::vector<CsvCase> cases = {
      {"last row without a line feed", "k,v\na,b", {{"k", "v"}, {"a", "b"}}},
      {"final line feed adds no row", "a,b\n", {{"a", "b"}}},
      {"stars and semicolons are kept", "a*,b;c", {{"a*", "b;c"}}},
      {"quoted comma", "\"one, two\",x", {{"one, two", "x"}}},
      {"quoted line feed", "\"up\ndown\",x\ny,z", {{"up\ndown", "x"}, {"y", "z"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"", {{"say \"hi\"", ""}}},
      {"empty cells are kept", ",a,,\n", {{"", "a", "", ""}}},
      {"carriage returns end lines", "a,\"b\"\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"blank lines are skipped", "\n\na\n\r\n\nb", {{"a"}, {"b"}}},
      {"quote inside a plain cell", "5\" nail,x", {{"5\" nail", "x"}}},
      {"byte-order mark", "\xEF\xBB\xBFkey,t", {{"key", "t"}}},
      {"empty text", "", {}},
  };
  for (const CsvCase& c : cases) {
    Rows rows;
    std::string error;
    EXPECT_TRUE(CsvReader::Read(c.text, rows, error)) << c.what << ": " << error;
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(CsvReader, MalformedQuotesNameTheirLine) {
  Rows rows;
  std::string error;
  EXPECT_FALSE(CsvReader::Read("a,b\nc,\"open\nstill", rows, error));
  EXPECT_EQ(error, "line 2: a quoted cell is never closed");
  // Rows completed before the fault stay in the output, so callers must look at the return value
  // and not at whether rows is empty.
  EXPECT_EQ(rows, (Rows{{"a", "b"}}));
  EXPECT_FALSE(CsvReader::Read("a\n\"x\"y,z", rows, error));
  EXPECT_EQ(error, "line 2: a quoted cell is followed by text");
}

}  // namespace
