// One choice of a random event: what it asks of the player, its outcomes and what they do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/CharacterName.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

class DungeonEvent;
class GameManager;
class Item2;
class Player;
class RandomEventMaster;

/// An option of a random-event panel (RandomEventMaster), on the option's own object. A press
/// checks the gold, then the requirement: it plays at once, waits for an item the player picks
/// (the run director keeps it as `eventButton` meanwhile and the item tap writes the choice back
/// here), or opens a publisher window (add coin, unlock door) that may grant it later. Playing
/// pays, draws one outcome by weight and shows its story on the panel; the panel applies the
/// outcome (FullEffect) when it ends. The option is numbered once by the panel's labelling and
/// uses that number for its label, its outcome texts and its NPC lines. It dies with its panel.
class EventButton : public engine::Component {
 public:
  /// What the choice asks of the player.
  PD_NESTED_ENUM(Requirements, int32_t, none = 0, itemSacrifice = 1, goldCost = 2, itemSelect = 3,
                 itemSelectNonForged = 4, itemAd = 5);

  /// One thing an outcome does.
  struct EventButtonAction {
    PD_NESTED_ENUM(Action, int32_t, gainMaxHP = 0, getSpecificItems = 1, getCurse = 2, heal = 3,
                   getGold = 4, spawnEnemyEncounter = 5, leaveLockedDoor = 6, openLockedDoor = 7,
                   removeAllHazards = 8, newGame = 9, nextLevel = 10, getItemOfTypeAndRarity = 11,
                   StartSpecialFight = 12, getRandomItems = 13, repeatWithFlavorText = 14,
                   allowReopen = 15, getSameTypeBetterRarity = 16, getDifferentItemSameRarity = 17,
                   upgradeItem = 18, winRun = 19, addNewModifier = 20);

    Action action = Action::gainMaxHP;
    int32_t value = 0;
    std::vector<Item2Types::ItemType> itemTypes;
    std::vector<Item2Types::Rarity> itemRarities;
    std::vector<std::shared_ptr<Item2Types::Modifier>> modifier;
    std::vector<std::shared_ptr<engine::Template>> items;

    void Describe(engine::FieldVisitor& v);
  };

  /// One possible outcome of the option.
  struct PossibleOutcome {
    std::vector<EventButtonAction> eventButtonActions;
    /// Weight of the outcome; 0 is never drawn.
    int32_t probability = 100;
    std::string flavorText;
    /// The NPC's lines for this outcome, rebuilt each time the outcome is applied.
    std::vector<std::string> npcConversationText;

    void Describe(engine::FieldVisitor& v);
  };

  /// The press bound in the template: the sound "menuBlip", then PayCosts.
  void ButtonPress();
  /// The gold check, then the requirement's flow: play, pick an item, or a publisher window.
  void PayCosts();
  /// Pays (when asked), draws and shows an outcome; ends at once on a finished panel.
  engine::Routine PerfromEffect(bool useGold);
  /// The room-restore grant: draws, shows and applies an outcome without payment.
  engine::Routine PerfromEffect2(engine::Ref<DungeonEvent> dungeonEvent);
  /// The grants of the publisher windows: an item-choosing option opens the item choice, any other
  /// plays (paying gold only when `isUseGold`).
  void DirectPerfromEffect(bool isUseGold);
  /// Applies the drawn outcome: the NPC's line, the room finished, the actions in order. An
  /// option with no drawn outcome applies nothing and logs. `dungeonEvent` may be null.
  void FullEffect(DungeonEvent* dungeonEvent);
  /// The "/x" of the label: the first effect value of the first outcome's first modifier, rounded
  /// half to even; -1 when no outcome has one.
  int GetModifierValue() const;
  /// True when the option asks exactly for a key.
  bool IsJustNeedKey() const;
  /// After 0.2 s hides the panel's done button and shows its options again.
  engine::Routine ShowButtons();
  /// Unless `alwaysOn`, the event window hides its content while the player picks an item.
  void HideEventObj();
  /// The ad option's grant: plays the option and pays the 20 gold of a watched ad (AddCoinHelper).
  void OnAdSuc();

  /// Draws an outcome by weight with the shared generator: sets `chosenOutComeNumber` (1-based)
  /// and answers true; false, with nothing drawn, when no outcome has a positive weight.
  bool DrawOutcome();
  /// The outcome drawn last, or null when none was drawn.
  const PossibleOutcome* ChosenOutcome() const;
  PossibleOutcome* ChosenOutcome();
  /// The option's number among the panel's options, given by the labelling (its position among
  /// its parent's children + 1 when it was never labelled).
  int OptionNumber() const;

  void Describe(engine::FieldVisitor& v) override;

  /// The panel leaves the label alone and does not count the option in its numbering.
  bool NoTranslation = false;
  /// Never taken into the panel's option subset; pressing it leaves the window's content shown.
  bool alwaysOn = false;
  /// Characters that see the option; empty or holding Any: all.
  std::vector<CharacterName> validForCharacters;
  /// The gold pile of the getGold action.
  std::shared_ptr<engine::Template> goldPrefab;
  Requirements requirement = Requirements::none;
  /// Gold paid when the option plays; 0 or less: none.
  int32_t requiredGold = 0;
  /// Item types the choice accepts; `Any` accepts every item.
  std::vector<Item2Types::ItemType> requiredItemType;
  /// The player has picked an item for the option (or the unlock window granted it).
  bool sacrificeAccepted = false;
  /// The item picked; null after the unlock window.
  engine::Ref<Item2> sacrificedItem;
  std::string buttonText;
  std::vector<PossibleOutcome> possibleOutcomes;
  engine::Ref<GameManager> gameManager;
  engine::Ref<Player> player;
  engine::Ref<RandomEventMaster> randomEventMaster;
  /// The option's routine has started.
  bool played = false;
  /// 1-based position of the outcome drawn last; 0 while none is drawn.
  int32_t chosenOutComeNumber = 0;
  /// The number the panel's labelling gave the option; 0 when it was never labelled.
  int32_t optionNumber = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // What the picked item was, kept for the outcome after a sacrifice has destroyed it.
  struct Picked {
    bool has = false;
    std::vector<Item2Types::ItemType> types;
    Item2Types::Rarity rarity = Item2Types::Rarity::Common;
    std::string displayName;
  };
  Picked PickedItem() const;
  Picked picked_;
  // The story text of the drawn outcome under its keys; empty when none exists.
  std::string OutcomeText() const;
  // The NPC's candidate lines of the drawn outcome.
  std::vector<std::string> NpcLines() const;
  void RunAction(const EventButtonAction& a, DungeonEvent* dungeonEvent, const Picked& picked);
  void PlaceFighters(const std::vector<std::shared_ptr<engine::Template>>& fighters);
};

}  // namespace game
