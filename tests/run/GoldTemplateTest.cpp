// The content check of the run director's gold template: its stack must start at 0, because
// every maker of a pile sets the amount it gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/ContentCheck.h"

namespace {

// Writes a small content folder with four gold templates and one director for each, runs the
// content check over it once, and then looks for each director's file among the reported problems.
TEST(GoldTemplate, TheCheckNamesAGoldStackThatDoesNotStartAtZero) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("pd-gold-check-" + std::to_string(::getpid()));
  fs::create_directories(dir / "templates");
  auto write = [&](const std::string& file, const nlohmann::json& j) {
    std::ofstream(dir / file) << j.dump();
  };
  auto gold = [](const char* name, const nlohmann::json& fields) {
    nlohmann::json stack{{"type", "StackableItem"}};
    // A null leaves "fields" out altogether, so the template relies on the component's default
    // amount.
    if (!fields.is_null()) stack["fields"] = fields;
    return nlohmann::json{{"name", name}, {"components", {stack}}};
  };
  write("templates/Zero.json", gold("Zero", {{"amount", 0}}));
  write("templates/One.json", gold("One", {{"amount", 1}}));
  write("templates/Unset.json", gold("Unset", nullptr));
  write("templates/Plain.json", {{"name", "Plain"}});
  for (const char* g : {"Zero", "One", "Unset", "Plain"})
    write(std::string("templates/Uses") + g + ".json",
          {{"name", "Director"},
           {"components",
            {{{"type", "GameManager"},
              {"fields", {{"goldPrefab", std::string("templates/") + g + ".json"}}}}}}});
  const std::vector<std::string> problems = engine::CheckContent(dir.string());
  // The problems are plain strings by now, so the folder can go before the checks and is not left
  // behind when one fails.
  fs::remove_all(dir);

  // A problem counts when its line starts with the file and mentions both goldPrefab and the given
  // words, so other complaints about these tiny templates do not matter.
  auto reported = [&](const std::string& file, const std::string& what) {
    for (const std::string& p : problems)
      if (p.rfind(file, 0) == 0 && p.find("goldPrefab") != p.npos && p.find(what) != p.npos)
        return true;
    return false;
  };
  // "gold" is already part of "goldPrefab", so this rules out every goldPrefab problem for the
  // file, not just one wording.
  EXPECT_FALSE(reported("templates/UsesZero.json", "gold"));
  EXPECT_TRUE(reported("templates/UsesOne.json", "amount must be 0"));
  EXPECT_TRUE(reported("templates/UsesUnset.json", "amount must be 0"));  // the default is 1
  EXPECT_TRUE(reported("templates/UsesPlain.json", "needs a StackableItem"));
}

}  // namespace
