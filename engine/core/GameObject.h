// A node of the scene: a name, tag, layer and active flag, a Transform and the components it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

/// Game objects are owned by the engine's world. Create them with GameObject::Create or by
/// instantiating a template; destroy them with engine::Destroy. Destroying an object destroys its
/// children and components with it.
class GameObject final : public Object {
 public:
  /// Creates an active object at the origin, a root of the active scene unless a parent is given.
  /// Under a parent already marked for destruction, the new object is destroyed with that parent
  /// at the end of the frame (unless it is moved out before then).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; hooks fire on every component whose effective state changes, and
  /// routines of components on objects that become inactive stop.
  void SetActive(bool active);

  /// The scene this object belongs to (that of its root).
  int scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component by registered type name; null when the name is unknown.
  Component* AddComponentByName(const std::string& typeName);

  /// Live components (not destroyed) in the order they were added.
  const std::vector<std::unique_ptr<Component>>& RawComponents() const { return components_; }

  /// The first live component that is a T, in the order of addition. Answers come from a
  /// per-object record of earlier lookups (see Lookup).
  template <class T>
  T* GetComponent() const {
    const Lookup& l = Find(typeid(T), false, &Cast<T>);
    return l.found.empty() ? nullptr : static_cast<T*>(l.found.front().match);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const Lookup& l = Find(typeid(T), true, &Cast<T>);
    std::vector<T*> out;
    out.reserve(l.found.size());
    for (const Found& f : l.found) out.push_back(static_cast<T*>(f.match));
    return out;
  }
  /// This object first, then its descendants depth first in sibling order. Inactive objects are
  /// skipped (with their subtrees) unless includeInactive; this object itself is always searched
  /// when includeInactive, and only while active in the hierarchy otherwise.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    WalkDown(includeInactive, [&](const GameObject* g) {
      if (!found) found = g->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    WalkDown(includeInactive, [&](const GameObject* g) {
      auto v = g->GetComponents<T>();
      out.insert(out.end(), v.begin(), v.end());
      return true;
    });
    return out;
  }
  /// This object, then its parent, and so on up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->ParentObject())
      if (includeInactive || g->activeInHierarchy())
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->ParentObject())
      if (includeInactive || g->activeInHierarchy()) {
        auto v = g->GetComponents<T>();
        out.insert(out.end(), v.begin(), v.end());
      }
    return out;
  }

  GameObject* ParentObject() const;
  uint64_t CreationIndex() const { return creationIndex_; }

  /// The content path of the template this object is an instance of (set on the root of every
  /// instance, nested ones included; a copy takes its source's), empty for anything else. Saves
  /// record it so that a load re-creates the object from the same template.
  const std::string& templatePath() const { return templatePath_; }
  void SetTemplatePath(std::string path) { templatePath_ = std::move(path); }

  /// Keeps this root object (and its subtree) alive through scene loads.
  void DontDestroyOnLoad();
  bool survivesSceneLoads() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class CreationBatch;
  friend void DestroyImmediate(Object*);
  GameObject();
  void Attach(std::unique_ptr<Component> c);
  template <class F>
  void WalkDown(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    WalkDownImpl(includeInactive, f);
  }
  template <class F>
  bool WalkDownImpl(bool includeInactive, F& f) const {
    if (!f(this)) return false;
    for (Transform* t : transform_->children()) {
      const GameObject* g = t->gameObject();
      if (g->IsDestroyed()) continue;
      if (!includeInactive && !g->activeSelf()) continue;
      if (!g->WalkDownImpl(includeInactive, f)) return false;
    }
    return true;
  }
  void RefreshActive(bool parentActive);

  // What one lookup by type found, kept because a type test on every component of every
  // object is most of what a resolution over the backpack costs. A component's type never
  // changes and new ones go to the end, so an answer holds until a component is added (which
  // clears every record) or one it found dies (which its handle shows; it is then searched
  // again). The destroyed components a lookup skipped stay destroyed.
  struct Found {
    void* match;  // the component as the looked-up type
    uint32_t slot, generation;
  };
  struct Lookup {
    const std::type_info* type;
    bool all;  // every match, not only the first
    std::vector<Found> found;
  };
  template <class T>
  static void* Cast(Component* c) {
    return dynamic_cast<T*>(c);
  }
  /// The record for `type`, searched again with `cast` when it is new or no longer holds.
  const Lookup& Find(const std::type_info& type, bool all, void* (*cast)(Component*)) const;

  std::string name_;
  std::string tag_ = "Untagged";
  std::string templatePath_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int scene_ = 0;
  uint64_t creationIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

/// Marks an object (with its subtree) or a component for destruction at the end of the frame.
/// Handles to it read as null at once. Destroying twice is harmless.
void Destroy(Object* target);
/// Destroys after `seconds` of scaled game time.
void Destroy(Object* target, float seconds);
/// Destroys at once: marks the target (with its subtree), runs their disable and destruction
/// hooks inside the call and unlinks an object from its parent. The memory itself is freed at the
/// end of the frame (the next one when called between frames), like that of every destroyed
/// object, so loops over objects in progress stay valid; handles read as null from the call on.
void DestroyImmediate(Object* target);

}  // namespace engine
