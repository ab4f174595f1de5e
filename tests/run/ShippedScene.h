// Helpers of the run tests that play the shipped game scene, and of those that read the message a
// window was opened with.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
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

/// Keeps the open message its window is sent.
class Inbox final : public engine::ScriptBehaviour {
 public:
  std::vector<std::any> openArgs;

 protected:
  void OnMessage(const std::string&, const engine::MessageArgs& args) override { openArgs = args; }
};

/// The arguments the window of `host` was opened with.
inline std::vector<std::any> OpenArgsOf(engine::ScriptHost& host) {
  auto inbox = std::make_unique<Inbox>();
  Inbox* received = inbox.get();
  host.Attach(std::move(inbox));
  return received->openArgs;
}

}  // namespace run_test
