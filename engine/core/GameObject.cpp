/*
 * Builds game objects, hands their ownership to the World, and keeps activity, scene and component
 * lookups consistent as the tree changes. Create attaches the Transform by hand; later components
 * go through Attach, which also drops the cached lookups that Find fills. Scene membership is read
 * from the root, while activity is pushed down from parent to child, so SetActive refreshes the
 * subtree before it notifies the World.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Children and parent links are settled by the world before an object is freed; only the
  // components this object owns go with it. Free them in reverse order of addition, the
  // Transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  if (!Engine::Exists()) throw std::logic_error("GameObject::Create without an Engine");
  World& w = World::Get();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* g = owned.get();
  g->name_ = name;
  g->creationIndex_ = w.nextCreation_++;
  g->scene_ = SceneManager::ActiveScene().handle;
  auto t = std::make_unique<Transform>();
  g->transform_ = t.get();
  t->owner_ = g;
  t->creationIndex_ = w.nextCreation_++;
  t->createdFrame_ = Time::frameCount();
  t->created_ = true;
  t->started_ = true;
  g->components_.push_back(std::move(t));
  w.AddObject(std::move(owned));
  w.AddComponent(g->transform_);
  if (parent) g->transform_->SetParent(parent, false);
  return g;
}

const GameObject::Lookup& GameObject::Find(const std::type_info& type, bool all,
                                           void* (*cast)(Component*)) const {
  // An empty record also holds: a type that was not found stays not found until Attach clears the
  // records.
  auto holds = [](const Lookup& l) {
    for (const Found& f : l.found)
      if (!Object::Resolve(f.slot, f.generation)) return false;
    return true;
  };
  Lookup* l = nullptr;
  for (Lookup& known : lookups_)
    if (known.type == &type && known.all == all) {
      if (holds(known)) return known;
      l = &known;
      break;
    }
  // The returned reference points into lookups_, which may reallocate here, so callers copy the
  // answer out before another lookup on this object.
  if (!l) l = &lookups_.emplace_back(Lookup{&type, all, {}});
  l->found.clear();
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (void* match = cast(c.get())) {
        l->found.push_back({match, c->SlotIndex(), c->Generation()});
        if (!all) break;
      }
  return *l;
}

GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

// Only the root's scene_ counts; a child's own value is ignored while it has a parent.
int GameObject::scene() const {
  const GameObject* g = this;
  while (GameObject* p = g->ParentObject()) g = p;
  return g->scene_;
}

void GameObject::DontDestroyOnLoad() {
  GameObject* g = this;
  while (GameObject* p = g->ParentObject()) g = p;
  if (g != this) Log::Warn("DontDestroyOnLoad only works for root objects; the root is kept");
  g->scene_ = SceneManager::kSurvivorScene;
}

bool GameObject::survivesSceneLoads() const { return scene() == SceneManager::kSurvivorScene; }

void GameObject::Attach(std::unique_ptr<Component> c) {
  if (IsDestroyed()) throw std::logic_error("AddComponent on a destroyed object");
  World& w = World::Get();
  Component* raw = c.get();
  raw->owner_ = this;
  raw->creationIndex_ = w.nextCreation_++;
  raw->createdFrame_ = Time::frameCount();
  components_.push_back(std::move(c));
  // The new component may match a recorded type, and checking the handles already found could not
  // reveal that.
  lookups_.clear();
  w.AddComponent(raw);
  if (activeInHierarchy_ && !w.InBatch()) w.ActivateComponent(raw);
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
  const ComponentType* t = TypeRegistry::Find(typeName);
  if (!t) return nullptr;
  return t->add(*this);
}

void GameObject::RefreshActive(bool parentActive) {
  // With activeSelf_ true under an inactive parent this gives false, and the children below
  // inherit that false.
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Transform* c : transform_->children()) c->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  bool before = activeInHierarchy_;
  activeSelf_ = active;
  GameObject* p = ParentObject();
  RefreshActive(p ? p->activeInHierarchy_ : true);
  // Under an inactive parent the flag changes but the effective state stays false, so there is
  // nothing to notify.
  if (before == activeInHierarchy_) return;
  World& w = World::Get();
  if (activeInHierarchy_) {
    if (!w.InBatch())
      w.NotifyActivated(this);
    else
      w.HoldBack(this);
  } else {
    // Deactivation is reported at once even inside a batch; only activation is held back.
    w.NotifyDeactivated(this);
  }
}

}  // namespace engine
