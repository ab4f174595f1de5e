// Base class of behaviour attached to game objects, with the engine's lifecycle hooks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;

/// A component lives on exactly one game object, which owns it. It is created by
/// GameObject::AddComponent or by instantiating a template, and freed at the end of the frame in
/// which it (or its object) is destroyed.
///
/// Hooks, in the order the engine calls them:
///  - OnCreate: once, the first time the object is active in the hierarchy (inside Instantiate or
///    AddComponent when it already is).
///  - OnEnable / OnDisable: whenever the component becomes active-and-enabled or stops being so.
///  - OnFirstFrame: once, at the start of the first frame after creation in which it is enabled,
///    before that frame's fixed steps (so its first fixed step comes in the same frame).
///  - OnFixedStep, OnFrame, OnLateFrame: every fixed step / frame while active-and-enabled and
///  started.
///  - OnDestroy: once, when the component is freed at the end of the frame (if OnCreate ran).
///
/// An exception escaping a hook is logged with the component's type and its object's name, and
/// the hook counts as having returned: the component goes on through its life, and the frame,
/// the other components and deferred destruction go on too.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  /// Turns the component on or off; fires OnEnable/OnDisable when the effective state changes.
  /// Routines keep running; they stop only when the object is deactivated or destroyed.
  void SetEnabled(bool on);
  /// Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  /// The registered type name ("SpriteRenderer", "GridSquare"), or the C++ name when unregistered.
  std::string TypeName() const;

  /// Describes the fields that templates, copies and saves carry. Derived types call the base.
  virtual void Describe(FieldVisitor& v);

  /// Starts a routine on this component. It runs synchronously up to its first wait, inside this
  /// call. Refused (with a log line, returning an empty handle) when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine of this component, with every nested routine it awaits.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine this component started, with their nested routines.
  void StopAllRoutines();

  uint64_t CreationIndex() const { return creationIndex_; }
  /// True once the first-frame hook has run.
  bool started() const { return started_; }

 protected:
  Component();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Engine;
  bool StartedAndActive() const { return started_ && isActiveAndEnabled(); }
  /// Calls one hook; what it throws is logged and goes no further.
  void RunHook(void (Component::*hook)(), const char* hookName);
  GameObject* owner_ = nullptr;
  uint64_t creationIndex_ = 0;
  uint64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool created_ = false;          // OnCreate ran
  bool started_ = false;          // OnFirstFrame ran
  bool enabledNotified_ = false;  // OnEnable delivered and not yet balanced by OnDisable
  bool destroyHooksDone_ = false;
};

}  // namespace engine
