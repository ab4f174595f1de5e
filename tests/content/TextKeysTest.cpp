// Every text key that the game's code names, and every key that the shipped templates, scenes and
// data assets give to a text key field, has a row in the shipped text table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/ContentCheck.h"
#include "engine/data/ContentName.h"
#include "engine/data/TextKeyField.h"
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

}  // namespace
