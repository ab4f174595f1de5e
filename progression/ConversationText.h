// A speech box that follows a speaking figure and fades with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

/// At its first frame `master` (the box) moves under the canvas of the object tagged
/// "BackgroundCanvas" as its first child, and `master`, this object's parent and this object get
/// scale 1. Each frame while `frog` (the speaker) exists the box's alpha is the speaker's local x
/// scale and the box stands at `positonForText`; once the speaker is gone this object's parent
/// is destroyed.
class ConversationText : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  engine::Ref<engine::Image> textBoxImage;
  engine::Ref<engine::Transform> master;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::Transform> positonForText;
  engine::Ref<engine::GameObject> frog;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
