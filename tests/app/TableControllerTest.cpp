#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ByteBuf.h"
#include "app/TableController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "framework/AssetKit.h"
#include "tools/tables/TableCompiler.h"

namespace fs = std::filesystem;
using engine::Log;
using game::TableController;
namespace Game = game::cfg::Game;
namespace Sdk = game::cfg::Sdk;

namespace {

// An engine over a content folder (the shipped one by default; the generated tables stand behind
// it) with the asset kit bound, and a table service ready to start.
struct TableServiceFixture : ::testing::Test {
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  TableController tables;

  void StartWith(const std::string& contentDir) {
    engine::EngineOptions options;
    options.contentDir = contentDir;
    e = std::make_unique<engine::Engine>(options);
    core = std::make_unique<engine::ServiceCore>();
    core->Bind<game::IAssetKit, game::IAssetKitInternal>(std::make_unique<game::AssetKit>());
    core->Inject(tables);
    tables.Awake();
    engine::Task<void> start = tables.Start();
    ASSERT_TRUE(start.IsCompleted()) << "the tables load at once";
    start.Result();
  }
  void SetUp() override {
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  void TearDown() override {
    core.reset();
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : Log::Captured())
      if (l.rfind("error: ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(TableServiceFixture, EveryShippedTableLoadsThroughTheService) {
  ASSERT_NE(std::getenv("PD_GENERATED_CONTENT_DIR"), nullptr);
  StartWith(std::string(PD_SOURCE_DIR) + "/content");
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  EXPECT_FALSE(tables.Global().Data().TestMode());
  EXPECT_EQ(tables.Tables().DTRedPoint().Data().Talent(), "talent");
  EXPECT_EQ(tables.Tables().DTDaily().DataList().size(), 14u)
      << "the first week and the later weeks";
  EXPECT_FALSE(tables.Tables().DTDailyTicket().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTShop().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTTalent().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTL12N().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTGuide().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTQuest().DataList().empty());

  EXPECT_EQ(tables.GetDataTable<Game::DTShop>(), &tables.Tables().DTShop());
  EXPECT_EQ(tables.GetDataTable<Sdk::DTDaily>(), &tables.Tables().DTDaily());
  EXPECT_EQ(tables.GetDataTable<Game::DTGlobal>(), &tables.Global());
  EXPECT_EQ(tables.GetDataTable<int>(), nullptr) << "a class that is no table";
}

// A content folder whose shop file is cut short, whose text file has a row size the text rows
// don't have (both sealed as the compiler seals them) and whose global table has one byte
// changed after sealing, the test mode switched on; the other tables come from the generated ones.
struct BadTableFixture : TableServiceFixture {
  fs::path dir = fs::temp_directory_path() / ("pd_tables_" + std::to_string(::getpid()));
  void SetUp() override {
    TableServiceFixture::SetUp();
    fs::create_directories(dir / "GameData");
    Write("game_dtshop", tools::SealTable({0x02, 0x03, 'a'}));  // 2 rows, then a string cut short
    Write("game_dtl12n", tools::SealTable({0x01, 0x01, 'k', 0x00, 0x00, 0x07}));  // a byte too many
    std::ifstream in(
        fs::path(std::getenv("PD_GENERATED_CONTENT_DIR")) / "GameData" / "game_dtglobal.bytes",
        std::ios::binary);
    std::vector<uint8_t> global{std::istreambuf_iterator<char>(in), {}};
    // The one row's last value is TestMode, just before the seal.
    global.at(global.size() - game::ByteBuf::kSealSize - 1) = 1;
    Write("game_dtglobal", global);
  }
  void TearDown() override {
    TableServiceFixture::TearDown();
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / "GameData" / (name + ".bytes"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(BadTableFixture, ARefusedFileIsLoggedWithItsNameAndOffsetAndItsTableStaysEmpty) {
  StartWith(dir.string());
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "error: configuration table refused, starting with it empty: game_dtglobal: "
                "offset 49: the check value does not match: the file is damaged",
                "error: configuration table refused, starting with it empty: game_dtshop: "
                "offset 1: string length 3 is past the end of the file (1 bytes left)",
                "error: configuration table refused, starting with it empty: game_dtl12n: "
                "offset 5: 1 bytes after the last row: the rows are not the expected size"}));
  EXPECT_FALSE(tables.Global().Data().TestMode()) << "the damaged byte is never read";
  EXPECT_TRUE(tables.Tables().DTShop().DataList().empty());
  EXPECT_TRUE(tables.Tables().DTL12N().DataList().empty());
  EXPECT_FALSE(tables.Tables().DTTalent().DataList().empty()) << "the other tables still load";
}

}  // namespace
