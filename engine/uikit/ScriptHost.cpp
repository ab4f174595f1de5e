/*
 * Takes a behaviour through its hooks in order, whether it is attached before or after the host is
 * created. Flags record which steps have been taken, so Attach, OnCreate, OnEnable and OnFrame can
 * catch up on a missed hook without repeating one. Messages sent before the behaviour's creation
 * wait in the queue until FlushQueue delivers them.
 */
#include "engine/uikit/ScriptHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(ScriptHost) {}

ScriptHost::~ScriptHost() = default;

void ScriptHost::Attach(std::unique_ptr<ScriptBehaviour> behaviour) {
  if (!behaviour) return;
  if (behaviour_ || IsDestroyed()) {
    Log::Error(
        "ScriptHost on '" + gameObject()->name() +
        "': a behaviour is already attached or the host is destroyed; the new one is dropped");
    return;
  }
  behaviour_ = std::move(behaviour);
  behaviour_->host_ = this;
  // Too early for hooks: the host's own OnCreate picks the behaviour up later.
  if (!hostCreated_) return;
  CreateBehaviour();
  // The creation hook may itself have switched the host on, in which case OnEnable has already run
  // and set the flag.
  if (isActiveAndEnabled() && behaviour_ && !behaviourEnabled_) {
    behaviourEnabled_ = true;
    behaviour_->OnEnable();
  }
  FlushQueue();
}

void ScriptHost::SendMessageQueued(const std::string& name, MessageArgs args) {
  if (behaviour_ && behaviourCreated_) {
    behaviour_->ReceiveMessage(name, args);
    return;
  }
  queue_.emplace_back(name, std::move(args));
}

void ScriptHost::CreateBehaviour() {
  // Set before the hook runs, so a message sent to this host from within OnCreate is delivered at
  // once, ahead of the queued ones.
  behaviourCreated_ = true;
  behaviour_->OnCreate();
}

void ScriptHost::FlushQueue() {
  // Taken whole first: a message handler may send further messages, which now go straight through.
  auto pending = std::exchange(queue_, {});
  for (auto& [name, args] : pending) {
    if (!behaviour_) return;
    behaviour_->ReceiveMessage(name, args);
  }
}

void ScriptHost::StartBehaviour() {
  if (!behaviour_ || !behaviourCreated_ || behaviourStarted_) return;
  behaviourStarted_ = true;
  behaviour_->OnFirstFrame();
}

void ScriptHost::OnCreate() {
  // Recorded even without a behaviour, so that a later Attach knows it must run the creation hook
  // itself.
  hostCreated_ = true;
  if (!behaviour_ || behaviourCreated_) return;
  CreateBehaviour();
  // A host that is enabled delivers the kept messages after the enable hook, as Attach does.
  if (!isActiveAndEnabled()) FlushQueue();
}

void ScriptHost::OnEnable() {
  if (!behaviour_ || !behaviourCreated_) return;
  if (!behaviourEnabled_) {
    behaviourEnabled_ = true;
    behaviour_->OnEnable();
  }
  FlushQueue();
}

void ScriptHost::OnDisable() {
  // Only an enable hook that was delivered is paired with a disable hook.
  if (!behaviour_ || !behaviourEnabled_) return;
  behaviourEnabled_ = false;
  behaviour_->OnDisable();
}

void ScriptHost::OnFirstFrame() { StartBehaviour(); }

void ScriptHost::OnFrame() {
  if (!behaviour_ || !behaviourCreated_) return;
  // A behaviour attached after the host's own first frame starts here.
  StartBehaviour();
  behaviour_->OnFrame();
}

void ScriptHost::OnFixedStep() {
  // Waits for the first-frame hook, so a behaviour attached late gets no fixed or late step before
  // it.
  if (behaviour_ && behaviourStarted_) behaviour_->OnFixedStep();
}

void ScriptHost::OnLateFrame() {
  if (behaviour_ && behaviourStarted_) behaviour_->OnLateFrame();
}

void ScriptHost::OnDestroy() {
  if (behaviour_ && behaviourCreated_) behaviour_->OnDestroy();
  queue_.clear();
}

}  // namespace engine
