// The service core's container: singletons bound by interface, named instances and injection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/service/Injector.h"
#include "engine/service/TypeName.h"

namespace engine {

/// Holds the process-wide services. Each binding is one shared instance, reachable under every
/// interface it was bound with (a public interface and its internal aliases), so asking for any
/// of them gives the same object. The container owns its instances: they are destroyed by
/// ReleaseAll (or the container's destruction) in the reverse order of their creation, which is
/// where a service's dispose step runs. Named instances (a camera registered under a key) are
/// not owned. Main thread only.
class ServiceContainer {
 public:
  ServiceContainer() = default;
  ~ServiceContainer();
  ServiceContainer(const ServiceContainer&) = delete;
  ServiceContainer& operator=(const ServiceContainer&) = delete;

  /// Binds `instance` under each of Keys (under its own type when no key is given):
  ///   container.Bind<IUI, IUIInternal>(std::make_unique<UIManager>());
  /// Refused, with an error logged and the instance dropped, when any key is already bound;
  /// returns the bound instance, or null when refused.
  template <class... Keys, class Impl>
  Impl* Bind(std::unique_ptr<Impl> instance);

  /// Binds Impl (the last type) under the types before it, created with its default constructor
  /// on the first Get of any of them:  container.BindLazy<IApp, AppController>();
  /// Creation does not inject: the caller injects when every service it needs exists.
  /// Refused like Bind; false when refused.
  template <class... KeysThenImpl>
  bool BindLazy();

  /// The instance bound under T, created now when bound lazily; null when T is unbound (or its
  /// constructor threw, which is logged).
  template <class T>
  T* Get() {
    return static_cast<T*>(Resolve(std::type_index(typeid(T))));
  }
  template <class T>
  bool IsBound() const {
    return byType_.count(std::type_index(typeid(T))) != 0;
  }

  /// Registers an instance the container does not own under a name; a later registration under
  /// the same name replaces it. An engine object (a camera component) is held by handle, so the
  /// name reads as null once the object is destroyed; anything else must be unbound by its owner
  /// before it dies.
  template <class T>
  void BindNamed(const std::string& name, T* instance);
  void UnbindNamed(const std::string& name);
  /// The named instance as a T; null when the name is unbound, its object is gone, or it was
  /// registered as another type.
  template <class T>
  T* GetNamed(const std::string& name) const;

  /// Fills the service fields that `target` lists in its `void Inject(engine::Injector&)`.
  template <class T>
  void Inject(T& target);

  /// Destroys every created instance, newest first, and forgets every binding. Lookups made by
  /// a destructor meanwhile find nothing.
  void ReleaseAll();

 private:
  struct Instance;
  using Cast = void* (*)(void*);
  struct KeySpec {
    std::type_index type;
    std::string name;
    Cast cast;
  };
  struct Key {
    std::shared_ptr<Instance> instance;
    Cast cast;
  };
  struct Named {
    Ref<Object> object;  // set for engine objects
    void* pointer = nullptr;
    std::type_index type = typeid(void);
  };

  // The cast is made here, where Impl is known: an interface may sit at an offset inside it.
  template <class K, class Impl>
  static KeySpec SpecFor() {
    static_assert(std::is_base_of_v<K, Impl> || std::is_same_v<K, Impl>,
                  "a service is bound only under a type it derives from");
    return {std::type_index(typeid(K)), TypeName<K>(),
            [](void* impl) -> void* { return static_cast<K*>(static_cast<Impl*>(impl)); }};
  }
  template <class Impl>
  static std::shared_ptr<Instance> MakeInstance(std::unique_ptr<Impl> ready,
                                                std::function<void*()> factory);
  template <class Impl, class All, std::size_t... I>
  bool BindLazyKeys(std::index_sequence<I...>);

  bool AddBinding(const std::vector<KeySpec>& keys, std::shared_ptr<Instance> instance);
  friend class Injector;
  void* Resolve(std::type_index type);
  void* ResolveNamed(const std::string& name, std::type_index type, bool isObject) const;

  std::unordered_map<std::type_index, Key> byType_;
  std::unordered_map<std::string, Named> named_;
  std::vector<std::shared_ptr<Instance>> created_;  // in creation order
};

struct ServiceContainer::Instance {
  std::string typeName;
  void* impl = nullptr;
  void (*destroy)(void*) = nullptr;
  std::function<void*()> factory;  // set while a lazy instance is still to be made
  bool creating = false;
  ~Instance() {
    if (impl) destroy(impl);
  }
};

template <class Impl>
std::shared_ptr<ServiceContainer::Instance> ServiceContainer::MakeInstance(
    std::unique_ptr<Impl> ready, std::function<void*()> factory) {
  auto instance = std::make_shared<Instance>();
  instance->typeName = TypeName<Impl>();
  instance->destroy = [](void* p) { delete static_cast<Impl*>(p); };
  instance->impl = ready.release();
  instance->factory = std::move(factory);
  return instance;
}

template <class... Keys, class Impl>
Impl* ServiceContainer::Bind(std::unique_ptr<Impl> instance) {
  static_assert(!std::is_abstract_v<Impl> || sizeof...(Keys) > 0,
                "name the interfaces an abstract instance is bound under");
  std::vector<KeySpec> keys;
  if constexpr (sizeof...(Keys) == 0) {
    keys.push_back(SpecFor<Impl, Impl>());
  } else {
    (keys.push_back(SpecFor<Keys, Impl>()), ...);
  }
  Impl* raw = instance.get();
  bool ok = raw && AddBinding(keys, MakeInstance<Impl>(std::move(instance), {}));
  return ok ? raw : nullptr;
}

template <class... KeysThenImpl>
bool ServiceContainer::BindLazy() {
  static_assert(sizeof...(KeysThenImpl) > 0, "BindLazy needs at least the implementation type");
  using All = std::tuple<KeysThenImpl...>;
  using Impl = std::tuple_element_t<sizeof...(KeysThenImpl) - 1, All>;
  return BindLazyKeys<Impl, All>(std::make_index_sequence<sizeof...(KeysThenImpl) - 1>{});
}

template <class Impl, class All, std::size_t... I>
bool ServiceContainer::BindLazyKeys(std::index_sequence<I...>) {
  static_assert(std::is_default_constructible_v<Impl>,
                "a lazily bound service needs a default constructor");
  std::vector<KeySpec> keys;
  if constexpr (sizeof...(I) == 0) {
    keys.push_back(SpecFor<Impl, Impl>());
  } else {
    (keys.push_back(SpecFor<std::tuple_element_t<I, All>, Impl>()), ...);
  }
  return AddBinding(keys,
                    MakeInstance<Impl>(nullptr, [] { return static_cast<void*>(new Impl()); }));
}

template <class T>
void ServiceContainer::BindNamed(const std::string& name, T* instance) {
  Named n;
  if constexpr (std::is_base_of_v<Object, T>) {
    n.object = Ref<Object>(instance);
  } else {
    n.pointer = instance;
    n.type = std::type_index(typeid(T));
  }
  named_[name] = std::move(n);
}

template <class T>
T* ServiceContainer::GetNamed(const std::string& name) const {
  if constexpr (std::is_base_of_v<Object, T>) {
    return dynamic_cast<T*>(static_cast<Object*>(ResolveNamed(name, typeid(T), true)));
  } else {
    return static_cast<T*>(ResolveNamed(name, typeid(T), false));
  }
}

template <class T>
void ServiceContainer::Inject(T& target) {
  static_assert(
      requires(T & t, Injector & in) { t.Inject(in); },
      "an injected type declares void Inject(engine::Injector&) listing its services");
  Injector in(*this, DemangledName(typeid(target)));
  target.Inject(in);
}

}  // namespace engine
