// The simple store-card popup: one card of plain text (the run variant's description) over the
// game with a back button.
#pragma once

#include <functional>
#include <string>

#include "windows/StoreCardWindow.h"

namespace game {

class Card;

/// Opened by the context menu manager's simple card view (ContextMenuManager::OpenCardSimple,
/// which the run variant's name in the game's top bar calls), which writes its text into the
/// card; closed by its back button. Blocking while open.
class UIStoreCardSimple final : public StoreCardWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIStoreCardSimple.prefab";
  std::string UIName() const override { return "UIStoreCardSimple"; }

  void Bind(VariableBinder& b) override;

  /// Keeps the back-button callback (may be empty) and returns the card.
  Card* GetCard(std::function<void()> backButtonPressed);

  engine::Ref<Card> m_SimpleCard;
};

}  // namespace game
