// The run save, not built yet: saving and loading say so and fail whoever runs them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "run/SaveManager.h"

using game::SaveManager;

namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A caller that awaits the save inside its own routine, as the save button's routine does.
engine::Routine SaveAndNote(engine::Ref<SaveManager> save, std::string* outcome) {
  try {
    co_await save->Save(nullptr, "Game Saved");
    *outcome = "saved";
  } catch (const std::runtime_error& e) {
    *outcome = e.what();
  }
}

TEST(RunSave, SaveFailsItsAwaitingCallerAndLogs) {
  engine::Engine e;
  auto* save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
  std::string outcome;
  engine::Log::StartCapture();
  save->StartRoutine(SaveAndNote(save, &outcome));
  e.Step(1);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(outcome, "SaveManager: saving the run is not available yet");
  EXPECT_TRUE(Logged(lines, "saving the run is not available yet"));
}

TEST(RunSave, AStartedLoadEndsLoggedAsFailed) {
  engine::Engine e;
  auto* save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
  engine::Log::StartCapture();
  save->StartRoutine(save->Load(2));
  e.Step(1);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_TRUE(Logged(lines, "loading the run of slot 2 is not available yet"));
  EXPECT_TRUE(Logged(lines, "stopped by an exception")) << "the routine ends as a failure";
}

}  // namespace
