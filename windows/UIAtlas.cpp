/*
 * Keeps item clicks blocked while the window exists and closes it when its content is gone.
 * AttachTo supplies the behaviour if the host has none; DoAwake then sets the block and starts the
 * child watch, and DoDestroy lifts the block.
 */
#include "windows/UIAtlas.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/uikit/ScriptHost.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIAtlas::PrefabPath};
}  // namespace

void UIAtlas::AttachTo(engine::GameObject* atlasObject) {
  engine::ScriptHost* host =
      atlasObject ? atlasObject->GetComponentInParent<engine::ScriptHost>(true) : nullptr;
  if (host && !host->behaviour()) host->Attach(std::make_unique<UIAtlas>());
}

void UIAtlas::DoAwake() {
  CUIBehaviour::DoAwake();
  GameManager::SetBlockTrue(UIName());
  if (engine::ScriptHost* h = host()) h->StartRoutine(WatchChildren());
}

void UIAtlas::DoDestroy() {
  CUIBehaviour::DoDestroy();
  GameManager::SetBlockFalse(UIName());
}

engine::Routine UIAtlas::WatchChildren() {
  while (true) {
    // Waiting comes before the first count, so the children are not counted while DoAwake is still
    // running.
    co_await engine::EndOfFrame{};
    engine::GameObject* root = gameObject();
    if (!root || root->transform()->childCount() == 0) break;
  }
  Close();
}

}  // namespace game
