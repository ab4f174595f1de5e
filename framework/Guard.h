// Precondition checks that throw a chosen exception type.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace game {

/// Requires<E>(condition, message) throws an E when the condition is false. A factory registered
/// with Extend<E> makes the exception; otherwise E is built from the message (or by its default
/// constructor when the message is empty). E must derive from std::exception, which the compiler
/// checks.
class Guard {
 public:
  using Factory = std::function<std::exception_ptr(const std::string& message)>;

  static Guard& That() {
    static Guard guard;
    return guard;
  }

  template <class E>
  void Extend(std::function<E(const std::string&)> factory) {
    static_assert(std::is_base_of_v<std::exception, E>, "the type must derive from std::exception");
    factories_[std::type_index(typeid(E))] = [factory](const std::string& message) {
      return std::make_exception_ptr(factory(message));
    };
  }

  template <class E>
  void Requires(bool condition, const std::string& message = "") {
    static_assert(std::is_base_of_v<std::exception, E>, "the type must derive from std::exception");
    if (condition) return;
    if (auto it = factories_.find(std::type_index(typeid(E))); it != factories_.end())
      std::rethrow_exception(it->second(message));
    if constexpr (std::is_constructible_v<E, std::string>) {
      if (!message.empty() || !std::is_default_constructible_v<E>) throw E(message);
    }
    if constexpr (std::is_default_constructible_v<E>) throw E();
  }

  /// Throws std::invalid_argument naming `name` when `value` is null.
  template <class T>
  void ParameterNotNull(const T* value, const std::string& name, const std::string& message = "") {
    if (value) return;
    throw std::invalid_argument(message.empty() ? "Parameter " + name +
                                                      " not allowed for null. please check the "
                                                      "function input."
                                                : message);
  }

 private:
  std::map<std::type_index, Factory> factories_;
};

}  // namespace game
