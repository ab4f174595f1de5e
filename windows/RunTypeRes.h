// The list of run variants that the run-variant window shows.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class RunType;

/// Designer data on the run-variant window's template: the variants in display order.
class RunTypeRes : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  std::vector<std::shared_ptr<RunType>> RunTypes;
};

}  // namespace game
