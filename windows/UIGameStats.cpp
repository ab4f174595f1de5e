#include "windows/UIGameStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIGameStats);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIGameStats::PrefabPath};
}  // namespace

void UIGameStats::DoAwake() {
  CUIBehaviour::DoAwake();
  GameManager::SetBlockTrue(UIName());
  // The poll belongs to the window's host, so it ends with the window.
  if (engine::ScriptHost* h = host()) _stop = h->StartRoutine(Poll());
}

void UIGameStats::DoDestroy() {
  engine::Scheduler::Stop(_stop);
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

engine::Routine UIGameStats::Poll() {
  for (;;) {
    co_await engine::EndOfFrame{};
    engine::GameObject* root = gameObject();
    if (!root) co_return;
    if (_watch.Look(root->transform())) {
      Close();
      co_return;
    }
  }
}

}  // namespace game
