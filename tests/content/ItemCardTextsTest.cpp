// The description card of every shipped item, filled in the shipped game: each text it looks up
// is in the text table, so a player reads sentences and never a bare key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/IApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "run/Singleton.h"
#include "tests/content/ShippedContent.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

// Boots the shipped game as far as its Game scene, then makes each item template in turn, fills a
// card for it and searches the log for texts that were not found. The log also steers the
// start-up, since Logged polls the captured lines for the messages that mark each stage. Paths
// come back sorted through a set, because a directory is read in no fixed order.
std::vector<std::string> ItemFiles() {
  std::set<std::string> out;
  for (const auto& e :
       fs::directory_iterator(std::string(PD_SOURCE_DIR) + "/content/templates/items"))
    if (e.path().extension() == ".json")
      out.insert("templates/items/" + e.path().filename().string());
  return {out.begin(), out.end()};
}

// Compares whole lines, so the message must match exactly, and reads the capture without ending
// it.
bool Logged(const std::string& line) {
  const std::vector<std::string> lines = Log::Captured();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ItemCardTexts, EveryShippedItemsCardFindsEachTextItLooksUp) {
  // The process id keeps test processes running at the same time out of each other's data folder.
  const fs::path data =
      fs::temp_directory_path() / ("pd-item-card-texts-" + std::to_string(::getpid()));
  fs::remove_all(data);
  Log::SetQuiet(true);
  // Capturing has to begin before the first scene loads, or the start-up messages awaited below
  // would be missed.
  Log::StartCapture();
  engine::EngineOptions options = content_test::ShippedContent();
  options.dataDir = data.string();
  {
    engine::Engine e(options);
    auto stepUntil = [&](const std::function<bool()>& done) {
      // Gives up after 300 frames, so a start-up that hangs fails the test instead of blocking it.
      for (int i = 0; i < 300 && !done(); ++i) e.Step(1);
      return done();
    };
    ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
    ASSERT_TRUE(stepUntil([] { return Logged("Loading screen hidden"); }));
    engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>()->completedTutorial =
        true;
    engine::ServiceCore::Main()->Get<game::IApp>()->ChangeProcedure("Game");
    ASSERT_TRUE(stepUntil([] { return Logged("Scene Game loaded"); }));
    e.Step(20);

    engine::GameObject* canvas = engine::GameObject::Create("Cards");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto cardSource = engine::AssetDatabase::Load<engine::Template>("templates/cards/Card.json");
    ASSERT_TRUE(cardSource);
    Log::StartCapture();
    int filled = 0;
    for (const std::string& path : ItemFiles()) {
      auto source = engine::AssetDatabase::Load<engine::Template>(path);
      ASSERT_TRUE(source) << path;
      engine::GameObject* object = engine::Instantiate(*source, engine::Vec3{40, 40, 0}, 0.0f);
      // A failed instantiation also yields a null item, so one assertion covers both cases.
      auto* item = object ? object->GetComponent<game::Item2>() : nullptr;
      ASSERT_TRUE(item) << path;
      engine::GameObject* card =
          engine::Instantiate(*cardSource, std::nullopt, std::nullopt, canvas->transform());
      // No frame runs between making the item and filling its card, so the totals are worked out
      // by hand first.
      game::Item2::GetAllEffectTotals();
      card->GetComponent<game::Card>()->GetDescriptions(item, object);
      engine::Destroy(card);
      engine::Destroy(object);
      // The frame carries out both removals, so items and cards do not pile up over the loop.
      e.Step(1);
      ++filled;
    }
    // Misses are gathered over the whole loop, so one run names each lacking key instead of
    // stopping at the first.
    std::vector<std::string> missing;
    for (const std::string& l : Log::Captured())
      // An empty key is a text the item leaves out, not one the table lacks.
      if (l.find("No text for the key") != std::string::npos &&
          l.find("key ''") == std::string::npos)
        missing.push_back(l);
    EXPECT_EQ(missing, std::vector<std::string>{});
    // Without this, an empty item folder would pass, as no card means no missing text.
    EXPECT_GT(filled, 60);
  }
  Log::StopCapture();
  Log::SetQuiet(false);
  fs::remove_all(data);
}

}  // namespace
