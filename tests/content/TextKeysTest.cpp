// Every text key that the game's code names, and every key that the shipped templates, scenes and
// data assets give to a text key field, has a row in the shipped text table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <source_location>
#include <string>
#include <vector>

#include "combat/Enemy.h"

#include "engine/core/Text.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentName.h"
#include "engine/data/TextKeyField.h"
#include "items/Item2.h"
#include "tests/content/ShippedContent.h"

namespace {

TEST(ShippedTexts, EveryTextKeyTheCodeAndTheContentNameHasAText) {
  std::vector<const engine::ContentName*> keys;
  bool battleStart = false;
  for (const engine::ContentName* name : engine::ContentName::All())
    if (name->kind() == engine::ContentKind::TextKey) {
      keys.push_back(name);
      battleStart = battleStart || name->str() == "gmb";
    }
  bool runTypeName = false;
  for (const engine::TextKeyField* field : engine::TextKeyField::All())
    runTypeName =
        runTypeName || (field->type() == "RunType" && field->path() == "runTypeLanguageKey");
  // Else the check below would pass on nothing: the declarations must be linked in.
  ASSERT_TRUE(battleStart) << "the combat flow's announcement key";
  ASSERT_TRUE(runTypeName) << "the run variant's name field";
  EXPECT_EQ(engine::CheckContentNames(content_test::ShippedContent().contentDir, keys),
            std::vector<std::string>{});
}

// The keys the cards build from a name: an item type's or a rarity's member name, an enemy's name
// and its flavour line (the name lower-cased with "1" added).
TEST(ShippedTexts, EveryKeyBuiltFromANameHasAText) {
  std::vector<std::unique_ptr<engine::ContentName>> keys;
  auto add = [&](const std::string& key) {
    keys.push_back(std::make_unique<engine::ContentName>(engine::ContentKind::TextKey, key.c_str(),
                                                         engine::ContentStatus::Made,
                                                         std::source_location::current()));
  };
  for (const auto& [name, value] : EnumInfoOf(static_cast<game::Item2::ItemType*>(nullptr)).members)
    add(name);
  for (const auto& [name, value] : EnumInfoOf(static_cast<game::Item2::Rarity*>(nullptr)).members)
    add(name);
  const std::string content = content_test::ShippedContent().contentDir;
  for (const auto& entry : std::filesystem::directory_iterator(content + "/templates/enemies")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json enemy = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(enemy.is_object() && enemy.contains("name")) << entry.path();
    const std::string name = game::Enemy::GetRealName(enemy["name"].get<std::string>());
    add(name);
    add(engine::ToLower(engine::Trim(name)) + "1");
  }
  std::vector<const engine::ContentName*> names;
  for (const auto& key : keys) names.push_back(key.get());
  EXPECT_EQ(engine::CheckContentNames(content, names, nullptr, {}), std::vector<std::string>{});
}

}  // namespace
