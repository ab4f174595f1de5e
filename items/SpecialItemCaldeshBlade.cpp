/*
 * The items in one area around the blade are counted, and that number serves both as the attack
 * amount and as the replacement for "/x" in the description. Count searches afresh on each call
 * and nothing is cached.
 */
#include "items/SpecialItemCaldeshBlade.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemCaldeshBlade) {}

SpecialItemCaldeshBlade::SpecialItemCaldeshBlade() = default;
SpecialItemCaldeshBlade::~SpecialItemCaldeshBlade() = default;

void SpecialItemCaldeshBlade::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
  engine::Field(v, "area", area);
}

int SpecialItemCaldeshBlade::Count() {
  Item2* own = item.Get();
  if (!own) return 0;
  std::vector<engine::Ref<Item2>> found;
  std::vector<engine::Ref<GridSquare>> cells;
  // The search also hands back grid squares, which the count ignores.
  own->FindItemsAndGridsinArea(found, cells, {area}, Item2::AreaDistance::all);
  return static_cast<int>(found.size());
}

std::string SpecialItemCaldeshBlade::GetDescription() {
  const std::string count = std::to_string(Count());
  std::string text = description;
  // Each search resumes after the inserted digits, so with a count of 3 "/x, /x" becomes "3, 3".
  for (size_t at = text.find("/x"); at != std::string::npos;
       at = text.find("/x", at + count.size()))
    text.replace(at, 2, count);
  return text;
}

void SpecialItemCaldeshBlade::UseSpecialEffect(Status& target) {
  Player* figure = player ? player.Get() : engine::World::FindObjectOfType<Player>();
  // The amount is passed negative: four items give -4.
  target.Attack(figure ? figure->stats : nullptr, -Count(), nullptr);
}

}  // namespace game
