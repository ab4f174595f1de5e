/*
 * Keeps the type bindings, makes lazy instances on first use and destroys them all in reverse.
 * created_ sets that order, so an instance enters it only once it exists: in AddBinding when
 * ready-made, in Resolve when lazy.
 */
#include "engine/service/ServiceContainer.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

ServiceContainer::~ServiceContainer() { ReleaseAll(); }

bool ServiceContainer::AddBinding(const std::vector<KeySpec>& keys,
                                  std::shared_ptr<Instance> instance) {
  // Checks every key before adding one, so a refusal leaves no key half bound.
  for (const KeySpec& k : keys) {
    if (byType_.count(k.type)) {
      Log::Error("ServiceCore: " + k.name + " is already bound; the binding of " +
                 instance->typeName + " is refused");
      return false;
    }
  }
  for (const KeySpec& k : keys) byType_.emplace(k.type, Key{instance, k.cast});
  if (instance->impl) created_.push_back(std::move(instance));
  return true;
}

void* ServiceContainer::Resolve(std::type_index type) {
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  // Copies: creating the instance may bind more services and move the map's entries.
  std::shared_ptr<Instance> instance = it->second.instance;
  Cast cast = it->second.cast;
  if (!instance->impl) {
    // Reached when a constructor, directly or through another service, asks for the service being
    // made; null ends the recursion.
    if (instance->creating) {
      Log::Error("ServiceCore: " + instance->typeName +
                 " asked for itself while it was being created");
      return nullptr;
    }
    instance->creating = true;
    try {
      instance->impl = instance->factory();
    } catch (const std::exception& e) {
      Log::Error("ServiceCore: creating " + instance->typeName + " failed: " + e.what());
    } catch (...) {
      Log::Error("ServiceCore: creating " + instance->typeName +
                 " failed with an exception that is not a std::exception");
    }
    instance->creating = false;
    // The factory is kept after a failure, so the next lookup tries again.
    if (!instance->impl) return nullptr;
    instance->factory = nullptr;
    // Added after construction: if A's constructor fetches a lazy B, the order is B, A, and A is
    // destroyed first.
    created_.push_back(instance);
  }
  return cast(instance->impl);
}

void ServiceContainer::UnbindNamed(const std::string& name) { named_.erase(name); }

void* ServiceContainer::ResolveNamed(const std::string& name, std::type_index type,
                                     bool isObject) const {
  auto it = named_.find(name);
  if (it == named_.end()) return nullptr;
  const Named& n = it->second;
  if (isObject) return n.object.Get();
  // The match is exact: an instance registered as a derived type is not found by its base.
  return n.type == type ? n.pointer : nullptr;
}

void ServiceContainer::ReleaseAll() {
  byType_.clear();
  named_.clear();
  // Newest first, so a service goes before the services it was built on. A destructor that binds
  // again only adds to what this loop still releases.
  while (!created_.empty()) {
    std::shared_ptr<Instance> last = std::move(created_.back());
    created_.pop_back();
    // Drops bindings an earlier destructor added, which would hide services from none of the later
    // ones and could keep an instance alive.
    byType_.clear();
    last.reset();
  }
  byType_.clear();
}

}  // namespace engine
