// A behaviour object carried by a script host component, with named messages and their arguments.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class ScriptHost;
class UIEntity;

/// The arguments of a named message (and of a window's open call), boxed.
using MessageArgs = std::vector<std::any>;

/// A plain object, not a component: a ScriptHost owns it once it is attached and forwards the
/// engine's hooks to it (creation, enable, disable, first frame, each frame, fixed and late steps,
/// destruction) and the named messages sent to the host. It dies with its host. A window's
/// behaviour also knows the UI kit's entity of its window.
///
/// Messages: a handler registered for a message name (HandleMessage, usually in the derived
/// class's constructor) receives that message; every other name goes to OnMessage.
class ScriptBehaviour {
 public:
  using MessageHandler = std::function<void(const MessageArgs&)>;

  ScriptBehaviour() = default;
  virtual ~ScriptBehaviour();
  ScriptBehaviour(const ScriptBehaviour&) = delete;
  ScriptBehaviour& operator=(const ScriptBehaviour&) = delete;

  /// The host carrying this behaviour; null before it is attached and once the host is gone.
  ScriptHost* host() const;
  /// The host's object; null like host().
  GameObject* gameObject() const;
  /// The window this behaviour was opened with by the UI kit; null for any other behaviour and
  /// once the kit has let go of the window.
  std::shared_ptr<UIEntity> uiEntity() const { return uiEntity_.lock(); }

  /// Delivers a named message: to its registered handler, else to OnMessage.
  void ReceiveMessage(const std::string& name, const MessageArgs& args);

 protected:
  friend class ScriptHost;

  /// Registers the handler of one message name, replacing an earlier one.
  void HandleMessage(const std::string& name, MessageHandler handler);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDestroy() {}
  /// Messages without a registered handler.
  virtual void OnMessage(const std::string& name, const MessageArgs& args);

 private:
  friend class UIKit;
  Ref<ScriptHost> host_;
  std::weak_ptr<UIEntity> uiEntity_;
  std::unordered_map<std::string, MessageHandler> handlers_;
};

}  // namespace engine
