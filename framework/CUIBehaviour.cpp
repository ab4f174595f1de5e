#include "framework/CUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIEntity.h"
#include "framework/IUI.h"

namespace game {

void CUIBehaviour::OnCreate() { CBehaviour::OnCreate(); }

void CUIBehaviour::Close() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  engine::GameObject* root = gameObject();
  if (ui && root) ui->CloseUI(root->InstanceId());
}

void CUIBehaviour::Show() {
  if (auto window = uiEntity()) window->Show();
}

void CUIBehaviour::Hide() {
  if (auto window = uiEntity()) window->Hide();
}

void CUIBehaviour::CheckShowBanner() {
  constexpr float kBannerHeight = 150;
  engine::GameObject* root = gameObject();
  const float width = static_cast<float>(engine::Screen::deviceWidth());
  if (!root || width <= 0 || engine::Screen::deviceHeight() / width < 2.0f) return;
  for (engine::Transform* t : root->transform()->children()) {
    auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Vec2 min = rect->anchorMin(), max = rect->anchorMax();
    if (min.y == 0 && max.y == 1 && (rect->offsetMin().y != 0 || rect->offsetMax().y != 0)) {
      engine::Log::Info("anchor : " + t->gameObject()->name());
      rect->SetOffsetMin({rect->offsetMin().x, rect->offsetMin().y + kBannerHeight});
    } else if (min.y == 0 && max.y == 0) {
      engine::Log::Info(t->gameObject()->name());
      rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{0, kBannerHeight});
    }
  }
}

}  // namespace game
