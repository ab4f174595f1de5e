/*
 * Ties a component to the engine button beside it: creation subscribes to its clicks, destruction
 * unsubscribes. A subclass that overrides either step must call this one too.
 */
#include "framework/XWrapButton.h"

#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "framework/IAudio.h"

namespace game {

void XWrapButton::OnCreate() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) _audio = core->Get<IAudio>();
  _target_btn = gameObject()->GetComponent<engine::Button>();
  // Calls the virtual method, so a subclass's override runs on each click.
  if (_target_btn) _clickListener = _target_btn->onClick.AddListener([this] { OnButtonClick(); });
}

void XWrapButton::OnDestroy() {
  // The button may be destroyed before this component, and its event must not be touched then.
  if (_target_btn && !_target_btn->IsDestroyed())
    _target_btn->onClick.RemoveListener(_clickListener);
  _target_btn = nullptr;
  _audio = nullptr;
}

bool XWrapButton::Interactable() const { return _target_btn && _target_btn->interactable; }

void XWrapButton::SetInteractable(bool on) {
  if (_target_btn) _target_btn->interactable = on;
}

}  // namespace game
