#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

TEST(ContentCheck, ValidContentHasNoProblems) {
  EXPECT_EQ(CheckContent(datatest::FixtureDir()), Lines{}) << "with an engine of its own";
  EngineOptions o;
  o.contentDir = datatest::FixtureDir("broken");
  Engine e(o);
  EXPECT_EQ(CheckContent(datatest::FixtureDir()), Lines{})
      << "inside a running engine over another folder";
  EXPECT_EQ(World::Get().LiveObjectCount(), 0u);
  EXPECT_FALSE(AssetDatabase::IsLoaded("templates/Sword.json"))
      << "the check keeps a cache of its own";
}

TEST(ContentCheck, ListsEveryBadFileAndReference) {
  const std::string dir = datatest::FixtureDir("broken");
  const std::string missing = "no such file in the content folder '" + dir + "'";
  Lines problems = CheckContent(dir);
  EXPECT_EQ(problems,
            (Lines{
                "Invalid.json: invalid JSON: parse error at line 2, column 1: syntax error while "
                "parsing object key - "
                "unexpected end of input; expected string literal",
                "data/Unknown.json: /type: unknown data asset type 'NoSuchData' (expected one of "
                "OtherData, ZoneData)",
                "scenes/Bad.json: /1/template: bad template reference (templates/Nowhere.json: " +
                    missing + ")",
                "templates/BadAsset.json: /components/0/fields/drop: asset of the wrong type "
                "(expected Template)",
                "templates/BadAsset.json: /components/0/fields/icon: bad asset reference "
                "(atlases/Missing.atlas: " +
                    missing + ")",
                "templates/BadField.json: /components/0/fields/damag: unknown field",
                "templates/LoopA.json: /children/0/template: bad template reference "
                "(templates/LoopB.json: "
                "/children/0/template: bad template reference (templates/LoopA.json: refers back "
                "to itself while "
                "loading (templates/LoopA.json -> templates/LoopB.json -> templates/LoopA.json)))",
                "templates/LoopB.json: /children/0/template: bad template reference "
                "(templates/LoopA.json: "
                "/children/0/template: bad template reference (templates/LoopB.json: refers back "
                "to itself while "
                "loading (templates/LoopB.json -> templates/LoopA.json -> templates/LoopB.json)))",
            }));
  EXPECT_EQ(CheckContent(dir + "/nope"), Lines{dir + "/nope: no such content folder"});
}

}  // namespace
