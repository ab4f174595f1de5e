// Component types by name: factories for templates, and methods callable by name from content.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

/// The argument an animation event or a template button passes to a method called by name.
using MethodArg = std::variant<std::monostate, int, float, std::string, Object*>;
using MethodFn = std::function<void(Component&, const MethodArg&)>;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  std::unordered_map<std::string, MethodFn> methods;
};

/// Filled at start-up by each library (static registrars in the component's .cpp file).
class TypeRegistry {
  // The argument as the method's parameter type; numbers convert between int and float (content
  // writes "2" for a float as readily as "2.0"), anything else that doesn't fit reads as a default.
  template <class P>
  static P ArgAs(const MethodArg& arg) {
    if (auto* v = std::get_if<P>(&arg)) return *v;
    if constexpr (std::is_same_v<P, float>) {
      if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<P, int>) {
      if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    }
    return P{};
  }

  template <class G, class T>
  static Component* AddTo(G& g) {
    return g.template AddComponent<T>();
  }

 public:
  template <class T>
  static ComponentType& Register(const std::string& name) {
    ComponentType& t = Add(name, typeid(T));
    t.add = [](GameObject& g) -> Component* { return AddTo<GameObject, T>(g); };
    return t;
  }
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Of(const std::type_info& type);

  /// Registers `method` of T under `name`; T must be registered first.
  template <class T>
  static void Method(const std::string& name, void (T::*method)()) {
    AddMethod(typeid(T), name,
              [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); });
  }
  template <class T, class A>
  static void Method(const std::string& name, void (T::*method)(A)) {
    AddMethod(typeid(T), name, [method](Component& c, const MethodArg& arg) {
      using Plain = std::remove_cvref_t<A>;
      (static_cast<T&>(c).*method)(ArgAs<Plain>(arg));
    });
  }
  /// Calls a method by name on a component, looking through its type and registered bases.
  /// Returns false (and does nothing) when no such method is registered.
  static bool Call(Component& c, const std::string& method, const MethodArg& arg = {});
  /// Declares that T derives from Base, so that Base's methods are found on T.
  static void Base(const std::type_info& derived, const std::type_info& base);

 private:
  static ComponentType& Add(const std::string& name, const std::type_info& type);
  static void AddMethod(const std::type_info& type, const std::string& name, MethodFn fn);
};

}  // namespace engine

/// Registers a component type under its C++ name at start-up; put it in the type's .cpp file, with
/// any method registrations inside the braces: PD_REGISTER_COMPONENT(Door) { Method... }
#define PD_REGISTER_COMPONENT(Type)                                   \
  static void PdRegister_##Type(::engine::ComponentType&);            \
  [[maybe_unused]] static const bool kPdRegistered_##Type = [] {      \
    PdRegister_##Type(::engine::TypeRegistry::Register<Type>(#Type)); \
    return true;                                                      \
  }();                                                                \
  static void PdRegister_##Type([[maybe_unused]] ::engine::ComponentType& type)
