/*
 * Finds the service for one injected field by type; a miss is counted and logged rather than
 * thrown, so the rest of the list is still filled.
 */
#include "engine/service/Injector.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/service/ServiceContainer.h"
#include "engine/service/TypeName.h"

namespace engine {

void* Injector::Find(const std::type_info& type, const char* fieldName) {
  void* service = container_.Resolve(std::type_index(type));
  if (!service) {
    ++missing_;
    std::string field = fieldName ? std::string(" ") + fieldName : std::string();
    Log::Warn("ServiceCore: no service is bound for " + DemangledName(type) + "; the field" +
              field + " of " + ownerName_ + " stays null");
  }
  return service;
}

}  // namespace engine
