// The special item that doubles the poison on its target.
#pragma once

#include "items/SpecialItem.h"

namespace game {

/// Adds the target's poison again (5 becomes 10); a target without poison is left alone.
class SpecialItemDoublePoison : public SpecialItem {
 public:
  SpecialItemDoublePoison();
  ~SpecialItemDoublePoison() override;
  void Describe(engine::FieldVisitor& v) override;

  void UseSpecialEffect(Status& target) override;
};

}  // namespace game
