/*
 * Lets a window act on itself. Showing and hiding go straight to its entity, while closing goes
 * through the window manager, which is given the root object's id.
 */
#include "framework/XExtraBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIEntity.h"
#include "framework/IUI.h"

namespace game {

void XExtraBehavior::Show() {
  if (auto window = uiEntity()) window->Show();
}

void XExtraBehavior::Hide() {
  if (auto window = uiEntity()) window->Hide();
}

void XExtraBehavior::Close() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  auto window = uiEntity();
  engine::GameObject* root = window ? window->root() : nullptr;
  // With no core, UI service, entity or root object, closing does nothing.
  if (ui && root) ui->CloseUI(root->InstanceId());
}

}  // namespace game
