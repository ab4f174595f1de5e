/*
 * Reveals text by raising the label's maxVisibleCharacters as time passes. Play resets the time,
 * rebuilds the mesh before the character count is read, and takes a step of zero length; OnFrame
 * then advances it until Finish lifts the limit.
 */
#include "framework/TextRevealAnimator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"

namespace game {

PD_REGISTER_COMPONENT(TextRevealAnimator) {
  engine::TypeRegistry::Method<TextRevealAnimator>("Play", &TextRevealAnimator::Play);
  engine::TypeRegistry::Method<TextRevealAnimator>("Finish", &TextRevealAnimator::Finish);
}

void TextRevealAnimator::OnCreate() { text = gameObject()->GetComponent<engine::Label>(); }

void TextRevealAnimator::OnEnable() {
  if (playOnEnable) Play();
}

void TextRevealAnimator::OnFirstFrame() {
  // Play ignores this call if the run begun in OnEnable is still going.
  if (playOnEnable) Play();
}

void TextRevealAnimator::OnFrame() {
  if (_isAnimating) UpdateAnimation(engine::Time::deltaTime());
}

void TextRevealAnimator::Play() {
  if (_isAnimating) return;
  _time = 0;
  _isAnimating = true;
  if (engine::Label* label = text.Get()) label->ForceMeshUpdate();
  UpdateAnimation(0);
}

void TextRevealAnimator::UpdateAnimation(float deltaTime) {
  engine::Label* label = text.Get();
  if (!label) return;
  _time += deltaTime;
  const int count = label->textInfo().characterCount;
  // At 0.1 per character, 0.35 seconds shows 3. A speed of 0 or less shows everything at once.
  const int visible = speedPerCharacter > 0
                          ? std::clamp(int(std::floor(_time / speedPerCharacter)), 0, count)
                          : count;
  if (label->maxVisibleCharacters != visible) label->maxVisibleCharacters = visible;
  // Five characters at 0.1 give 0.6: all show at 0.5 and stay for one more step. Without a
  // positive period even a looping reveal finishes.
  const float period = speedPerCharacter * float(count + 1);
  if (_time > period) {
    if (isLoop && period > 0)
      _time = std::fmod(_time, period);
    else
      Finish();
  }
}

void TextRevealAnimator::Finish() {
  if (!_isAnimating) return;
  _isAnimating = false;
  // A limit above any real count also covers text that grows later.
  if (engine::Label* label = text.Get()) label->maxVisibleCharacters = INT_MAX;
  _time = 0;
}

void TextRevealAnimator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "speedPerCharacter", speedPerCharacter);
  Field(v, "playOnEnable", playOnEnable);
  Field(v, "isLoop", isLoop);
}

}  // namespace game
