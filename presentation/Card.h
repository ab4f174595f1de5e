// The description card of an item, an enemy, an enemy action or a list of plain texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Enemy;
class EnemyActionPreview;
class Item2;

/// A card object made from a card template by whoever shows the description (the item handle,
/// an enemy, an intent icon, a room on the map, the context menu); it dies with its object, which
/// the owner or the card itself destroys once it may be removed.
class Card : public engine::Component {
 public:
  /// Fills the card for an item: name, rarity, types, costs, shape, effect lines from the
  /// item's effect totals, extra description lines and item status effects. `p` is the object
  /// the card belongs to.
  void GetDescriptions(Item2* item, engine::GameObject* p);
  /// Fills the card for an enemy.
  void GetDescriptions(Enemy* enemy, engine::GameObject* p);
  /// Fills the card for an intent icon: the attack's description, one line group per line.
  void GetDescriptions(EnemyActionPreview* enemyActionPreview, engine::GameObject* p, bool flavor);
  /// Fills the card with one plain line group per (already localised) text.
  void GetDescriptionsSimple(const std::vector<std::string>& descriptors, engine::GameObject* p,
                             bool flavor);
  /// Marks the card as removable.
  void EndHover();

  void Describe(engine::FieldVisitor& v) override;

  /// The card's icon image; an enemy's card shows the enemy's sprite there.
  engine::Ref<engine::Image> iconSprite;
  /// The object the card belongs to.
  engine::Ref<engine::GameObject> parent;
  /// The pointer has left: the owner may remove the card.
  bool canBeRemoved = false;
};

}  // namespace game
