// Helpers of the run tests that play the shipped game scene, and of those that read the message a
// window was opened with.
#pragma once

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"

namespace run_test {

/// An empty data folder of that name under the temporary folder.
inline std::filesystem::path FreshDataFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

/// An engine over the shipped content, saving into `data`.
inline engine::EngineOptions ShippedContent(const std::filesystem::path& data) {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  o.dataDir = data.string();
  return o;
}

/// Steps until `done` holds, at most `frames` frames; whether it came to hold.
inline bool StepUntil(engine::Engine& e, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    e.Step(1);
  }
  return done();
}

/// Plays `script` (the engine's script commands) as pointer input, then `frames` frames.
inline void PlayPointer(engine::Engine& e, const std::string& script, int frames) {
  std::string error;
  auto parsed = engine::ScriptedInput::Parse(script, error);
  ASSERT_TRUE(parsed) << error;
  e.GetSystem<engine::InputSystem>()->SetScript(std::move(parsed));
  e.Step(frames);
}

/// The screen point of a world point, as a script writes it.
inline std::string ScreenPoint(engine::Vec3 world) {
  const engine::Vec2 p = engine::Camera::main()->WorldToScreenPoint(world);
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

/// The screen points of the lower left and upper right corners of a canvas rectangle, through the
/// camera of whatever kind of canvas it hangs in.
inline std::pair<engine::Vec2, engine::Vec2> ScreenCorners(engine::GameObject* g) {
  const auto* canvas = g->GetComponentInParent<engine::Canvas>(true);
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  engine::Vec3 c[4];
  g->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  return {engine::RectTransform::WorldToScreenPoint(camera, c[0]),
          engine::RectTransform::WorldToScreenPoint(camera, c[2])};
}

/// A press and release on the screen point under `world`.
inline void TapWorld(engine::Engine& e, engine::Vec3 world) {
  ASSERT_TRUE(engine::Camera::main());
  PlayPointer(e, "tap " + ScreenPoint(world) + "\n", 3);
}

/// Presses at the world point `from`, drags to `to` and lets go there.
inline void DragWorld(engine::Engine& e, engine::Vec3 from, engine::Vec3 to) {
  auto* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const engine::Vec2 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(to);
  const engine::Vec2 mid = (a + b) / 2 + engine::Vec2{0, 15};
  const std::string at = ScreenPoint(to);
  PlayPointer(e,
              "down " + ScreenPoint(from) + "\nmove " + std::to_string(mid.x) + " " +
                  std::to_string(mid.y) + "\nmove " + at + "\nwait 4\nup " + at + "\n",
              40);
}

/// Adds a cell made from `cellTemplate` under `grid` on each free place of columns
/// `left`..`right` and rows `bottom`..`top` (the grid's local whole coordinates).
inline void FillGrid(engine::Transform* grid, const engine::Template& cellTemplate, int left,
                     int right, int bottom, int top) {
  std::vector<std::pair<int, int>> have;
  for (auto* cell : engine::World::FindObjectsOfType<game::GridSquare>()) {
    const engine::Vec3 p = cell->transform()->localPosition();
    have.emplace_back(int(p.x), int(p.y));
  }
  for (int x = left; x <= right; ++x)
    for (int y = bottom; y <= top; ++y)
      if (std::find(have.begin(), have.end(), std::pair{x, y}) == have.end())
        if (engine::GameObject* cell =
                engine::Instantiate(cellTemplate, std::nullopt, std::nullopt, grid))
          cell->transform()->SetLocalPosition({float(x), float(y), 0});
}

}  // namespace run_test
