// The window of an enemy reward box: the item inside on its card, taken for an ad or left.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "windows/StoreCardWindow.h"

namespace engine {
class CanvasGroup;
class ContentSizeFitter;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class AdButton;
class Card;
class ItemMovement;

/// Opened by a tapped EnemyBox through OpenSync, which awaits the player's answer: true once the
/// rewarded ad "ad_enemybox" was watched (the item is taken), false when the leave button is
/// pressed or the window goes any other way. An ad that doesn't deliver leaves the window open.
/// Blocks item clicks from its creation to its destruction; the leave button is StoreCardWindow's
/// back button, with the answer false given first.
class UIEnemyBox final : public StoreCardWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIEnemyBox.prefab";
  std::string UIName() const override { return "UIEnemyBox"; }

  void Bind(VariableBinder& b) override;

  /// Opens the window for the item, shows the item's card and awaits the answer; false when no
  /// window could open.
  static engine::Task<bool> OpenSync(ItemMovement* item);

  /// Keeps the callback run when the window closes by either button; shows and returns the card.
  Card* GetCard(std::function<void()> backButtonPressed);
  /// The item's preview shows over the backpack and its card fills and lays itself out.
  void ShowDesc(ItemMovement* item);
  /// The card's icon and lines from the item; a tall item's icon lies turned.
  void ApplyCardToItem(ItemMovement* item, Card* card);
  /// Puts the item's preview back as it was and hides it.
  static void ResetScale(ItemMovement* item);
  /// The summed heights of the item's box colliders, in cells.
  static float GetSizeY(ItemMovement* item);

  /// The watched ad: answers true and closes.
  void OnAdSuccess();

  engine::Ref<AdButton> m_ADButton;
  engine::Ref<Card> m_StoreCardVariant;
  engine::Ref<engine::ContentSizeFitter> m_ContentSizeFitter;
  engine::Ref<engine::ContentSizeFitter> m_CardProperties;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::VerticalLayoutGroup> m_LayoutGroup;

 protected:
  void DoAwake() override;
  void DoDestroy() override;
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override;

 private:
  engine::Routine DoShowDesc(engine::Ref<ItemMovement> item);

  /// The item whose preview the window shows.
  engine::Ref<ItemMovement> _item;

  /// The answer, completed once before the window goes.
  engine::TaskCompletionSource<bool> _utcs;
};

}  // namespace game
