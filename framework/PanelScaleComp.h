// Grows a panel's content in when it first shows and shrinks it out on request.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Transform;
}

namespace game {

/// The pop of GameEx::DoPanelContentScaleTween on `ScaleContainer`, 0.3 s each way: shown at the
/// first frame, hidden by DoHide (which completes at once without a container). `ShowDuration`
/// and `HideDuration` are template settings the panel does not use.
class PanelScaleComp final : public engine::Component {
 public:
  engine::Ref<engine::Transform> ScaleContainer;
  float ShowDuration = 0.15f;
  float HideDuration = 0.15f;

  engine::Task<void> DoHide();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
