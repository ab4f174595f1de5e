// The behaviour base of the publisher layer: field filling, service injection and four hooks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/uikit/ScriptBehaviour.h"

namespace engine {
class Injector;
}

namespace game {

class VariableBinder;

/// A plain behaviour object carried by a script host (a window's root carries one; see
/// CUIBehaviour). Derived classes list their service fields in Inject and their object fields
/// in Bind, next to the fields, and override the hooks, calling the base version first:
///  - DoAwake, at creation, after the fields are filled from the host's named bindings (when
///    the host is a CComponent) and the services are injected by the main service core;
///  - DoStart, at the first frame;
///  - DoUpdate, each frame, after the per-frame step of each child behaviour;
///  - DoDestroy, at destruction (the host's, or Dispose), once.
///
/// Behaviours may form a tree (SetParent): a parent refers to its children by BehaviorId and
/// steps them each frame; it does not own them. A child that dies leaves its parent's map.
class CBehaviour : public engine::ScriptBehaviour {
 public:
  CBehaviour();
  ~CBehaviour() override;

  /// The services this behaviour needs: in(m_ui); ... The base lists none.
  virtual void Inject(engine::Injector& in);
  /// The object fields its host's named bindings fill: b("m_Close", m_Close); ...
  virtual void Bind(VariableBinder& b);

  /// Non-zero while the behaviour lives; 0 once disposed.
  uint64_t InstanceId() const { return m_instanceId; }
  /// The behaviour's key in its parent's child map; a fresh id unless set otherwise.
  uint64_t BehaviorId() const { return m_behaviorId; }
  void SetBehaviorId(uint64_t id) { m_behaviorId = id; }
  /// The class name of the behaviour ("UIShop").
  std::string ClassName() const;

  CBehaviour* Parent() const { return m_parent; }
  /// Moves this behaviour under `parent`. Throws std::invalid_argument for null; setting the
  /// parent it already has is logged and changes nothing.
  void SetParent(CBehaviour* parent);
  /// Throws std::invalid_argument when a child with the same BehaviorId is there already.
  void AddChild(CBehaviour* child);
  void RemoveChild(CBehaviour* child);
  template <class T>
  T* GetParent() const {
    return dynamic_cast<T*>(m_parent);
  }
  template <class T>
  T* GetChild(uint64_t id) const {
    for (auto& [childId, child] : m_children)
      if (childId == id) return dynamic_cast<T*>(child);
    return nullptr;
  }
  size_t childCount() const { return m_children.size(); }

  bool IsDisposed() const { return m_instanceId == 0; }
  /// Once: disposes the children, runs the destruction step (DoDestroy) and leaves the parent.
  virtual void Dispose();

  /// Ids unique within one run of the program: the first is the local time in milliseconds
  /// since 1970, each later one is one more.
  static uint64_t GenerateId();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  virtual void DoAwake() {}
  virtual void DoStart() {}
  virtual void DoUpdate() {}
  virtual void DoDestroy() {}

 private:
  uint64_t m_instanceId;
  uint64_t m_behaviorId;
  CBehaviour* m_parent = nullptr;
  std::vector<std::pair<uint64_t, CBehaviour*>> m_children;  // in the order they were added
  bool m_destroyed = false;
};

}  // namespace game
