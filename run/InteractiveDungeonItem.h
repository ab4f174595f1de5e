// The treasure in the last room of the last floor: tapped, it wins the run.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Player;

/// A clickable scene object of the combat view, placed by the zone data of the last floor; it
/// dies with its room. The first tap records the win, walks the player's figure up to it, lets
/// the figure use it, grants the run variant's one-time prize and ends the run with the
/// run-end window or the closing event. Later taps do nothing.
class InteractiveDungeonItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// The treasure sprite of one character.
  struct ItemAndCharacter {
    CharacterName characterName = CharacterName::Any;
    std::shared_ptr<engine::Sprite> winItemSprite;
    void Describe(engine::FieldVisitor& v);
  };

  /// Unless the run director travels or the treasure was opened: the label goes, the treasure
  /// opens and the walk starts.
  void OnPointerClick(engine::PointerEventData& e) override;
  /// The walk to the treasure and the end of the run. It leaves the run director travelling.
  engine::Routine WalkToWinItem();

  void Describe(engine::FieldVisitor& v) override;

  std::vector<ItemAndCharacter> itemAndCharacters;
  /// Shown after a win of the standard variant and of the sixth hard variant.
  std::shared_ptr<engine::Template> theEndEventPrefab;
  /// Shows the treasure.
  engine::Ref<engine::SpriteRenderer> winItem;
  /// The label over the treasure, removed on the first tap.
  engine::Ref<engine::GameObject> text;
  // Found at the first frame.
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<Player> player;
  /// The treasure has been tapped.
  bool isOpen = false;

 protected:
  void OnFirstFrame() override;

 private:
  // Grants the variant's one-time prize tokens, with their toast only when granted now.
  void GainPrize(const std::string& variantName);
  // The run-end window in its win form, or the closing event for the standard and sixth hard
  // variants.
  void EndRun(int variantId);
};

}  // namespace game
