/*
 * Writes table files by hand, reads them through the real row classes and checks the values and
 * texts that come out. The rows carry no field names or separators, so the order of the reads is
 * the whole contract: one field skipped or read in the wrong width shifts all that follow. The
 * tests therefore look at late fields as well as early ones. Bytes collects the file contents and
 * hands them to a ByteBuf, which the table's Read then walks from the start.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/DRDaily.h"
#include "app/DRGlobal.h"
#include "app/DRL12N.h"
#include "app/DRShop.h"
#include "app/DRTalent.h"
#include "app/TableError.h"

using game::ByteBuf;
namespace Game = game::cfg::Game;
namespace Sdk = game::cfg::Sdk;

namespace {

// Writes rows in the table format, each integer in its widest form so every read crosses bytes.
struct Bytes {
  std::vector<uint8_t> out;
  // A 0xF0 marker, then four bytes with the highest first: 330 becomes F0 00 00 01 4A. The cast to
  // unsigned keeps the bit pattern of negative values.
  Bytes& Int(int32_t v) {
    out.push_back(0xF0);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(uint32_t(v) >> shift));
    return *this;
  }
  // A 0xFF marker, then eight bytes with the highest first, so -1 is nine bytes of 0xFF.
  Bytes& Long(int64_t v) {
    out.push_back(0xFF);
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(uint8_t(uint64_t(v) >> shift));
    return *this;
  }
  // Floats have no marker and go lowest byte first, the opposite of the integers: 0.5 is 00 00 00
  // 3F.
  Bytes& Float(float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(bits >> shift));
    return *this;
  }
  Bytes& Bool(bool v) {
    out.push_back(v ? 1 : 0);
    return *this;
  }
  Bytes& Str(const std::string& s) {
    // The length counts bytes, not characters. An empty string is just a length of 0.
    Int(int32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return *this;
  }
  ByteBuf Buf(const char* file) { return ByteBuf(file, out); }
};

TEST(TableRowsTest, TalentRowReadsEveryFieldAndWritesItsText) {
  Bytes b;
  // The row count, pushed as a single byte because small integers have a one-byte form.
  b.out.push_back(0x02);
  b.Int(101).Int(2).Int(1).Int(1).Float(0.5f).Float(-2.25f).Int(3).Int(40).Str("Dodge up");
  b.Int(102).Int(2).Int(2).Int(7).Float(0).Float(1).Int(0).Int(-5).Str("");
  ByteBuf buf = b.Buf("game_dttalent");
  const auto table = Game::DTTalent::Read(buf);
  ASSERT_EQ(table.DataList().size(), 2u);
  const auto& talent = table.Get(101);
  EXPECT_EQ(talent.Floor(), 2);
  EXPECT_EQ(talent.TalentType(), Game::TalentType::Legend);
  EXPECT_EQ(talent.StatType(), Game::StatsType::Dodge);
  // Exact comparison works because -2.25 has an exact binary form.
  EXPECT_EQ(talent.Pecent(), -2.25f);
  EXPECT_EQ(talent.ToString(),
            "{ Id:101,Floor:2,TalentType:Legend,StatType:Dodge,Value:0.5,Pecent:-2.25,"
            "UnlockLevel:3,Diamond:40,Description:Dodge up,}");
  // A talent type the enumeration lacks is written by number, not dropped.
  EXPECT_NE(table.Get(102).ToString().find("TalentType:2,StatType:ItemToken,"), std::string::npos)
      << table.Get(102).ToString();
}

TEST(TableRowsTest, GlobalRowReachesTestModeThroughEveryField) {
  Bytes b;
  b.out.push_back(0x01);
  b.Int(100).Int(20).Float(1.5f).Int(60).Int(30).Long(86400000).Long(-1).Int(3).Int(5);
  b.Long(1).Long(2).Long(3).Long(4).Int(6).Int(7).Int(8).Int(9).Int(10);
  // 1 << 40 does not fit in 32 bits, so reading this field as an int would lose it.
  b.Long(int64_t(1) << 40).Long(11).Long(12).Bool(true);
  ByteBuf buf = b.Buf("game_dtglobal");
  const auto global = Game::DTGlobal::Read(buf);
  EXPECT_EQ(global.Data().StartGold(), 100);
  EXPECT_EQ(global.Data().RdmPPWalletPreDur(), -1);
  EXPECT_EQ(global.Data().ActivateOrder(), int64_t(1) << 40);
  EXPECT_TRUE(global.Data().TestMode());
  // rfind with position 0 matches only at the start, so this checks the beginning of the text.
  EXPECT_EQ(global.Data().ToString().rfind("{ 初始金币:100,广告金币:20,ReelCount:1.5,", 0), 0u);

  // One field short: the file ends where TestMode should be.
  b.out.pop_back();
  ByteBuf cut = b.Buf("game_dtglobal");
  try {
    Game::DTGlobal::Read(cut);
    ADD_FAILURE() << "a row without TestMode loaded";
  } catch (const game::TableError& e) {
    EXPECT_EQ(e.Offset(), b.out.size()) << e.what();
    EXPECT_EQ(e.FileName(), "game_dtglobal");
  }
}

TEST(TableRowsTest, StringKeyedTablesAndAnEmptyTextTable) {
  Bytes shop;
  shop.out.push_back(0x02);
  shop.Str("gem_small").Int(60).Str("icon_gem").Str("gem_big").Int(330).Str("");
  ByteBuf shopBuf = shop.Buf("game_dtshop");
  const auto rows = Game::DTShop::Read(shopBuf);
  EXPECT_EQ(rows.Get("gem_big").Amount(), 330);
  EXPECT_EQ(rows.GetOrDefault("gem_none"), nullptr);

  Bytes daily;
  daily.out.push_back(0x01);
  daily.Int(1).Str("Day 1").Str("coin").Int(3).Int(50);
  ByteBuf dailyBuf = daily.Buf("sdk_dtdaily");
  EXPECT_EQ(Sdk::DTDaily::Read(dailyBuf).Get(1).Type(), Sdk::dailytype::Prize);

  // A count of 0 and nothing after it is a valid file, not a damaged one.
  ByteBuf empty("game_dtl12n", {0x00});
  EXPECT_TRUE(Game::DTL12N::Read(empty).DataList().empty());
}

}  // namespace
