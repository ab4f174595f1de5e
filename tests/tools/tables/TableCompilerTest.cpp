/*
 * Checks that table sources survive the trip from text to bytes and back into the game's row
 * classes, and that altered bytes are refused. CompileTable turns tab-separated text into bytes,
 * ByteBuf::OfTableFile opens them under a table name, and the table class's Read builds the rows.
 * The last two tests take the tables the build left under PD_GENERATED_CONTENT_DIR and fail if
 * that variable is not set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/DRDaily.h"
#include "app/DRDailyTicket.h"
#include "app/DRGlobal.h"
#include "app/DRGuide.h"
#include "app/DRL12N.h"
#include "app/DRQuest.h"
#include "app/DRRedPoint.h"
#include "app/DRShop.h"
#include "app/DRTalent.h"
#include "app/TableError.h"
#include "app/Tables.h"
#include "tools/tables/TableCompiler.h"

using game::ByteBuf;
using game::TableError;
namespace Game = game::cfg::Game;
namespace Sdk = game::cfg::Sdk;

namespace {

// What the compiler writes, the loader reads back, at the edge of every width.
TEST(TableCompilerTest, CompactWidthsRoundTripThroughTheLoader) {
  // Pairs on both sides of each seven-bit step: 0x7F is the last value of 7 bits and 0x80 the
  // first of 8, then the same at 14, 21 and 28 bits. A limit that is off by one fails on one of a
  // pair.
  const std::vector<uint32_t> small = {0,        0x7F,     0x80,       0x3FFF,     0x4000,
                                       0x1FFFFF, 0x200000, 0x0FFFFFFF, 0x10000000, 0xFFFFFFFF};
  // Goes on with the steps at 28, 35, 42, 49 and 56 bits, then the largest 64-bit value.
  const std::vector<uint64_t> large = {0x0FFFFFFF,
                                       0x10000000,
                                       0x7FFFFFFFFull,
                                       0x800000000ull,
                                       0x3FFFFFFFFFFull,
                                       0x40000000000ull,
                                       0x1FFFFFFFFFFFFull,
                                       0x2000000000000ull,
                                       0xFFFFFFFFFFFFFFull,
                                       0x100000000000000ull,
                                       std::numeric_limits<uint64_t>::max()};
  // All values share one buffer with nothing between them, so they must be read in the order
  // written, and one wrong width upsets the reads after it.
  std::vector<uint8_t> bytes;
  for (uint32_t v : small) tools::WriteCompactUint(bytes, v);
  for (uint64_t v : large) tools::WriteCompactUlong(bytes, v);
  ByteBuf buf("widths", bytes);
  for (uint32_t v : small) EXPECT_EQ(buf.ReadUint(), v);
  for (uint64_t v : large) EXPECT_EQ(buf.ReadUlong(), v);
  // Shows that the reader took exactly the bytes the writer made.
  EXPECT_EQ(buf.Remaining(), 0u);
}

TEST(TableCompilerTest, ASourceCompilesToTheRowsTheLoaderReads) {
  // The first row ends in \r\n and the second in \n. Its \\n and \\t are two characters each in
  // the source, which the compiler turns into a line break and a tab. The second row ends in a
  // tab, so its last field is there but empty.
  const std::string source =
      "# a comment\n"
      "\n"
      "Id:int\tFloor:int\tTalentType:int\tStatType:int\tValue:float\tPecent:float\t"
      "UnlockLevel:int\tDiamond:int\tDescription:string\n"
      "7\t2\t1\t10\t1.5\t-0.25\t300\t-1\tline one\\nwith\\ttab\r\n"
      "8\t0\t0\t0\t0\t0\t0\t0\t\n";
  ByteBuf buf =
      ByteBuf::OfTableFile("game_dttalent", tools::CompileTable("game_dttalent.tsv", source));
  const auto table = Game::DTTalent::Read(buf);
  ASSERT_EQ(table.DataList().size(), 2u);
  const auto& row = table.Get(7);
  // The source holds the plain number 10; the row class gives it back as the enum value.
  EXPECT_EQ(row.StatType(), Game::StatsType::DoubleDamage);
  // Exact comparison works because -0.25 has an exact binary form.
  EXPECT_EQ(row.Pecent(), -0.25f);
  EXPECT_EQ(row.UnlockLevel(), 300);
  EXPECT_EQ(row.Diamond(), -1);
  EXPECT_EQ(row.Description(), "line one\nwith\ttab");
  EXPECT_EQ(table.Get(8).Description(), "");
}

TEST(TableCompilerTest, BadSourcesNameTheLineAndField) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"Id:int\tName:text\n", "t.tsv:1: kind 'text'"},
      {"Id\n", "t.tsv:1: field 'Id': expected Name:kind"},
      {"Id:int\tOn:bool\n1\n", "t.tsv:2: 1 values for 2 fields"},
      {"Id:int\n1x\n", "t.tsv:2: Id: '1x' is not a number"},
      {"Id:int\n99999999999\n", "t.tsv:2: Id: '99999999999' is not a number"},
      {"On:bool\nyes\n", "t.tsv:2: On: 'yes': expected true or false"},
      {"S:string\n\\q\n", "t.tsv:2: S: unknown escape"},
      {"# only a comment\n", "t.tsv: no line naming the fields"},
  };
  for (const auto& c : cases) {
    try {
      tools::CompileTable("t.tsv", c.source);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.source << ": compiled";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Gives no bytes both when the variable is unset and when the file is missing. Callers rely on
// OfTableFile refusing an empty table, which the damage test checks.
std::vector<uint8_t> Shipped(const std::string& name) {
  const char* dir = std::getenv("PD_GENERATED_CONTENT_DIR");
  if (dir == nullptr) return {};
  std::ifstream in(std::filesystem::path(dir) / "GameData" / (name + ".bytes"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For tables with a list of rows. Those holding a single record, such as DTGlobal, are read
// through Data() instead.
template <typename Table>
size_t RowsOf(const std::string& name) {
  ByteBuf buf = ByteBuf::OfTableFile(name, Shipped(name));
  return Table::Read(buf).DataList().size();
}

// The build compiles content/tables; every shipped table must load back with its row type.
TEST(TableCompilerTest, EveryShippedTableLoads) {
  ASSERT_NE(std::getenv("PD_GENERATED_CONTENT_DIR"), nullptr);
  ByteBuf global = ByteBuf::OfTableFile("game_dtglobal", Shipped("game_dtglobal"));
  EXPECT_FALSE(Game::DTGlobal::Read(global).Data().TestMode());
  ByteBuf redPoint = ByteBuf::OfTableFile("game_dtredpoint", Shipped("game_dtredpoint"));
  EXPECT_EQ(Game::DTRedPoint::Read(redPoint).Data().Talent(), "talent");
  // Only the daily table has a fixed row count; the tables below need just one row, so their
  // content can grow without a change here.
  EXPECT_EQ(RowsOf<Sdk::DTDaily>("sdk_dtdaily"), 14u) << "the first week and the later weeks";
  EXPECT_GT(RowsOf<Game::DTDailyTicket>("game_dtdailyticket"), 0u);
  EXPECT_GT(RowsOf<Game::DTShop>("game_dtshop"), 0u);
  EXPECT_GT(RowsOf<Game::DTTalent>("game_dttalent"), 0u);
  EXPECT_GT(RowsOf<Game::DTL12N>("game_dtl12n"), 0u);
  EXPECT_GT(RowsOf<Game::DTGuide>("game_dtguide"), 0u);
  EXPECT_GT(RowsOf<Game::DTQuest>("game_dtquest"), 0u);
}

// A compiled table is refused with its name when any one byte of it is changed, when it is cut
// short or when bytes are added: a changed byte once switched the global table's test mode on.
TEST(TableCompilerTest, ADamagedShippedTableIsRefusedWithItsName) {
  ASSERT_NE(std::getenv("PD_GENERATED_CONTENT_DIR"), nullptr);
  // Takes the names from the loader's own list, so a table added there is tested as well.
  for (const std::string& name : game::cfg::Tables::FileNames()) {
    const std::vector<uint8_t> whole = Shipped(name);
    // Also guards the unsigned subtractions below, which would wrap to a huge number for a file
    // shorter than the seal.
    ASSERT_GE(whole.size(), ByteBuf::kSealSize) << name;
    // The untouched table must load first, or the refusals below would prove nothing about the
    // change.
    EXPECT_NO_THROW(ByteBuf::OfTableFile(name, whole)) << name;
    // Takes its bytes by value because they are moved into the loader; whole stays intact for the
    // next change.
    const auto refused = [&](std::vector<uint8_t> bytes, const std::string& change) {
      try {
        ByteBuf::OfTableFile(name, std::move(bytes));
        ADD_FAILURE() << name << ": read with " << change;
      } catch (const TableError& e) {
        EXPECT_EQ(e.FileName(), name);
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
      }
    };
    // Every byte of the small tables; the long text table at a stride, and its seal whole.
    std::vector<size_t> positions;
    // Each position costs three loads. A table of 1024 bytes is tried at every byte, one of 1025
    // at 0, 61, 122 and so on.
    const size_t stride = whole.size() > 1024 ? 61 : 1;
    for (size_t at = 0; at < whole.size() - ByteBuf::kSealSize; at += stride)
      positions.push_back(at);
    for (size_t at = whole.size() - ByteBuf::kSealSize; at < whole.size(); ++at)
      positions.push_back(at);
    for (size_t at : positions) {
      // Flips the lowest bit, the highest bit and all bits. XOR with a value other than zero
      // changes the byte whatever it held.
      for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] ^= flip;
        refused(bytes, "byte " + std::to_string(at) + " ^ " + std::to_string(flip));
      }
    }
    refused({whole.begin(), whole.end() - 1}, "the last byte cut");
    refused({whole.begin() + 1, whole.end()}, "the first byte cut");
    refused({}, "no bytes");
    std::vector<uint8_t> longer = whole;
    // The extra byte is zero, so even plain padding must be refused.
    longer.push_back(0);
    refused(longer, "a byte added");
  }
}

}  // namespace
