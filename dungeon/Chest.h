// The chest of a chest room.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace game {

class DungeonEvent;
class GameManager;

/// The chest figure that a chest room's event spawns and links to itself. A tap opens it once:
/// a standard chest spills rolled items, a components chest offers five components to pick
/// one, a mimic turns into an enemy and starts a battle; on the first floor of a guided tutorial
/// it gives the tutorial's fixed starting items instead. It dies with its figure.
class Chest : public engine::Component, public engine::IPointerClickHandler {
 public:
  PD_NESTED_ENUM(Type, int32_t, standard = 0, carving = 1, components = 2);

  /// Opens the chest, unless it is open already or the run director is travelling or showing
  /// an event. A carving chest offers carvings of the deck (none without a carving deck).
  void Open();
  /// A standard chest's contents: `num` items of rolled rarity, then one of each special rarity,
  /// all marked as made by a box; they fly to their places and the backpack view is dimmed.
  void SpawnBoxItems(int num, const std::vector<Item2Types::Rarity>& specialRarities);
  /// Dims the backpack view once the new items exist.
  engine::Routine DoShowInventoryMask();

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  Type type = Type::standard;
  /// Played where the chest opens; none when null.
  std::shared_ptr<engine::Template> chestParticles;
  std::shared_ptr<engine::Sprite> openSprite;
  /// What the chest gives in the main tutorial; the first one is laid rotated.
  std::vector<std::shared_ptr<engine::Template>> startingItems;
  /// What it gives in the CR8 tutorial.
  std::vector<std::shared_ptr<engine::Template>> cr8StartingItems;
  /// What it gives in the Tote tutorial (carvings).
  std::vector<std::shared_ptr<engine::Template>> toteStartingItems;
  /// The enemy a mimic chest becomes.
  std::shared_ptr<engine::Template> mimicPrefab;
  /// The hint text and the pointing hand, shown on the run's opening floor only; the text goes
  /// and the hand hides when the chest is tapped.
  engine::Ref<engine::GameObject> text;
  engine::Ref<engine::GameObject> hand;
  /// The chest has been opened, or the token has left its room: it can't be opened any more.
  bool isOpen = false;
  /// The chest room's event, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
  engine::Ref<GameManager> gameManager;

 protected:
  void OnFirstFrame() override;

 private:
  // The mimic: the chest becomes its enemy, made stronger with the floor, and a battle starts.
  void BecomeMimic();
  // The guided tutorials' chests on the run's first floor; false when no tutorial gives this one.
  bool GiveTutorialItems();
  // Shows the run director's rotate button and opens the backpack.
  void OpenBackpack();
};

}  // namespace game
