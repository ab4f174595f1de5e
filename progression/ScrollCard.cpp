/*
 * Ties a holder object's life to the card inside it and resets the context menu's state when the
 * holder closes.
 */
#include "progression/ScrollCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "items/ContextMenuManager.h"
#include "presentation/Card.h"

namespace game {

PD_REGISTER_COMPONENT(ScrollCard) {}

void ScrollCard::OnFirstFrame() { myCard = gameObject()->GetComponentInChildren<Card>(true); }

void ScrollCard::OnFrame() {
  // The reference also reads null when no card was found at the first frame, so an empty holder
  // closes too.
  if (!myCard) Close();
}

void ScrollCard::Close() {
  engine::Destroy(gameObject());
  if (ContextMenuManager* menu = ContextMenuManager::main())
    menu->currentState = ContextMenuManager::CurrentState::noMenu;
}

}  // namespace game
