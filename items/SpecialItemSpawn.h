// The special item that adds items to the run director's reward list.
#pragma once

#include <memory>
#include <vector>

#include "items/SpecialItem.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

/// Each entry of `rewardItems` goes to the run director's rewards, once per target status. An
/// entry that is this item's own template stands for the item: the run director's spawnable
/// template of the same item key goes instead, never the live object.
class SpecialItemSpawn : public SpecialItem {
 public:
  SpecialItemSpawn();
  ~SpecialItemSpawn() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The target status is not read.
  void UseSpecialEffect(Status& target) override;

  std::vector<std::shared_ptr<engine::Template>> rewardItems;
};

}  // namespace game
