/*
 * Sets a speech box up once, on the first frame, then ties it to its speaker every frame. The
 * first-frame step needs `master` and does nothing without it, while the per-frame step treats the
 * group, the box and the anchor as optional. The speaker's existence decides how long the object
 * lives.
 */
#include "progression/ConversationText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(ConversationText) {}

void ConversationText::OnFirstFrame() {
  engine::Transform* box = master.Get();
  if (!box) return;
  if (engine::GameObject* background = engine::World::FindWithTag("BackgroundCanvas")) {
    auto* canvas = background->GetComponentInChildren<engine::Canvas>();
    // A tagged object with no canvas below it serves as the parent itself.
    engine::Transform* under = canvas ? canvas->transform() : background->transform();
    box->SetParent(under, true);
    box->SetAsFirstSibling();
  }
  // Scales are set after the move, since taking a new parent can change the box's local scale.
  box->SetLocalScale({1, 1, 1});
  if (engine::Transform* up = transform()->parent()) up->SetLocalScale({1, 1, 1});
  transform()->SetLocalScale({1, 1, 1});
}

void ConversationText::OnFrame() {
  engine::GameObject* speaker = frog.Get();
  if (!speaker) {
    // With no parent to take down, this object itself is destroyed.
    engine::Transform* up = transform()->parent();
    engine::Destroy(up ? up->gameObject() : gameObject());
    return;
  }
  // A speaker that grows in from scale 0 brings the box up with it: at x scale 0.5 the alpha is
  // 0.5.
  if (engine::CanvasGroup* group = canvasGroup.Get())
    group->alpha = speaker->transform()->localScale().x;
  if (engine::Transform* box = master.Get(); box && positonForText)
    box->SetPosition(positonForText->position());
}

void ConversationText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "textBoxImage", textBoxImage);
  engine::Field(v, "master", master);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "positonForText", positonForText);
  engine::Field(v, "frog", frog);
  engine::Field(v, "canvasGroup", canvasGroup);
}

}  // namespace game
