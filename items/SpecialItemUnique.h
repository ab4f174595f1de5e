// The special item of one-off actions: a reorganisation, an energy charge.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "items/SpecialItem.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

/// `reOrganize` starts the run director's reorganisation; `createCR8charge` makes an energy
/// charge from the first of `prefabs` on the item, just in front of it; `createCR8TutorialItems`
/// does nothing. Each acts once per target status.
class SpecialItemUnique : public SpecialItem {
 public:
  PD_NESTED_ENUM(Type, int32_t, reOrganize = 0, createCR8charge = 1, createCR8TutorialItems = 2);

  SpecialItemUnique();
  ~SpecialItemUnique() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The target status is not read.
  void UseSpecialEffect(Status& target) override;

  std::vector<std::shared_ptr<engine::Template>> prefabs;
  Type type = Type::reOrganize;
};

}  // namespace game
