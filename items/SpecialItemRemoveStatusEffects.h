// The special item that clears its target's status effects, dodge and tough hide apart.
#pragma once

#include "items/SpecialItem.h"

namespace game {

/// Takes 999 off nine kinds of the target's status effects, poison to fire; dodge and tough hide
/// stay.
class SpecialItemRemoveStatusEffects : public SpecialItem {
 public:
  SpecialItemRemoveStatusEffects();
  ~SpecialItemRemoveStatusEffects() override;
  void Describe(engine::FieldVisitor& v) override;

  void UseSpecialEffect(Status& target) override;
};

}  // namespace game
