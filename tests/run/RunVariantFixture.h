// A run variant for the run director's tests: a run-type manager with the properties a test adds.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "progression/RunTypeManager.h"

namespace run_test {

/// Adds an active run-variant property, making the run-type manager on first use.
inline game::RunType::RunProperty* AddRunProperty(game::RunTypeManager*& runs,
                                                  game::RunType::RunProperty::Type kind,
                                                  int value = 0) {
  if (!runs) {
    runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
    runs->runType = std::make_shared<game::RunType>();
  }
  auto property = std::make_shared<game::RunType::RunProperty>();
  property->type = kind;
  property->value = value;
  runs->runProperties.push_back(property);
  return property.get();
}

}  // namespace run_test
