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

  /// The first component of type T (or deriving from it), in creation order. Answered from an
  /// index per type, kept from the first query on: see TypeIndex.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (const TypeIndex::Member& m : Get().IndexOf(TypeSlot<T>(), &CastTo<T>))
      if (Visible(m.component, includeInactive)) return static_cast<T*>(m.match);
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const TypeIndex::Member& m : Get().IndexOf(TypeSlot<T>(), &CastTo<T>))
      if (Visible(m.component, includeInactive)) out.push_back(static_cast<T*>(m.match));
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

  /// The components of one type, in creation order, with each one's address as that type (an
  /// interface sits apart from the component). An index is made at the first query of its type
  /// and catches up with the components added since its last query when next asked; the free
  /// of marked components takes them out of every index. Marked components stay until freed:
  /// queries skip them as they skip inactive ones.
  struct TypeIndex {
    struct Member {
      Component* component;
      void* match;
    };
    void* (*cast)(Component*) = nullptr;
    size_t seen = 0;  // how many of componentOrder_ have been tested
    std::vector<Member> members;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  /// A number per queried type for the life of the process, the place of its index.
  template <class T>
  static size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
  }
  static size_t NextTypeSlot();
  const std::vector<TypeIndex::Member>& IndexOf(size_t slot, void* (*cast)(Component*));
  void CatchUp(TypeIndex& index);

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
  std::vector<TypeIndex> typeIndexes_;  // by TypeSlot; cast null: not asked for yet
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
