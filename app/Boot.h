// The boot behaviour of the first scene: brings up the asset system and the service core.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class ServiceCore;
class ServiceProvider;
}  // namespace engine

namespace game {

/// Lives on the boot object of the first scene for the whole process (it survives scene loads).
/// At creation it sets the frame rate and the asset system's mode; at its first frame it checks
/// the asset system, builds the service core, registers the providers in their fixed order and
/// runs the core, without anything waiting for that. Destroying it closes the core and its
/// services; destroyed before its first frame, it has no core and closes nothing.
class Boot final : public engine::Component {
 public:
  /// Where the asset system reads its packages from. Only the offline package exists here:
  /// the content folder the engine's asset database reads.
  enum class AssetPlayMode { Offline };

  static constexpr int kFrameRate = 60;
  /// The folder of window templates that bare window names go under.
  static constexpr const char* kWindowRoot = "Prefabs/UI";

  /// One new provider of each kind, in the order the boot registers them: asset kit, UI kit,
  /// persistence, audio, vibration, network time, settings record, windows, ads.
  static std::vector<std::unique_ptr<engine::ServiceProvider>> CreateProviders();
  /// Readies a new core as the boot does: binds the window-path router (PatternRouter under
  /// engine::IUIRouter), registers the providers in the given order (each logging "Start service
  /// NAME" when it starts) and sets the start-error callback, which logs "NAME --> MESSAGE" as an
  /// error; the core then goes on with the next provider. Once the core has run, the boot binds
  /// the game bootstrap in it and starts it.
  static void PrepareCore(engine::ServiceCore& core,
                          std::vector<std::unique_ptr<engine::ServiceProvider>> providers);

  AssetPlayMode playMode() const { return m_playMode; }
  /// The core built at the first frame; null before it and after the boot object is destroyed.
  engine::ServiceCore* core() const { return m_core.get(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> StartUp(engine::Ref<Boot> self);
  void StartAssetSystem();

  std::unique_ptr<engine::ServiceCore> m_core;
  AssetPlayMode m_playMode = AssetPlayMode::Offline;
};

}  // namespace game
