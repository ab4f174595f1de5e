// Base of the scripted item behaviours: what an item does that its data-driven effects cannot say.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Item2;
class ItemMovement;
class Player;
class Status;

/// A scripted behaviour sits on an item object, or on one of its children, beside the item's
/// Item2, and is made and destroyed with it. The trigger matching of the effect resolution lists
/// it when its `trigger` fires; the resolution then runs `ApplySpecialEffect` to its end (it never
/// waits). The item card shows one line per special item (`GetDescription`), and the item
/// highlight asks it to preview its reach (`ShowHighlights`).
///
/// The class is abstract: only its subclasses are made. Each subclass describes its fields with
/// `DescribeSpecialItem` for the shared ones, since the subclasses differ in which of them a run
/// save keeps.
class SpecialItem : public engine::Component {
 public:
  ~SpecialItem() override;
  void Describe(engine::FieldVisitor& v) override;

  // Virtual operations, in this order.

  /// The text key of the card line; in the looked-up text "/x" stands for `value`. Empty: the
  /// card shows no line for this behaviour.
  virtual std::string GetDescription();
  /// Runs the behaviour on every status of `GetTargets`, in order, inside the first step: the
  /// routine has no wait. `enemiesEffected` are the enemies the triggering event affected.
  virtual engine::Routine ApplySpecialEffect(Item2Types::EnemiesHit enemiesEffected);
  /// The behaviour on one target. Subclasses override it; the base only logs that one forgot to.
  virtual void UseSpecialEffect(Status& target);
  /// Previews the behaviour's reach; the base shows nothing.
  virtual void ShowHighlights();

  /// The statuses the behaviour acts on, by `target` (the enemy list is not consulted): the
  /// player's for `unspecified` and `player`; the targeted enemy's while it lives for `enemy`;
  /// every living enemy's, in scene order, for `allEnemies`; none for `everyone` and
  /// `reactiveEnemy`.
  std::vector<engine::Ref<Status>> GetTargets(const Item2Types::EnemiesHit& enemiesEffected);

  // Fields, in declaration order.

  /// When the behaviour fires: trigger kind, item types and areas.
  std::shared_ptr<Item2Types::Trigger> trigger = std::make_shared<Item2Types::Trigger>();
  /// Whose status the behaviour acts on.
  Item2Types::Effect::Target target = Item2Types::Effect::Target::unspecified;
  /// Text key of the card line.
  std::string description;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<Player> player;
  /// The designer's number for the behaviour.
  float value = 0;
  /// The item this behaviour belongs to: on its own object or the nearest parent with one.
  engine::Ref<Item2> item;
  engine::Ref<ItemMovement> itemMovement;

 protected:
  SpecialItem();
  /// Takes the item and its handle from this object or the nearest parent that has them, and
  /// the scene's combat flow, run director and player.
  void OnFirstFrame() override;
  /// The shared fields; `valueFlags` are the field flags of `value`, which only some subclasses
  /// keep in a run save.
  void DescribeSpecialItem(engine::FieldVisitor& v, uint32_t valueFlags);
  /// The run director: the cached one, else the scene's.
  GameManager* RunDirector();
};

}  // namespace game
