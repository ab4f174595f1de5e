// Helpers of the run director's tests: a run variant with chosen properties, scripted rolls.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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

/// Reseeds the shared generator so that its next draw of 0..99 gives `roll`.
inline void NextRollIs(int roll) {
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 100) == roll) {
      engine::Random::InitState(seed);
      return;
    }
  }
}

}  // namespace run_test
