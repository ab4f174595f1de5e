#include "windows/UIExtendPack.h"

#include <any>

#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/uikit/UIKit.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIExtendPack);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIExtendPack::PrefabPath};
}  // namespace

UIExtendPack::UIExtendPack() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    if (!args.empty())
      if (const int* from = std::any_cast<int>(&args[0])) _fromFinish = *from == 0;
  });
}

void UIExtendPack::DoStart() {
  CUIBehaviour::DoStart();
  engine::Log::Warn("UIExtendPack: extending the pack is not available yet; the offer is declined");
  Close();
  if (!_fromFinish) return;
  if (GameManager* director = GameManager::Instance.Get()) director->FinishReorganizeButton2();
}

}  // namespace game
