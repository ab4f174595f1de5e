/*
 * Adds a sound to the click path of XWrapButton: the base call runs the owner's listeners first,
 * then the clip plays if an audio service was found at creation.
 */
#include "framework/XAudioButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IAudio.h"

namespace game {

PD_REGISTER_COMPONENT(XAudioButton) {}

void XAudioButton::OnButtonClick() {
  XWrapButton::OnButtonClick();
  if (IAudio* a = audio()) a->SimplePlaySound(AudioName, 0, AudioSuffix);
}

void XAudioButton::Describe(engine::FieldVisitor& v) {
  // Goes straight to Component because XWrapButton describes no fields of its own.
  Component::Describe(v);
  Field(v, "AudioName", AudioName);
  Field(v, "AudioSuffix", AudioSuffix);
}

}  // namespace game
