#include "windows/UIStoreCardSimple.h"

#include "engine/data/ContentName.h"
#include "framework/VariableBinder.h"
#include "presentation/Card.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
// TODO(content not made yet): the names marked NotMadeYet.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreCardSimple::PrefabPath,
                                          engine::ContentStatus::NotMadeYet};
}  // namespace

void UIStoreCardSimple::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_SimpleCard", m_SimpleCard);
}

Card* UIStoreCardSimple::GetCard(std::function<void()> backButtonPressed) {
  _backButtonPressed = std::move(backButtonPressed);
  return m_SimpleCard.Get();
}

}  // namespace game
