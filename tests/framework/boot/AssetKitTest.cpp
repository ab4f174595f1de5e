/*
 * Runs the asset kit against a real temporary content folder holding one small text file. A loader
 * registered for `.txt` turns that file into a TextFile asset, and the kit is asked for it by
 * task, by callback and synchronously. The three ways differ in how they report trouble: a task or
 * a synchronous load throws for a missing file, while a callback gets null. A wrong type gives
 * null except in the synchronous load, which throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/AssetKit.h"

namespace fs = std::filesystem;
using engine::Asset;
using engine::AssetDatabase;
using engine::AssetLoadResult;
using engine::SpriteAtlas;
using game::AssetKit;
using game::AssetType;
using game::IAssetKit;

namespace {

// The tables' text assets as the kit sees them: an asset that carries a file's text.
class TextFile final : public Asset {
 public:
  std::string text;
};

// The lambda runs while the program's statics are initialised, so the loader is registered before
// a test body starts. The constant exists only to trigger that call.
[[maybe_unused]] const bool kTextLoader = [] {
  AssetDatabase::RegisterLoader(".txt", [](const std::string&, const std::string& full) {
    std::ifstream in(full);
    auto asset = std::make_shared<TextFile>();
    asset->text.assign(std::istreambuf_iterator<char>(in), {});
    return AssetLoadResult{asset, {}};
  });
  return true;
}();

struct AssetKitFixture : ::testing::Test {
  // Process id and test name together keep tests that run in parallel processes out of each
  // other's folders.
  fs::path dir =
      fs::temp_directory_path() / ("pd-assetkit-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> engine;
  // The tests call through the interface reference below, as a user of the kit would.
  AssetKit kitImpl;
  IAssetKit& kit = kitImpl;

  AssetKitFixture() {
    // The folder and file are written before the engine is given the folder as its content
    // directory.
    fs::create_directories(dir / "GameData");
    std::ofstream(dir / "GameData" / "Daily.txt") << "day,reward\n1,5\n";
    engine::EngineOptions options;
    options.contentDir = dir.string();
    engine = std::make_unique<engine::Engine>(options);
    engine::Log::SetQuiet(true);
  }
  ~AssetKitFixture() override {
    // The engine goes before its content folder is deleted, and while the log is still quiet.
    engine.reset();
    engine::Log::SetQuiet(false);
    fs::remove_all(dir);
  }

  // Steps frames until the task is over, at most a few.
  template <class T>
  void Finish(engine::Task<T>& task) {
    // Stops at the first frame that completes the task; five frames without completion fail the
    // assertion below.
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) engine->Step(1);
    ASSERT_TRUE(task.IsCompleted());
  }
};

TEST_F(AssetKitFixture, AwaitableLoadYieldsTheTextAssetAndNoneWhenAskedAsAnAtlas) {
  // Both loads of the same path are started before a frame runs, so the two asked types are in
  // flight together.
  engine::Task<std::shared_ptr<TextFile>> asText = kit.LoadAsync<TextFile>("GameData/Daily.txt");
  engine::Task<std::shared_ptr<SpriteAtlas>> asAtlas =
      kit.LoadAsync<SpriteAtlas>("GameData/Daily.txt");
  EXPECT_FALSE(asText.IsCompleted()) << "an asynchronous load completes on a later frame";
  Finish(asText);
  Finish(asAtlas);

  std::shared_ptr<TextFile> text = asText.Result();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "day,reward\n1,5\n");
  EXPECT_EQ(asAtlas.Result(), nullptr) << "another type yields none rather than a fault";
}

TEST_F(AssetKitFixture, AwaitableLoadOfAMissingAssetFaultsWithTheDatabaseMessage) {
  engine::Task<std::shared_ptr<TextFile>> task = kit.LoadAsync<TextFile>("GameData/None.txt");
  // A faulted task counts as completed too, so this passes; the stored exception comes out only at
  // `Result()`.
  Finish(task);
  try {
    task.Result();
    FAIL() << "the load of a missing asset completed without a fault";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("GameData/None.txt"), std::string::npos) << e.what();
  }
}

TEST_F(AssetKitFixture, CallbackLoadHandsOverTheAssetOfTheAskedTypeAndNeverAFailure) {
  struct Case {
    const char* path;
    AssetType type;
    bool expectAsset;
  };
  const std::vector<Case> cases = {
      {"GameData/Daily.txt", AssetType::Of<TextFile>(), true},
      {"GameData/Daily.txt", AssetType::Of<Asset>(), true},
      {"GameData/Daily.txt", AssetType::Of<SpriteAtlas>(), false},
      {"GameData/None.txt", AssetType::Of<TextFile>(), false},
  };
  // Calls are counted apart from the results, because a callback given null and a callback never
  // run would both leave `got` empty.
  std::vector<int> calls(cases.size(), 0);
  std::vector<std::shared_ptr<Asset>> got(cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    kit.LoadAsync(cases[i].path, cases[i].type, [&, i](std::shared_ptr<Asset> asset) {
      // `i` is captured by copy since the callback may run in the step below, after the loop
      // variable is gone. Both vectors already have their final size, so the references into them
      // stay valid.
      ++calls[i];
      got[i] = std::move(asset);
    });
  engine->Step(3);

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].path) + " as " + cases[i].type.name());
    EXPECT_EQ(calls[i], 1);
    // The row asking for the base type `Asset` also gets the file: the asked type may be a base of
    // the loaded one. The atlas and missing-file rows get one call with null.
    EXPECT_EQ(got[i] != nullptr, cases[i].expectAsset);
  }
}

TEST_F(AssetKitFixture, SynchronousLoadPassesTheErrorOnAndRefusesAnotherType) {
  std::shared_ptr<TextFile> text = kit.Load<TextFile>("GameData/Daily.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "day,reward\n1,5\n");

  EXPECT_THROW(kit.Load<TextFile>("GameData/None.txt"), std::runtime_error);
  try {
    kit.Load<SpriteAtlas>("GameData/Daily.txt");
    FAIL() << "a text asset was handed out as a sprite atlas";
  } catch (const std::runtime_error& e) {
    // The message must name the asked type, which tells the reader of a log which request was
    // wrong.
    EXPECT_NE(std::string(e.what()).find("SpriteAtlas"), std::string::npos) << e.what();
  }
}

TEST_F(AssetKitFixture, ReleaseLeavesTheAssetLoadedAndUsable) {
  std::shared_ptr<TextFile> text = kit.Load<TextFile>("GameData/Daily.txt");
  kit.Release(text);
  EXPECT_EQ(text->text, "day,reward\n1,5\n");
  EXPECT_TRUE(AssetDatabase::IsLoaded("GameData/Daily.txt"));
  // Comparing shared pointers compares addresses, so this proves the same object and not just
  // equal text.
  EXPECT_EQ(kit.Load<TextFile>("GameData/Daily.txt"), text) << "a later load gives the same asset";
}

}  // namespace
