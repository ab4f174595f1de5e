#include "framework/CComponent.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "framework/CBehaviour.h"
#include "framework/VariableBinder.h"

namespace game {

PD_REGISTER_COMPONENT(CComponent) {
  engine::TypeRegistry::Base(typeid(CComponent), typeid(engine::ScriptHost));
}

void CComponent::Describe(engine::FieldVisitor& v) {
  ScriptHost::Describe(v);
  engine::Field(v, "variableArray", variableArray);
}

void CComponent::InjectBindings(CComponent& comp, CBehaviour& injectedObj) {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) core->Inject(injectedObj);
  if (!comp.variableArray.IsSet()) return;
  VariableBinder binder(comp.variableArray, FieldAccess::Protected, injectedObj.ClassName());
  injectedObj.Bind(binder);
}

}  // namespace game
