/*
 * Supplies the carving card to whoever opened the window, and the layout pass that reveals it.
 * GetCard comes first so that the caller can fill the card, then Flash, which hands the card's
 * group and both fitters to the base's StartFlash.
 */
#include "windows/UIStoreCardCarving.h"

#include "engine/core/GameObject.h"
#include "engine/data/ContentName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/VariableBinder.h"
#include "presentation/Card.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreCardCarving::PrefabPath};
}  // namespace

void UIStoreCardCarving::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_Content", m_Content);
  b("m_CarvingStoreCardVariant", m_CarvingStoreCardVariant);
  b("m_ContentSizeFitter", m_ContentSizeFitter);
  b("m_CardProperties", m_CardProperties);
  b("m_CanvasGroup", m_CanvasGroup);
  b("m_LayoutGroup", m_LayoutGroup);
}

Card* UIStoreCardCarving::GetCard(std::function<void()> backButtonPressed) {
  // Each call replaces the callback of the one before; passing null leaves the back button without
  // one.
  _backButtonPressed = std::move(backButtonPressed);
  return m_CarvingStoreCardVariant.Get();
}

void UIStoreCardCarving::Flash() {
  StartFlash(m_CanvasGroup, m_CardProperties, m_ContentSizeFitter);
}

}  // namespace game
