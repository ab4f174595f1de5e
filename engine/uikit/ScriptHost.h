// The component that carries a behaviour object and queues messages until one is attached.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/uikit/ScriptBehaviour.h"

namespace engine {

/// Hosts one ScriptBehaviour, attached after the host exists (the UI kit attaches a window's
/// behaviour right after instantiating its template). The host owns the behaviour and forwards
/// its own hooks to it; a behaviour attached to a host that was already created gets its
/// creation hook (and its enable hook, when the host is active) inside Attach, and its first-frame
/// hook before its next per-frame step.
///
/// Messages sent with SendMessageQueued reach the behaviour at once when it has been created;
/// until then they are kept, in order, and delivered right after its creation (and enable) hook.
class ScriptHost : public Component {
 public:
  ~ScriptHost() override;

  ScriptBehaviour* behaviour() const { return behaviour_.get(); }
  /// Refused (logged, and the behaviour dropped) when a behaviour is already attached or the
  /// host is destroyed.
  void Attach(std::unique_ptr<ScriptBehaviour> behaviour);
  void SendMessageQueued(const std::string& name, MessageArgs args);
  size_t queuedMessageCount() const { return queue_.size(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnFixedStep() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  void CreateBehaviour();
  void StartBehaviour();
  void FlushQueue();

  std::unique_ptr<ScriptBehaviour> behaviour_;
  std::vector<std::pair<std::string, MessageArgs>> queue_;
  bool hostCreated_ = false;
  bool behaviourCreated_ = false;
  bool behaviourStarted_ = false;
  bool behaviourEnabled_ = false;
};

}  // namespace engine
