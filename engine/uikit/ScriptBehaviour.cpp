/*
 * Routes named messages to registered handlers, or to OnMessage when a name has none, and reaches
 * the game object through the host.
 */
#include "engine/uikit/ScriptBehaviour.h"

#include "engine/uikit/ScriptHost.h"

namespace engine {

ScriptBehaviour::~ScriptBehaviour() = default;

ScriptHost* ScriptBehaviour::host() const { return host_.Get(); }

GameObject* ScriptBehaviour::gameObject() const {
  ScriptHost* h = host_.Get();
  return h ? h->gameObject() : nullptr;
}

void ScriptBehaviour::ReceiveMessage(const std::string& name, const MessageArgs& args) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    OnMessage(name, args);
    return;
  }
  // A copy, so that a handler may replace itself while it runs.
  MessageHandler handler = it->second;
  handler(args);
}

void ScriptBehaviour::HandleMessage(const std::string& name, MessageHandler handler) {
  handlers_[name] = std::move(handler);
}

// By default a message without a handler is dropped silently; a derived class overrides this to
// receive it.
void ScriptBehaviour::OnMessage(const std::string&, const MessageArgs&) {}

}  // namespace engine
