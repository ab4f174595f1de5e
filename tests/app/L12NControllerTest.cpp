#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/ByteBuf.h"
#include "app/ITable.h"
#include "app/L12NController.h"
#include "app/Tables.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"

using engine::Log;
using game::L12NController;
namespace Game = game::cfg::Game;

namespace {

// A table service holding only the text table it was given.
class TextsOnly final : public game::ITable {
 public:
  explicit TextsOnly(Game::DTL12N texts) : texts_(std::move(texts)) {}
  const game::cfg::Tables& Tables() const override { return tables_; }
  const Game::DTGlobal& Global() const override { return tables_.DTGlobal(); }

 protected:
  const void* FindTable(std::type_index type) const override {
    return type == typeid(Game::DTL12N) ? &texts_ : nullptr;
  }

 private:
  Game::DTL12N texts_;
  game::cfg::Tables tables_;
};

// The text table file of these (key, English) rows, with an empty Chinese column.
Game::DTL12N TextTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(rows.size())};
  auto put = [&](const std::string& s) {
    bytes.push_back(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  };
  for (const auto& [key, en] : rows) {
    put(key);
    put(en);
    put("");
  }
  game::ByteBuf buf("game_dtl12n", bytes);
  return Game::DTL12N::Read(buf);
}

struct L12NFixture : ::testing::Test {
  engine::ServiceCore core;
  L12NController texts;

  void StartWith(const std::vector<std::pair<std::string, std::string>>& rows) {
    core.Bind<game::ITable>(std::make_unique<TextsOnly>(TextTable(rows)));
    core.Inject(texts);
    texts.Awake();
    engine::Task<void> start = texts.Start();
    ASSERT_TRUE(start.IsCompleted());
    start.Result();
  }
};

TEST_F(L12NFixture, KeysAreFoundUnderTheirLowerCaseFormOnly) {
  StartWith({{"Gm44_Title", "Hello"}, {"blank", ""}});

  struct Case {
    std::string key;
    bool exists;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"gm44_title", true, "Hello"},
           {"Gm44_Title", false, "Gm44_Title"},  // as written in the table: the key comes back
           {"blank", true, ""},                  // an empty text is a text, not a miss
           {"missing", false, "missing"},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(texts.ExistKey(c.key), c.exists);
    EXPECT_EQ(texts.GetText(c.key), c.text);
  }
}

TEST_F(L12NFixture, BeforeItsStartEveryLookupMisses) {
  core.Bind<game::ITable>(std::make_unique<TextsOnly>(TextTable({{"a", "A"}})));
  core.Inject(texts);
  EXPECT_FALSE(texts.ExistKey("a"));
  EXPECT_EQ(texts.GetText("a"), "a");
}

TEST_F(L12NFixture, AKeyRepeatedOnceLowerCasedKeepsTheFirstTextAndSaysSo) {
  Log::SetQuiet(true);
  Log::StartCapture();
  StartWith({{"Door", "first"}, {"door", "second"}, {"after", "still read"}});
  std::vector<std::string> lines = Log::Captured();
  Log::StopCapture();
  Log::SetQuiet(false);

  EXPECT_EQ(texts.GetText("door"), "first");
  EXPECT_EQ(texts.GetText("after"), "still read");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'door' repeats an earlier key"), std::string::npos) << lines[0];
}

}  // namespace
