// A two-look switch: shows `On` or `Off`, and calls one stored callback when clicked.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace game {

/// A click calls the stored callback and leaves `IsOn` as it is: the owner decides and calls
/// Toggle. `Off` may be missing.
class XToggle final : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> On;
  engine::Ref<engine::GameObject> Off;

  bool IsOn() const { return _isOn; }
  void Toggle(bool isOn);
  /// Replaces the stored callback.
  void AddHandler(std::function<void()> callback) { _onSoundClick = std::move(callback); }
  void RemoveHandler() { _onSoundClick = nullptr; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 private:
  std::function<void()> _onSoundClick;
  bool _isOn = false;
};

}  // namespace game
