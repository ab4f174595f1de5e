// The set of live objects: creation-ordered enumeration, scene queries and deferred destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Owned by the Engine. Everything is enumerated in creation order; destroyed (marked) objects
/// and components are skipped by every query.
class World {
 public:
  static World& Get();

  /// Every object not yet freed, in creation order (marked ones included; check IsDestroyed).
  const std::vector<GameObject*>& Objects() const { return objectOrder_; }
  /// Every component not yet freed, in creation order.
  const std::vector<Component*>& Components() const { return componentOrder_; }

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Get().componentOrder_)
      if (Visible(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Get().componentOrder_)
      if (Visible(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// First active object with the tag, in creation order.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  /// First active object with the name; a path "a/b" starts at a root named "a".
  static GameObject* Find(const std::string& nameOrPath);

  size_t LiveObjectCount() const;
  bool InBatch() const { return batchDepth_ > 0; }

 private:
  friend class CreationBatch;
  void ActivateComponent(Component* c);
  /// An object older than the batch that gains a component or becomes active during it: its
  /// hooks are held back with the batch's.
  void HoldBack(GameObject* g);
  int batchDepth_ = 0;
  uint64_t batchFirstCreation_ = 0;  // creation index of the first object the batch made
  std::vector<Ref<GameObject>> batchObjects_;
  std::vector<Ref<GameObject>> batchHeldBack_;

 public:
 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  friend class Object;
  friend class Transform;
  friend class SceneManager;
  friend void Destroy(Object*);
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);

  static bool Visible(const Component* c, bool includeInactive) {
    if (c->IsDestroyed()) return false;
    if (includeInactive) return true;
    return c->isActiveAndEnabled();
  }

  void AddObject(std::unique_ptr<GameObject> g);
  void AddComponent(Component* c);
  void MarkDestroyed(Object* target);
  void MarkObjectTree(GameObject* g);
  void ScheduleDestroy(Object* target, double atTime);
  void RunTimedDestroys();
  /// Frees everything marked: destruction hooks run, memory is released, slots get new generations.
  void FreeMarked();
  static void FinalHooks(Component* c);
  static void FinalHooks(Object* o);
  void DestroyAll();

  // Lifecycle helpers called when activity changes.
  void NotifyActivated(GameObject* g);
  void NotifyDeactivated(GameObject* g);

  std::vector<std::unique_ptr<GameObject>> owned_;  // same order as objectOrder_
  std::vector<GameObject*> objectOrder_;
  std::vector<Component*> componentOrder_;
  std::vector<Object*> marked_;
  struct Timed {
    Ref<Object> target;
    double at;
  };
  std::vector<Timed> timed_;
  uint64_t nextCreation_ = 1;
  bool anyMarked_ = false;
};

/// Holds back creation hooks while a tree is being built (objects created, fields filled,
/// references set), then fires them for every object of the batch in creation order when the
/// outermost batch ends: OnCreate and OnEnable, component by component, for objects active in the
/// hierarchy. Components added during the batch to older objects, and older objects activated
/// during it, get their hooks after those, when the batch ends.
class CreationBatch {
 public:
  CreationBatch();
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace engine
