// What the two item description windows share: the card that describes the tapped item and the
// pulse of that item's preview.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Card;
class IUI;
class ItemMovement;
class VariableBinder;

/// Base of UIStoreDescription and UIStoreDescriptionLayer. Each keeps at most one instance, reached
/// through its static operations; the window stays open once opened and only changes the item it
/// shows. Not blocking: items stay usable while it is open.
class StoreDescriptionWindow : public CUIBehaviour {
 public:
  void Bind(VariableBinder& b) override;

  /// The item whose description shows, or null.
  ItemMovement* currentItem() const;

  /// Fills the card for the item: its icon (the curse symbol in dark red for a cursed item), then
  /// the card's lines from freshly rebuilt effect totals of every item.
  void ApplyCardToItem(ItemMovement* item);
  /// The same fill for any card (null: nothing is filled, the totals are still rebuilt);
  /// `owner` is the object the card's lines hang under.
  static void FillCard(Card* card, ItemMovement& item, engine::GameObject* owner);

  /// How much taller the card is made on a screen of this size: half of what the screen, laid out
  /// 1080 units wide, has above the reference height of 1920 (210 on 1080 x 2340; less on a
  /// wider screen). A screen without width gives 0.
  static float CardGrowth(float screenWidth, float screenHeight);

  /// The description card.
  engine::Ref<Card> m_StoreCardVariant;
  /// The card's price tag, hidden while an item's description shows.
  engine::Ref<engine::GameObject> m_CardPrice;

 protected:
  /// The window manager, or null (logged) when none runs.
  static IUI* WindowManager();
  /// Hangs a just opened window under `parent` at its origin and at scale 1; a null parent leaves
  /// it where the window manager put it.
  void PlaceUnder(engine::Transform* parent);
  /// The shared part of showing an item: whether the item already showed (the caller then acts
  /// on it). Moves the tutorial from its first combat to its first description, and then hides
  /// the run director's tutorial text when asked.
  bool ShowOrConfirm(ItemMovement* item, bool hideTutorialText);
  /// Puts the current item's preview back, clears the current item and hides the card; the
  /// window stays open, so the next tap on any item describes it first.
  void HideDesc();

  engine::Ref<ItemMovement> _currentItem;
  /// The item's sprite renderer, kept while the card is filled.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// The screen height in units of a 1080-wide layout, set at the first frame.
  float _logicScreenY = 0;

  /// Fits the card to the screen's height.
  void DoStart() override;

 private:
  // Makes the item current: its preview shows its sprite and pulses, and the card describes it.
  void ShowDesc(ItemMovement* item);
  // Puts an item's preview back as it was before its description showed.
  static void ResetScale(ItemMovement* item);
  // Shows and fills the card, then lays out its property lines again a frame later.
  engine::Routine ShowCard(engine::Ref<ItemMovement> item);
};

}  // namespace game
