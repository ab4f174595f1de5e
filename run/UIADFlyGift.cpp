#include "run/UIADFlyGift.h"

#include "app/CommonContentAd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/FlyGiftWidget.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADFlyGift);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADFlyGift::PrefabPath};
}  // namespace

void UIADFlyGift::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_Text", m_Text);
}

void UIADFlyGift::DoStart() {
  // Skips the base window start, as the gift's window always has: only the item block is set.
  GameManager::SetBlockTrue(UIName());
  if (engine::Label* text = m_Text.Get()) text->text = "x " + std::to_string(amount);
  if (CommonContentAd* content = m_Content.Get())
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
}

void UIADFlyGift::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  if (FlyGiftWidget* gift = engine::World::FindObjectOfType<FlyGiftWidget>()) gift->Play().Forget();
  CUIBehaviour::DoDestroy();
}

void UIADFlyGift::OnAdSuccess() {
  if (granted) return;
  granted = true;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    engine::Log::Warn(UIName() + ": no run director; the gift's gold is not given");
    return;
  }
  gm->ChangeGold(amount);
}

}  // namespace game
