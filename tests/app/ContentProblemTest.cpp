// The line that tells the player which content file the game can't use: the file and its first
// problem, put into the text table's form for the player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/ContentProblem.h"
#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "tests/support/TempDir.h"

namespace {

// A text service that knows one form of the line.
struct OneForm final : game::IL12N {
  std::string form;
  explicit OneForm(std::string f) : form(std::move(f)) {}
  std::string GetText(const std::string& key) override {
    return key == "fileCantLoad" ? form : key;
  }
  bool ExistKey(const std::string& key) override { return key == "fileCantLoad"; }
};

struct ContentProblemTest : ::testing::Test {
  testing_support::TempDir content{"content-problem"};
  std::unique_ptr<engine::Engine> e;

  void SetUp() override {
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes/Bad.json") << "[{\"name\": ";
    std::ofstream(content / "scenes/Good.json") << "[{\"name\": \"Root\"}]";
    engine::EngineOptions o;
    o.contentDir = content.str();
    e = std::make_unique<engine::Engine>(o);
    engine::Log::SetQuiet(true);
  }
  void TearDown() override { engine::Log::SetQuiet(false); }
};

TEST_F(ContentProblemTest, NamesTheFileAndItsFirstProblemInTheTablesForm) {
  // Before the text service is up: the English form.
  const std::string english = game::ContentProblem::Line("scenes/Bad.json");
  const std::string start = "scenes/Bad.json can't be loaded: ";
  ASSERT_EQ(english.rfind(start, 0), 0u) << english;
  const std::string reason = english.substr(start.size());
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason.find("scenes/Bad.json"), std::string::npos) << "the name is said once";
  EXPECT_EQ(english.find('\n'), std::string::npos) << "one line";

  // With the text service: its form, the reason put in as it stands.
  engine::ServiceCore core;
  core.Bind<game::IL12N>(std::make_unique<OneForm>("{1} ({0})"));
  EXPECT_EQ(game::ContentProblem::Line("scenes/Bad.json"), reason + " (scenes/Bad.json)");
  // A table without the row would show its key: the English form stands in.
  static_cast<OneForm*>(core.Get<game::IL12N>())->form = "fileCantLoad";
  EXPECT_EQ(game::ContentProblem::Line("scenes/Bad.json"), english);
}

TEST_F(ContentProblemTest, AWholeFileHasNoProblemToTell) {
  EXPECT_EQ(game::ContentProblem::Find("scenes/Good.json"), std::nullopt);
  EXPECT_EQ(game::ContentProblem::Line("scenes/Good.json"),
            "scenes/Good.json can't be loaded: see game.log");
  EXPECT_TRUE(game::ContentProblem::Find("scenes/Missing.json").has_value());
}

}  // namespace
