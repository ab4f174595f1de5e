/*
 * Closes its own window through the base class first, then asks the window manager to move its
 * queue on.
 */
#include "framework/XQueueBehavior.h"

#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"

namespace game {

void XQueueBehavior::Close() {
  XExtraBehavior::Close();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IUI* ui = core ? core->Get<IUI>() : nullptr) ui->DequeueUI();
}

}  // namespace game
