/*
 * Checks how ByteBuf decodes hand-written bytes: variable-width integers, floats, bools and
 * strings, and how it refuses input that ends too soon. The tables pair input bytes with the
 * expected value or error, and each case gets a fresh buffer. Successful reads are also judged by
 * the position they leave behind, since one byte too many or too few would shift every later
 * value. Failed reads must throw a TableError and leave the position at the start of the value
 * that couldn't be read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/TableError.h"

using game::ByteBuf;
using game::TableError;

namespace {

// The name given here is the file name the error test expects in each message.
ByteBuf Buf(std::vector<uint8_t> bytes) { return ByteBuf("game_dttest", std::move(bytes)); }

// The value is 64 bits wide so that the 32-bit and the 64-bit tables can share the type.
struct CompactCase {
  std::vector<uint8_t> bytes;
  uint64_t value;
};

// Each width at the edges of its first byte, and the examples of the format.
TEST(ByteBufTest, Compact32ReadsEachWidthAndItsBoundaries) {
  // The leading one bits of the first byte give the width, its remaining bits are the top of the
  // value, and the other bytes follow with the highest first. For 0x81 0x02 the prefix 10 means
  // two bytes: 0x81 without its prefix is 1, and 1 * 256 + 2 = 258.
  const std::vector<CompactCase> cases = {
      {{0x00}, 0},
      {{0x7F}, 0x7F},
      {{0x80, 0x80}, 0x80},
      {{0x81, 0x02}, 258},
      {{0xBF, 0xFF}, 0x3FFF},
      {{0xC0, 0x40, 0x00}, 0x4000},
      {{0xDF, 0xFF, 0xFF}, 0x1FFFFF},
      {{0xE0, 0x20, 0x00, 0x00}, 0x200000},
      {{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
      {{0xF0, 0x00, 0x00, 0x01, 0x00}, 256},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
      // The low bits of a five-byte first byte are not part of the value.
      {{0xF7, 0x12, 0x34, 0x56, 0x78}, 0x12345678},
  };
  for (const auto& c : cases) {
    ByteBuf buf = Buf(c.bytes);
    // The cast to int makes the message print a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(buf.ReadUint(), c.value) << "first byte " << int(c.bytes[0]);
    EXPECT_EQ(buf.Position(), c.bytes.size()) << "first byte " << int(c.bytes[0]);
  }
}

TEST(ByteBufTest, Compact32SignedTakesTheSameBits) {
  // Two five-byte values in a row. 0xFFFFFFFF is read as -1 and 0x80000000 as the smallest int32,
  // so the sign comes straight from the top bit with no further encoding.
  ByteBuf buf = Buf({0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x80, 0x00, 0x00, 0x00});
  EXPECT_EQ(buf.ReadInt(), -1);
  EXPECT_EQ(buf.ReadInt(), std::numeric_limits<int32_t>::min());
}

TEST(ByteBufTest, Compact64ReadsEachWidthAndItsBoundaries) {
  // Up to four bytes this matches the 32-bit form. From 0xF0 on the low bits of the first byte do
  // count: 0xF7 carries 7 above four bytes of 0xFF, giving 0x7FFFFFFFF. The widths go on up to
  // nine bytes, where 0xFF is only a marker and the next eight bytes hold the whole value.
  const std::vector<CompactCase> cases = {
      {{0x7F}, 0x7F},
      {{0xBF, 0xFF}, 0x3FFF},
      {{0xDF, 0xFF, 0xFF}, 0x1FFFFF},
      {{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
      {{0xF0, 0x10, 0x00, 0x00, 0x00}, 0x10000000},
      {{0xF7, 0xFF, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFFFull},
      {{0xF8, 0x08, 0x00, 0x00, 0x00, 0x00}, 0x800000000ull},
      {{0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x3FFFFFFFFFFull},
      {{0xFC, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x40000000000ull},
      {{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x1FFFFFFFFFFFFull},
      {{0xFE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x2000000000000ull},
      {{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFFFFFFFull},
      {{0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}, 1},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFFFFFFFFFull},
  };
  for (const auto& c : cases) {
    ByteBuf buf = Buf(c.bytes);
    EXPECT_EQ(buf.ReadUlong(), c.value) << "first byte " << int(c.bytes[0]);
    EXPECT_EQ(buf.Position(), c.bytes.size()) << "first byte " << int(c.bytes[0]);
  }
  ByteBuf negative = Buf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE});
  EXPECT_EQ(negative.ReadLong(), -2);
}

TEST(ByteBufTest, FloatsAreLittleEndianAndBoolsAreAnyNonZeroByte) {
  // The bytes 00 00 C0 3F, lowest first, form 0x3FC00000, which is 1.5; the next four form
  // 0xBF800000, which is -1. Three bools use up the remaining bytes.
  ByteBuf buf = Buf({0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x01, 0x7F});
  EXPECT_EQ(buf.ReadFloat(), 1.5f);
  EXPECT_EQ(buf.ReadFloat(), -1.0f);
  EXPECT_FALSE(buf.ReadBool());
  EXPECT_TRUE(buf.ReadBool());
  EXPECT_TRUE(buf.ReadBool());
  EXPECT_EQ(buf.Remaining(), 0u);
}

TEST(ByteBufTest, StringsTakeTheirLengthInBytes) {
  // "hé" is three bytes of UTF-8; a zero length and a negative one are both the empty string.
  ByteBuf buf = Buf({0x03, 'h', 0xC3, 0xA9, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'x'});
  EXPECT_EQ(buf.ReadString(), "h\xC3\xA9");
  EXPECT_EQ(buf.ReadString(), "");
  // One length byte, three text bytes and one zero length make five.
  EXPECT_EQ(buf.Position(), 5u);
  EXPECT_EQ(buf.ReadString(), "");
  // Reading "x" here shows that the negative length used up its own five bytes and nothing after
  // them.
  EXPECT_EQ(buf.ReadString(), "x");
  EXPECT_EQ(buf.Remaining(), 0u);
}

// One refused read. The offset is where the failing value starts, not where the bytes run out, and
// the message is a fragment to look for. The reader is a plain function pointer, so its lambda
// can't capture anything.
struct BadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  void (*read)(ByteBuf&);
  size_t offset;
  const char* message;
};

// Every failure names the file and the offset where the bad value starts.
TEST(ByteBufTest, ReadsPastTheEndAreRefusedWithFileAndOffset) {
  // Some cases first read a good value so that the expected offset isn't zero. In the string case
  // with length 5, a bool takes byte 0, the length sits at offset 1, and two bytes remain. A row
  // count is held against the bytes left too: 0xC0 0x10 0x00 is 4096 with one byte remaining.
  const std::vector<BadCase> cases = {
      {"empty file", {}, [](ByteBuf& b) { b.ReadUint(); }, 0, "the file ends inside a 1-byte"},
      {"two-byte integer cut",
       {0x05, 0x81},
       [](ByteBuf& b) { b.ReadUint(), b.ReadUint(); },
       1,
       "the file ends inside a 2-byte integer"},
      {"five-byte integer cut",
       {0xF0, 0x00, 0x00},
       [](ByteBuf& b) { b.ReadUint(); },
       0,
       "5-byte integer"},
      {"nine-byte long cut",
       {0xFF, 0, 0, 0, 0, 0, 0, 0},
       [](ByteBuf& b) { b.ReadUlong(); },
       0,
       "9-byte long integer"},
      {"float cut",
       {0x01, 0x00, 0x00, 0x80},
       [](ByteBuf& b) { b.ReadBool(), b.ReadFloat(); },
       1,
       "4-byte float"},
      {"bool at the end", {}, [](ByteBuf& b) { b.ReadBool(); }, 0, "1-byte bool"},
      {"string length past the end",
       {0x00, 0x05, 'a', 'b'},
       [](ByteBuf& b) { b.ReadBool(), b.ReadString(); },
       1,
       "string length 5 is past the end of the file (2 bytes left)"},
      {"string one byte longer than the bytes left",
       {0x03, 'a', 'b'},
       [](ByteBuf& b) { b.ReadString(); },
       0,
       "string length 3 is past the end of the file (2 bytes left)"},
      {"huge string length",
       {0xEF, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { b.ReadString(); },
       0,
       "string length 268435455"},
      {"row count past the end",
       {0xC0, 0x10, 0x00, 0x01},
       [](ByteBuf& b) { b.ReadSize(); },
       0,
       "row count 4096 is past the end of the file (1 bytes left)"},
  };
  for (const auto& c : cases) {
    ByteBuf buf = Buf(c.bytes);
    try {
      // Must throw; coming back normally reaches the failure line below, so a case can't pass
      // without an error.
      c.read(buf);
      ADD_FAILURE() << c.name << ": read without an error";
    } catch (const TableError& e) {
      EXPECT_EQ(e.FileName(), "game_dttest") << c.name;
      EXPECT_EQ(e.Offset(), c.offset) << c.name;
      // Even when a string's length was decoded before the refusal, the position has to be back at
      // the first byte of that length.
      EXPECT_EQ(buf.Position(), c.offset) << c.name;
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("game_dttest: offset " + std::to_string(c.offset) + ": ", 0), 0u)
          << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    }
  }
}

}  // namespace
