#include "windows/UIExtendPack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(UIExtendPack) {}

void UIExtendPack::OnFirstFrame() {
  engine::Log::Warn("UIExtendPack: extending the pack is not available yet; the offer is declined");
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IUI* ui = core ? core->Get<IUI>() : nullptr)
    ui->CloseUI(gameObject()->InstanceId());
  else
    engine::Destroy(gameObject());
  if (GameManager* director = GameManager::Instance.Get()) director->FinishReorganizeButton2();
}

}  // namespace game
