/*
 * Hosts a room event's panel that is placed under it from outside, and closes once that panel has
 * gone. Poll feeds _watch at each frame's end, and OnToggle uses the panel found there to hide or
 * show it together with the mask. The map button is disabled from DoAwake to DoDestroy.
 */
#include "windows/UIEvent.h"

#include "app/EventToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Selectable.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIEvent);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIEvent::PrefabPath};

// The mask is the window's own child 0; the panel comes after it.
constexpr size_t kOwnChildren = 1;

// Acts on each selectable control under the map button, and does nothing when there is no run
// director or map button.
void SetMapButtonUsable(bool usable) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->mapButton) return;
  for (auto* control : gm->mapButton->GetComponentsInChildren<engine::Selectable>(true))
    control->interactable = usable;
}
}  // namespace

void UIEvent::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Mask", m_Mask);
}

void UIEvent::DoAwake() {
  CUIBehaviour::DoAwake();
  // Falls back to the first child when the template binds no mask.
  if (!m_Mask)
    if (engine::GameObject* root = gameObject(); root && root->transform()->childCount() > 0)
      m_Mask = root->transform()->GetChild(0)->gameObject();
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _toggle = core->Events().Subscribe<EventToggle>(engine::EventBus::kDefaultChannel,
                                                    [this](const EventToggle& t) { OnToggle(t); });
  SetMapButtonUsable(false);
  // The poll belongs to the window's host, so it ends with the window.
  if (engine::ScriptHost* h = host()) _stop = h->StartRoutine(Poll());
}

void UIEvent::DoDestroy() {
  // The poll and the subscription end before the base is torn down, so neither calls into a window
  // half gone.
  engine::Scheduler::Stop(_stop);
  _toggle.Unsubscribe();
  SetMapButtonUsable(true);
  CUIBehaviour::DoDestroy();
}

void UIEvent::OnToggle(const EventToggle& toggle) {
  // Before a panel has been found, only the mask follows the event.
  if (engine::GameObject* panel = _watch.child.Get()) panel->SetActive(toggle.Show);
  if (m_Mask) m_Mask->SetActive(toggle.Show);
}

engine::Routine UIEvent::Poll() {
  // The window is reached through this handle after each wait, not through `this`, which may be
  // gone by then.
  engine::Ref<engine::ScriptHost> self(host());
  for (;;) {
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    auto* window = static_cast<UIEvent*>(self->behaviour());
    if (window->_watch.Look(self->transform(), kOwnChildren)) {
      window->Close();
      co_return;
    }
  }
}

}  // namespace game
