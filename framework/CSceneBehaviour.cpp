#include "framework/CSceneBehaviour.h"

#include "engine/core/Fields.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "framework/ShortTypeName.h"
#include "framework/VariableBinder.h"

namespace game {

void CSceneBehaviour::Inject(engine::Injector&) {}

void CSceneBehaviour::Bind(VariableBinder&) {}

void CSceneBehaviour::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "variableArray", variableArray);
}

void CSceneBehaviour::OnCreate() {
  m_disposableGroup.clear();
  if (variableArray.IsSet()) {
    VariableBinder binder(variableArray, FieldAccess::Public, ShortTypeName(typeid(*this)));
    Bind(binder);
  }
  // Services are injected with or without bindings: a behaviour without any would otherwise
  // find its service fields empty.
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) core->Inject(*this);
}

void CSceneBehaviour::OnDestroy() { m_disposableGroup.clear(); }

}  // namespace game
