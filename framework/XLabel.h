// A labelled icon button: an "icon" image and a "title" text over the engine button.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

/// At creation `Icon` and `Title` are taken from its children named "icon" and "title" (each
/// stays empty when the child or its component is missing). The listeners go to the click of the
/// engine button on the same object, looked up on first use; without one they do nothing.
class XLabel final : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Label> Title;

  /// Shows or hides the whole object.
  void Active(bool fxFxReady);
  /// The id for RemoveListener; 0 when there is no button.
  engine::ListenerId AddListener(std::function<void()> onClick);
  void RemoveListener(engine::ListenerId onClick);
  void RemoveAllListeners();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;

 private:
  engine::Button* FindButton();
  engine::Ref<engine::Button> _button;
};

}  // namespace game
