// The list through which a type names the services the container fills into its fields.
#pragma once

#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

class ServiceContainer;

/// Handed to a type's injection list, which names each service field once:
///   void Inject(engine::Injector& in) { in(m_ui); in(m_persist, "m_persist"); }
/// Each field gets the instance bound under its pointee type; a field whose service is not
/// bound is set to null and a warning names the service type (and the field, when named).
/// Made by ServiceContainer::Inject for one call; not kept.
class Injector {
 public:
  Injector(ServiceContainer& container, std::string ownerName)
      : container_(container), ownerName_(std::move(ownerName)) {}

  template <class T>
  void operator()(T*& field, const char* fieldName = nullptr) {
    field = static_cast<T*>(Find(typeid(T), fieldName));
  }

  /// How many listed fields found no service.
  int missing() const { return missing_; }

 private:
  void* Find(const std::type_info& type, const char* fieldName);

  ServiceContainer& container_;
  std::string ownerName_;
  int missing_ = 0;
};

}  // namespace engine
