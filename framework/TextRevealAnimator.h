// A typewriter: shows the characters of a text one after another.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace game {

/// Works on the label of its own object: while animating, floor(time / `speedPerCharacter`)
/// characters show; one period after the last one the reveal finishes (showing all), or starts
/// over with `isLoop`.
class TextRevealAnimator final : public engine::Component {
 public:
  float speedPerCharacter = 0.1f;
  bool playOnEnable = false;
  bool isLoop = false;

  bool isAnimating() const { return _isAnimating; }
  float time() const { return _time; }

  /// Ignored while animating.
  void Play();
  /// Only while animating: stops and shows every character.
  void Finish();
  void UpdateAnimation(float deltaTime);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool _isAnimating = false;
  engine::Ref<engine::Label> text;
  float _time = 0;
};

}  // namespace game
