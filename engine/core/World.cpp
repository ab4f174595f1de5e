#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* gWorld = nullptr;

// Pre-order walk of a subtree, including inactive and destroyed descendants.
template <class F>
void Walk(GameObject* g, F&& f) {
  f(g);
  for (Transform* t : g->transform()->children()) Walk(t->gameObject(), f);
}
}  // namespace

World& World::Get() {
  if (!gWorld) throw std::logic_error("no Engine is running");
  return *gWorld;
}

// The Engine owns exactly one World; these two hooks are how it installs and removes it.
void InstallWorld(World* w) { gWorld = w; }

void World::AddObject(std::unique_ptr<GameObject> g) {
  objectOrder_.push_back(g.get());
  if (batchDepth_ > 0) batchObjects_.push_back(g.get());
  owned_.push_back(std::move(g));
}

size_t World::NextTypeSlot() {
  static size_t next = 0;
  return next++;
}

const std::vector<World::TypeIndex::Member>& World::IndexOf(size_t slot,
                                                            void* (*cast)(Component*)) {
  if (slot >= typeIndexes_.size()) typeIndexes_.resize(slot + 1);
  TypeIndex& index = typeIndexes_[slot];
  index.cast = cast;
  CatchUp(index);
  return index.members;
}

void World::CatchUp(TypeIndex& index) {
  for (; index.seen < componentOrder_.size(); ++index.seen) {
    Component* c = componentOrder_[index.seen];
    if (void* match = index.cast(c)) index.members.push_back({c, match});
  }
}

void World::AddComponent(Component* c) {
  componentOrder_.push_back(c);
  if (batchDepth_ > 0) HoldBack(c->owner_);
}

void World::HoldBack(GameObject* g) {
  if (batchDepth_ == 0 || g->creationIndex_ >= batchFirstCreation_) return;
  if (batchHeldBack_.empty() || batchHeldBack_.back().Get() != g) batchHeldBack_.push_back(g);
}

void World::ActivateComponent(Component* c) {
  if (c->IsDestroyed() || !c->owner_->activeInHierarchy()) return;
  if (!c->created_) {
    c->created_ = true;
    c->RunHook(&Component::OnCreate, "OnCreate");
  }
  if (c->enabled_ && !c->enabledNotified_ && !c->IsDestroyed() && c->owner_->activeInHierarchy()) {
    c->enabledNotified_ = true;
    c->RunHook(&Component::OnEnable, "OnEnable");
  }
}

void World::NotifyActivated(GameObject* g) {
  std::vector<Ref<GameObject>> order;
  Walk(g, [&](GameObject* o) {
    if (o->activeInHierarchy()) order.push_back(o);
  });
  for (auto& r : order) {
    GameObject* o = r.Get();
    if (!o || !o->activeInHierarchy()) continue;
    // Components added by a hook run their own hooks inside AddComponent; index by position.
    for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
  }
}

void World::NotifyDeactivated(GameObject* g) {
  std::vector<Ref<GameObject>> order;
  Walk(g, [&](GameObject* o) {
    if (!o->activeInHierarchy()) order.push_back(o);
  });
  for (auto& r : order) {
    GameObject* o = r.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsDestroyed()) continue;
      Scheduler::StopAllOf(c);
      if (c->enabledNotified_ && !o->activeInHierarchy()) {
        c->enabledNotified_ = false;
        c->RunHook(&Component::OnDisable, "OnDisable");
      }
    }
  }
}

void World::MarkObjectTree(GameObject* root) {
  Walk(root, [&](GameObject* o) {
    if (o->IsDestroyed()) return;
    o->MarkDestroyedFlag();
    marked_.push_back(o);
    for (auto& c : o->components_) {
      if (c->IsDestroyed()) continue;
      Scheduler::StopAllOf(c.get());
      c->MarkDestroyedFlag();
    }
  });
}

void World::MarkDestroyed(Object* target) {
  if (!target || target->IsDestroyed()) return;
  anyMarked_ = true;
  if (auto* g = dynamic_cast<GameObject*>(target)) {
    MarkObjectTree(g);
    return;
  }
  auto* c = dynamic_cast<Component*>(target);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("A Transform can't be destroyed on its own; destroy its game object");
    return;
  }
  Scheduler::StopAllOf(c);
  c->MarkDestroyedFlag();
  marked_.push_back(c);
}

void World::ScheduleDestroy(Object* target, double atTime) {
  if (!target || target->IsDestroyed()) return;
  timed_.push_back({Ref<Object>(target), atTime});
}

void World::RunTimedDestroys() {
  if (timed_.empty()) return;
  // The same tolerance as the fixed step: float frame times must not miss a due time by a hair.
  double now = Time::time() + 1e-6;
  std::vector<Timed> keep;
  std::vector<Ref<Object>> due;
  for (auto& t : timed_) {
    if (!t.target) continue;
    if (t.at <= now)
      due.push_back(t.target);
    else
      keep.push_back(t);
  }
  timed_ = std::move(keep);
  for (auto& r : due)
    if (Object* o = r.Get()) MarkDestroyed(o);
}

// The disable hook (owed only when OnEnable was delivered) and the destroy hook (owed only when
// OnCreate ran) of a component that is going away, each at most once.
void World::FinalHooks(Component* c) {
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->RunHook(&Component::OnDisable, "OnDisable");
  }
  if (c->created_ && !c->destroyHooksDone_) {
    c->destroyHooksDone_ = true;
    c->RunHook(&Component::OnDestroy, "OnDestroy");
  }
}

void World::FinalHooks(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    for (size_t i = 0; i < g->components_.size(); ++i) FinalHooks(g->components_[i].get());
  } else {
    FinalHooks(static_cast<Component*>(o));
  }
}

void World::FreeMarked() {
  // Hooks may destroy more; loop until nothing new is marked.
  std::vector<Object*> freeing;
  for (;;) {
    while (!marked_.empty()) {
      std::vector<Object*> batch;
      batch.swap(marked_);
      for (Object* o : batch) {
        FinalHooks(o);
        freeing.push_back(o);
      }
    }
    // An object created under, or moved under, a parent after the parent was marked goes with
    // it: nothing alive may keep a link to a freed object.
    for (Object* o : freeing)
      if (auto* g = dynamic_cast<GameObject*>(o))
        for (Transform* child : g->transform()->children())
          if (!child->gameObject()->IsDestroyed()) MarkObjectTree(child->gameObject());
    if (marked_.empty()) break;
  }
  if (freeing.empty()) return;

  // Detach freed objects from surviving parents, and freed components from surviving objects.
  auto freed = [](Component* c) { return c->IsDestroyed(); };
  for (TypeIndex& index : typeIndexes_) {
    if (!index.cast) continue;
    CatchUp(index);  // its count of tested components is about to lose its meaning
    std::erase_if(index.members, [&](const TypeIndex::Member& m) { return freed(m.component); });
  }
  std::erase_if(componentOrder_, freed);
  for (TypeIndex& index : typeIndexes_)
    if (index.cast) index.seen = componentOrder_.size();
  for (Object* o : freeing) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      Transform* p = g->transform()->parent();
      if (p && !p->gameObject()->IsDestroyed()) g->transform()->DetachFromParent();
    } else {
      auto* c = static_cast<Component*>(o);
      GameObject* owner = c->gameObject();
      if (owner->IsDestroyed()) continue;  // freed with its object
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
  }
  objectOrder_.erase(std::remove_if(objectOrder_.begin(), objectOrder_.end(),
                                    [](GameObject* g) { return g->IsDestroyed(); }),
                     objectOrder_.end());
  // Free whole objects; within a freed subtree the links are simply dropped.
  std::vector<std::unique_ptr<GameObject>> dead;
  auto split =
      std::stable_partition(owned_.begin(), owned_.end(),
                            [](const std::unique_ptr<GameObject>& g) { return !g->IsDestroyed(); });
  for (auto it = split; it != owned_.end(); ++it) dead.push_back(std::move(*it));
  owned_.erase(split, owned_.end());
  for (auto& g : dead) {
    g->transform()->parent_ = nullptr;
    g->transform()->children_.clear();
  }
  dead.clear();
  anyMarked_ = false;
}

void World::DestroyAll() {
  // Destruction hooks may create objects; those go too, up to a point.
  constexpr int kMaxRounds = 16;
  for (int round = 0; !owned_.empty(); ++round) {
    if (round == kMaxRounds) {
      Log::Error("Destruction hooks kept creating objects while the engine shut down; " +
                 std::to_string(owned_.size()) + " objects are freed without their hooks");
      break;
    }
    // Roots first, so that hooks run top-down in creation order.
    for (GameObject* g : std::vector<GameObject*>(objectOrder_))
      if (!g->IsDestroyed() && !g->transform()->parent()) MarkObjectTree(g);
    FreeMarked();
  }
  timed_.clear();
}

GameObject* World::FindWithTag(const std::string& tag) {
  for (GameObject* g : Get().objectOrder_)
    if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag() == tag) return g;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Get().objectOrder_)
    if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
  return out;
}

GameObject* World::Find(const std::string& nameOrPath) {
  auto slash = nameOrPath.find('/');
  if (slash == std::string::npos) {
    for (GameObject* g : Get().objectOrder_)
      if (!g->IsDestroyed() && g->activeInHierarchy() && g->name() == nameOrPath) return g;
    return nullptr;
  }
  std::string rootName = nameOrPath.substr(0, slash);
  for (GameObject* g : Get().objectOrder_) {
    if (g->IsDestroyed() || g->transform()->parent() || g->name() != rootName) continue;
    if (Transform* t = g->transform()->Find(nameOrPath.substr(slash + 1)))
      if (t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

size_t World::LiveObjectCount() const {
  size_t n = 0;
  for (GameObject* g : objectOrder_)
    if (!g->IsDestroyed()) ++n;
  return n;
}

CreationBatch::CreationBatch() {
  World& w = World::Get();
  if (w.batchDepth_++ == 0) w.batchFirstCreation_ = w.nextCreation_;
}

CreationBatch::~CreationBatch() {
  World& w = World::Get();
  if (--w.batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> objs, heldBack;
  objs.swap(w.batchObjects_);
  heldBack.swap(w.batchHeldBack_);
  for (auto& r : objs) {
    GameObject* g = r.Get();
    if (!g || !g->activeInHierarchy()) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) w.ActivateComponent(g->components_[i].get());
  }
  // Whatever already ran its hooks is left alone: activation hooks fire once.
  for (auto& r : heldBack)
    if (GameObject* g = r.Get(); g && g->activeInHierarchy()) w.NotifyActivated(g);
}

void Destroy(Object* target) {
  if (!target) return;
  World::Get().MarkDestroyed(target);
}

void Destroy(Object* target, float seconds) {
  if (!target) return;
  if (seconds <= 0) {
    Destroy(target);
    return;
  }
  World::Get().ScheduleDestroy(target, Time::time() + seconds);
}

void DestroyImmediate(Object* target) {
  if (!target || target->IsDestroyed()) return;
  World& w = World::Get();
  // Run the hooks and unlink now; the memory itself goes at the end of the frame, so that any
  // loop over objects in progress stays valid.
  std::vector<Object*> pending;
  pending.swap(w.marked_);
  w.MarkDestroyed(target);
  std::vector<Object*> mine;
  mine.swap(w.marked_);
  w.marked_ = mine;
  for (Object* o : mine) w.FinalHooks(o);
  if (auto* g = dynamic_cast<GameObject*>(target)) {
    if (g->transform()->parent() && !g->transform()->parent()->gameObject()->IsDestroyed())
      g->transform()->DetachFromParent();
  }
  for (Object* o : pending) w.marked_.push_back(o);
  w.anyMarked_ = true;
}

}  // namespace engine
