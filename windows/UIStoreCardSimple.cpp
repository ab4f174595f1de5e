#include "windows/UIStoreCardSimple.h"

#include "framework/VariableBinder.h"
#include "presentation/Card.h"

namespace game {

void UIStoreCardSimple::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_SimpleCard", m_SimpleCard);
}

Card* UIStoreCardSimple::GetCard(std::function<void()> backButtonPressed) {
  _backButtonPressed = std::move(backButtonPressed);
  return m_SimpleCard.Get();
}

}  // namespace game
