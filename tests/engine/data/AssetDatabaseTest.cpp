/*
 * Loads assets from fixture folders and checks which instance comes back, what is logged and when
 * asynchronous loads finish. The cache belongs to the running engine, so a test builds an engine
 * over a content folder before it loads anything. Synchronous loads return null and log a line on
 * failure, whereas building a data asset straight from JSON hands its problems back in a list.
 * Asynchronous loads finish only when the engine is stepped, so those tests look at the state both
 * before and after a step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"

using namespace engine;
using datatest::ZoneData;
using Lines = std::vector<std::string>;

namespace {

// The engine takes its content folder from these options when it is constructed, so another
// fixture folder means another engine.
EngineOptions Content(const std::string& dir = "content") {
  EngineOptions o;
  o.contentDir = datatest::FixtureDir(dir);
  return o;
}

// Loads `path` and returns the errors it logged.
Lines LoadErrors(const std::string& path) {
  // Capture has to begin before the load, because the error is logged during the call. The
  // returned lines carry the log's "error: " prefix.
  Log::StartCapture();
  EXPECT_EQ(AssetDatabase::Load(path), nullptr) << path;
  return Log::StopCapture();
}

TEST(AssetDatabase, APathGivesTheSameInstanceWhileItIsCached) {
  Engine e(Content());
  auto a = AssetDatabase::Load<Template>("templates/Gem.json");
  // Later lines dereference the pointer, so a failed load must end the test here instead of
  // crashing it.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->path(), "templates/Gem.json");
  EXPECT_EQ(a->name(), "Gem");
  EXPECT_EQ(AssetDatabase::Load("templates/Gem.json"), a);
  EXPECT_TRUE(AssetDatabase::IsLoaded("templates/Gem.json"));

  AssetDatabase::UnloadUnused();
  EXPECT_TRUE(AssetDatabase::IsLoaded("templates/Gem.json")) << "still held here";
  const Template* before = a.get();
  // This drops the last reference outside the cache, which is what lets the second sweep remove
  // the asset. The first sweep had to leave it alone.
  a.reset();
  AssetDatabase::UnloadUnused();
  EXPECT_FALSE(AssetDatabase::IsLoaded("templates/Gem.json"));
  auto fresh = AssetDatabase::Load<Template>("templates/Gem.json");
  ASSERT_TRUE(fresh);
  (void)before;  // the address may be reused; identity is only promised while cached
}

TEST(AssetDatabase, EachEngineStartsWithAnEmptyCache) {
  // Declared outside the inner block so that the asset outlives the first engine. Because it is
  // still alive, its address can't be reused, and the inequality below proves that a second
  // instance was made.
  std::shared_ptr<Asset> first;
  {
    Engine e(Content());
    first = AssetDatabase::Load("data/Other.json");
  }
  Engine e(Content());
  EXPECT_FALSE(AssetDatabase::IsLoaded("data/Other.json"));
  EXPECT_NE(AssetDatabase::Load("data/Other.json"), first);
}

TEST(AssetDatabase, FailuresAreLoggedPrecisely) {
  Engine e(Content());
  const std::string dir = datatest::FixtureDir();
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {"templates/Nope.json",
       "templates/Nope.json: no such file in the content folder '" + dir + "'"},
      {"notes/readme.txt", "notes/readme.txt: no loader for '.txt' files"},
      {"templates/Gem", "templates/Gem: no loader for files without an extension"},
      {"/templates/Gem.json",
       "/templates/Gem.json: asset paths are relative to the content folder"},
      {"templates/../templates/Gem.json",
       "templates/../templates/Gem.json: asset paths can't have empty, '.' or '..' parts"},
      {"templates//Gem.json",
       "templates//Gem.json: asset paths can't have empty, '.' or '..' parts"},
      {"templates\\Gem.json", "templates\\Gem.json: asset paths use '/' between folders"},
      {"", "empty asset path"},
      {"atlases/Icons.atlas#nope", "atlases/Icons.atlas: has no sub-asset 'nope'"},
      {"atlases/Icons.atlas#", "atlases/Icons.atlas#: no sub-asset name after '#'"},
      {"data/Cave.json#x", "data/Cave.json: has no sub-assets (asked for 'x')"},
  };
  // Each bad path must give exactly one line. When the container loads but lacks the part, the
  // message names the container and the part separately; when nothing follows the '#', the path is
  // quoted as it was given.
  for (auto& c : cases) EXPECT_EQ(LoadErrors(c.path), Lines{"error: " + c.error});

  Log::StartCapture();
  // The file itself is valid, and it is the requested type that doesn't match. A typed load then
  // gives null and logs both type names, rather than returning an asset of another type.
  EXPECT_EQ(AssetDatabase::Load<ZoneData>("templates/Gem.json"), nullptr);
  EXPECT_EQ(Log::StopCapture(),
            Lines{"error: templates/Gem.json: expected a ZoneData asset, found a Template"});
}

TEST(AssetDatabase, BrokenFilesAreRefusedWithEveryProblem) {
  Engine e(Content("broken"));
  EXPECT_EQ(LoadErrors("Invalid.json"),
            Lines{"error: Invalid.json: invalid JSON: parse error at line 2, column 1: syntax "
                  "error while parsing "
                  "object key - unexpected end of input; expected string literal"});
  EXPECT_EQ(LoadErrors("data/Unknown.json"),
            Lines{"error: data/Unknown.json: /type: unknown data asset type 'NoSuchData' (expected "
                  "one of OtherData, "
                  "ZoneData)"});
  // The two templates contain each other. Each reference wraps the message of the one below it, so
  // the text goes from the first file through the second to the point where the first is met
  // again, with the whole chain spelled out.
  EXPECT_EQ(
      LoadErrors("templates/LoopA.json"),
      Lines{"error: templates/LoopA.json: /children/0/template: bad template reference "
            "(templates/LoopB.json: "
            "/children/0/template: bad template reference (templates/LoopA.json: refers back to "
            "itself while "
            "loading (templates/LoopA.json -> templates/LoopB.json -> templates/LoopA.json)))"});
  // The second template failed as part of the loop, so it must not stay behind in the cache half
  // loaded.
  EXPECT_FALSE(AssetDatabase::IsLoaded("templates/LoopB.json"));
}

TEST(AssetDatabase, SubAssetsComeFromTheirContainer) {
  Engine e(Content());
  // The part is requested before its atlas on purpose: the atlas loaded afterwards must hold this
  // very instance, not a second copy of it.
  auto sword = AssetDatabase::Load("atlases/Icons.atlas#sword");
  auto atlas = AssetDatabase::Load<datatest::TestAtlas>("atlases/Icons.atlas");
  ASSERT_TRUE(sword && atlas);
  EXPECT_EQ(sword, atlas->parts.at("sword"));
  EXPECT_EQ(sword->path(), "atlases/Icons.atlas#sword");
  EXPECT_EQ(AssetDatabase::Load("atlases/Icons.atlas#sword"), sword);
}

TEST(AssetDatabase, DataAssetsLoadTheirFieldsAndShareInstancesRoundALoop) {
  Engine e(Content());
  auto dungeon = AssetDatabase::Load<ZoneData>("data/Dungeon.json");
  ASSERT_TRUE(dungeon);
  EXPECT_EQ(dungeon->name(), "Dungeon");
  EXPECT_EQ(dungeon->TypeName(), "ZoneData");
  EXPECT_EQ(dungeon->title, "Dungeon");
  EXPECT_EQ(dungeon->floors, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(dungeon->kind, datatest::Kind::Heal);
  // A reference field holds the cached instance, so loading the same path separately gives an
  // equal pointer.
  EXPECT_EQ(dungeon->boss, AssetDatabase::Load<Template>("templates/Sword.json"));
  ASSERT_TRUE(dungeon->next);
  EXPECT_EQ(dungeon->next->title, "Cave");
  // Data assets may refer to each other in a circle, unlike templates, where a loop is an error.
  EXPECT_EQ(dungeon->next->next, dungeon) << "a loop of references meets the same instance";
  EXPECT_EQ(AssetDatabase::Load<ZoneData>("data/Cave.json"), dungeon->next);
}

TEST(AssetDatabase, DataAssetProblemsNameFileAndPath) {
  Engine e(Content());
  // Each row lists every problem in its JSON, not just the first. In the third row the bad floor
  // is reported before the bad kind although the kind is written first, so the expected order is
  // not the order of the text.
  struct Case {
    const char* json;
    Lines errors;
  } cases[] = {
      {R"({"type": "ZoneData", "fields": {"titel": "x"}})",
       {"zones/z.json: /fields/titel: unknown field"}},
      {R"({"type": "ZoneData", "fields": {"visits": 3}})",
       {"zones/z.json: /fields/visits: runtime state: not set from content"}},
      {R"({"type": "ZoneData", "fields": {"kind": "Fire", "floors": [1, "2"]}})",
       {"zones/z.json: /fields/floors/1: expected a whole number from -2147483648 to 2147483647",
        "zones/z.json: /fields/kind: expected one of Damage, Block, Heal"}},
      {R"({"type": "ZoneData", "fields": {"boss": "data/Cave.json"}})",
       {"zones/z.json: /fields/boss: asset of the wrong type (expected Template)"}},
      {R"({"type": "ZoneData", "fields": {"next": "data/Gone.json"}})",
       {"zones/z.json: /fields/next: bad asset reference (data/Gone.json: no such file in the "
        "content folder '" +
        datatest::FixtureDir() + "')"}},
      {R"({"type": "ZoneData", "field": {}})",
       {"zones/z.json: /field: unknown key (a data asset has type and fields)"}},
      {R"({"type": 3})", {"zones/z.json: /type: expected a data asset type name"}},
  };
  for (auto& c : cases) {
    Lines errors;
    // The JSON is already parsed and the path serves as the label in the messages, so no such file
    // has to exist. Problems arrive in the list passed in.
    EXPECT_EQ(DataAsset::FromJson("zones/z.json", nlohmann::json::parse(c.json), errors), nullptr)
        << c.json;
    EXPECT_EQ(errors, c.errors) << c.json;
  }
}

TEST(AssetDatabase, ADataAssetWhosePictureIsMissingLoadsWithoutItAndSaysSoOnce) {
  Engine e(Content());
  // These tests link no picture loader, so any picture fails to load.
  const std::string problem =
      "zones/z.json: /fields/boss: bad asset reference (sprites/gone.png: no loader for '.png' "
      "files)";
  Log::StartCapture();
  Lines errors;
  auto zone = std::dynamic_pointer_cast<ZoneData>(DataAsset::FromJson(
      "zones/z.json",
      nlohmann::json::parse(R"({"type": "ZoneData", "fields": {"title": "Bog", "boss": )"
                            R"("sprites/gone.png#sprite"}})"),
      errors));
  // A picture that can't be loaded is logged and kept on the asset, but it stays out of the error
  // list, because an entry there goes with a refused asset.
  EXPECT_EQ(Log::StopCapture(), Lines{"error: " + problem});
  ASSERT_TRUE(zone) << "the zone is not lost for its picture";
  EXPECT_EQ(errors, Lines{});
  EXPECT_EQ(zone->title, "Bog");
  EXPECT_EQ(zone->boss, nullptr);
  EXPECT_EQ(zone->missingMedia(), Lines{problem}) << "kept for the content check";

  // With another fault the asset is refused, and every problem is named.
  zone = std::dynamic_pointer_cast<ZoneData>(DataAsset::FromJson(
      "zones/z.json",
      nlohmann::json::parse(R"({"type": "ZoneData", "fields": {"titel": "x", "boss": )"
                            R"("sprites/gone.png#sprite"}})"),
      errors));
  EXPECT_EQ(zone, nullptr);
  // The list was still empty after the first call, so it can be reused here. This time the missing
  // picture is listed as an error beside the unknown field.
  EXPECT_EQ(errors, (Lines{"zones/z.json: /fields/titel: unknown field", problem}));
}

TEST(AssetDatabase, AsyncLoadsCompleteOnALaterFrame) {
  Engine e(Content());
  // Caching one asset first lets the test show that a cached load waits for the step just as an
  // uncached one does.
  auto cached = AssetDatabase::Load("templates/Gem.json");
  std::vector<std::string> calls;
  std::shared_ptr<Asset> got;
  // The callbacks write to local variables by reference, so those variables must still exist when
  // the step below runs them.
  AssetDatabase::LoadAsync("templates/Gem.json",
                           [&](std::shared_ptr<Asset> a, const std::string& error) {
                             calls.push_back("gem " + error);
                             got = a;
                           });
  AssetDatabase::LoadAsync("templates/Nope.json",
                           [&](std::shared_ptr<Asset> a, const std::string& error) {
                             calls.push_back(std::string(a ? "asset " : "null ") + error);
                           });
  EXPECT_TRUE(calls.empty()) << "not even a cached asset completes inside the call";
  Log::StartCapture();
  e.Step(1);
  Lines log = Log::StopCapture();
  // An empty error text after "gem " marks success. The callbacks run in the order in which the
  // loads were requested.
  EXPECT_EQ(calls, (Lines{"gem ", "null templates/Nope.json: no such file in the content folder '" +
                                      datatest::FixtureDir() + "'"}));
  EXPECT_EQ(got, cached);
  EXPECT_EQ(log.size(), 1u) << "the failure is logged too";
}

TEST(AssetDatabase, AwaitableLoadsCompleteOnALaterFrame) {
  Engine e(Content());
  Task<std::shared_ptr<Asset>> any = AssetDatabase::LoadAsync("data/Cave.json");
  Task<std::shared_ptr<ZoneData>> typed = AssetDatabase::LoadAsync<ZoneData>("data/Cave.json");
  // Asking for the wrong type still completes the task, but with null, so whoever waits on it must
  // check the result.
  Task<std::shared_ptr<Template>> wrong = AssetDatabase::LoadAsync<Template>("data/Cave.json");
  EXPECT_FALSE(any.IsCompleted());
  EXPECT_FALSE(typed.IsCompleted());
  // The type mismatch is logged when the load completes, not when it is requested, so capturing
  // around the step is enough to catch it.
  Log::StartCapture();
  e.Step(1);
  Lines log = Log::StopCapture();
  ASSERT_TRUE(any.IsCompleted());
  ASSERT_TRUE(typed.IsCompleted());
  ASSERT_TRUE(wrong.IsCompleted());
  // The synchronous load comes after the step, so it shows that the asynchronous one left its
  // instance in the cache.
  EXPECT_EQ(any.Result(), AssetDatabase::Load("data/Cave.json"));
  EXPECT_EQ(typed.Result(), any.Result());
  EXPECT_EQ(wrong.Result(), nullptr);
  EXPECT_EQ(log, Lines{"error: data/Cave.json: expected a Template asset, found a ZoneData"});
}

}  // namespace
