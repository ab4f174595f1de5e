// The item context menu's manager: the selected item, the menu state that holds item input back,
// and the command behind each option of the menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/ContextMenuButtonAndCost.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace game {

class GameManager;
class Item2;

/// One per game scene: a second one destroys its own object at creation, and the instance is not
/// kept across scene loads. Item presses and taps act only while `currentState` is `noMenu`; the
/// card windows and the scroll card put it back to `noMenu` when they close, and the item atlas
/// loads no card while it is `viewingCard`.
///
/// A long press on an item opens the menu (OpenMenu): the manager keeps the item, goes to
/// `menuOpen` and makes the panel (`contextMenuPrefab`, a ContextMenu) under the canvas tagged
/// "SecondaryCanvas". The panel lives until a button's command has run (CloseMenu), a tap beside
/// it closes it, or a card view replaces it. Main thread only.
class ContextMenuManager : public engine::Component {
 public:
  /// The menu and input state.
  PD_NESTED_ENUM(CurrentState, int32_t, noMenu = 0, menuOpen = 1, menuClosing = 2, viewingCard = 3);

  /// The live instance, or null before the first one is created and once it is destroyed.
  static ContextMenuManager* main();

  void Describe(engine::FieldVisitor& v) override;

  /// Opens the menu for `item`: refused (false) unless the state is `noMenu` and the scene has a
  /// menu template and a canvas tagged "SecondaryCanvas".
  bool OpenMenu(Item2& item);
  /// Destroys the panel and puts the state back to `noMenu` when the menu is open; a card view
  /// keeps its own state.
  void CloseMenu();
  /// Carries out the option `type` for `selectedItem` (see the menu's option table); a kind
  /// above 12 or a missing item does nothing. Missing scene objects (chest, store, deck, emitter)
  /// skip their steps.
  void Command(ContextMenuButtonType type);
  /// Shows the item's full card in the card window (the carving card for carvings), then
  /// destroys the panel and goes to `viewingCard`; nothing while a card shows. False, with the
  /// state unchanged, when no card window opens.
  bool OpenCard(Item2& item);
  /// Shows the current run variant's description in the simple card window, then destroys the
  /// panel and goes to `viewingCard`; nothing while a card shows. The state stays as it was
  /// when no card window opens.
  void OpenCardSimple();
  /// The item under the pointer (a zero-length ray at its world point), or null.
  static Item2* GetItem();
  /// Uses the item again and again while each use enters the phase `playerAction`, until the
  /// stop button sets `exit`; the stop button shows meanwhile and goes at the end.
  engine::Routine UseItemAsMuchAsPossible(engine::Ref<Item2> item);

  /// How the card view opens its window. The card windows sit above the items and set this at
  /// start-up; it returns the window's card object, filled for the item and flashing, or null
  /// when no window opened. While unset, a card view logs that cards are not available.
  using ShowCardFn = engine::GameObject* (*)(Item2& item, bool carving);
  static inline ShowCardFn showCard = nullptr;
  /// How the simple card view opens its window: the window's card object showing `text` (rich
  /// text), with `parent` as the card's owner, or null when no window opened. Set like showCard.
  using ShowSimpleCardFn = engine::GameObject* (*)(const std::string& text,
                                                   engine::GameObject* parent);
  static inline ShowSimpleCardFn showSimpleCard = nullptr;

  CurrentState currentState = CurrentState::noMenu;
  /// The menu panel's template.
  std::shared_ptr<engine::Template> contextMenuPrefab;
  /// The look of a potion made by mixing others into it; empty keeps the potion's own look.
  std::shared_ptr<engine::Sprite> mixedPotionSprite;
  /// The open menu panel, null when none.
  engine::Ref<engine::GameObject> contextMenu;
  /// Not read.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The item the menu acts on.
  engine::Ref<Item2> selectedItem;
  /// The card shown by the last card view.
  engine::Ref<engine::GameObject> previewCard;
  /// Found at the first frame.
  engine::Ref<GameManager> gameManager;
  /// The stop request of a repeated use, set by the run director's stop button.
  bool exit = false;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  GameManager* Director();
  void RerollItems();
  void StartBattle();
  void SellCarving(Item2& item);
  void ReturnCarving(Item2& item);
};

}  // namespace game
