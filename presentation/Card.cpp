#include "presentation/Card.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(Card) {}

void Card::GetDescriptions(Item2* /*item*/, engine::GameObject* p) {
  parent = p;
  // TODO(card work): the item's name, rarity, types, costs, shape, effect lines, extra lines,
  // special-item lines and item status effects.
}

void Card::GetDescriptions(Enemy* /*enemy*/, engine::GameObject* p) {
  parent = p;
  // TODO(card work): the enemy's name, combat effects, experience, traits, health, summon line
  // and flavour line.
}

void Card::GetDescriptions(EnemyActionPreview* /*enemyActionPreview*/, engine::GameObject* p,
                           bool /*flavor*/) {
  parent = p;
  // TODO(card work): one line group per line of the icon's attack description.
}

void Card::GetDescriptionsSimple(const std::vector<std::string>& /*descriptors*/,
                                 engine::GameObject* p, bool /*flavor*/) {
  parent = p;
  // TODO(card work): one plain line group per text, and the flavour layout.
}

void Card::EndHover() { canBeRemoved = true; }

void Card::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "iconSprite", iconSprite);
  engine::Field(v, "parent", parent, engine::kNoTemplate);
  engine::Field(v, "canBeRemoved", canBeRemoved, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
