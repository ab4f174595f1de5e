// The store-card popup of an item: one full description card over the game with a back button.
#pragma once

#include <functional>
#include <string>

#include "windows/StoreCardWindow.h"

namespace engine {
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class Card;

/// Opened by the item context menu and the item atlas, which take the card, let the item fill it
/// and then call Flash; closed by its back button. Blocking while open.
class UIStoreCard final : public StoreCardWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIStoreCard.prefab";
  std::string UIName() const override { return "UIStoreCard"; }

  void Bind(VariableBinder& b) override;

  /// Keeps the back-button callback (may be empty), activates the card and returns it; null when
  /// the template has no card.
  Card* GetCard(std::function<void()> backButtonPressed);
  /// Lays the card out unseen and shows it after three frame ends.
  void Flash();

  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<Card> m_StoreCardVariant;
  /// Fits the whole content.
  engine::Ref<engine::ContentSizeFitter> m_ContentSizeFitter;
  /// Fits the card's block of property lines.
  engine::Ref<engine::ContentSizeFitter> m_CardProperties;
  /// The card's transparency while it is laid out.
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::VerticalLayoutGroup> m_LayoutGroup;
};

}  // namespace game
