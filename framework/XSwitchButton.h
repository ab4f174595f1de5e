// A button with an up and a down look, wrapping the engine button on its object.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class XSwitchButton final : public engine::Component {
 public:
  engine::Ref<engine::Image> Graphic;
  std::shared_ptr<engine::Sprite> UpSpr;
  std::shared_ptr<engine::Sprite> DownSpr;
  /// Invoked by a click of the wrapped button.
  engine::UIEvent<> OnClick;

  /// Shows the down look and stops touches.
  void SetDown();
  /// Shows the up look and takes touches again.
  void SetUp();
  /// The image's hit testing and the button's interactable flag together.
  void SwitchTouch(bool touch);
  engine::Button* Btn() const { return _btn; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Button* _btn = nullptr;
  engine::ListenerId _listener = 0;
};

}  // namespace game
