// The store-card popup of a carving: the carving's full card over the game with a back button.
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

/// As UIStoreCard, for an item whose types include Carving; its card is not activated by GetCard.
class UIStoreCardCarving final : public StoreCardWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIStoreCardCarving.prefab";
  std::string UIName() const override { return "UIStoreCardCarving"; }

  void Bind(VariableBinder& b) override;

  /// Keeps the back-button callback (may be empty) and returns the card as it is; null when the
  /// template has no card.
  Card* GetCard(std::function<void()> backButtonPressed);
  /// Lays the card out unseen and shows it after three frame ends.
  void Flash();

  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<Card> m_CarvingStoreCardVariant;
  engine::Ref<engine::ContentSizeFitter> m_ContentSizeFitter;
  engine::Ref<engine::ContentSizeFitter> m_CardProperties;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::VerticalLayoutGroup> m_LayoutGroup;
};

}  // namespace game
