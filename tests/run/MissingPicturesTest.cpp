// The shipped game scene with none of its placeholder pictures to be found: a run still starts
// with its kit, whose items are only drawn without their pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/run/ShippedScene.h"

namespace {

TEST(MissingPictures, TheStartingKitStillComesIntoTheGame) {
  const std::filesystem::path data = run_test::FreshDataFolder("pd-missing-pictures");
  engine::EngineOptions options = run_test::ShippedContent(data);
  options.generatedContentDir = (data / "no-placeholders").string();
  engine::Log::SetQuiet(true);
  {
    engine::Engine e(options);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    const auto kitHere = [] {
      for (game::ItemMovement* m : engine::World::FindObjectsOfType<game::ItemMovement>())
        if (m->gameObject()->name() == "Sword(Clone)") return true;
      return false;
    };
    EXPECT_TRUE(run_test::StepUntil(e, kitHere, 120)) << "the kit's sword";
  }
  engine::Log::SetQuiet(false);
  std::filesystem::remove_all(data);
}

}  // namespace
