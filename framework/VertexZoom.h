// Zooms the characters of a text in one after another, each with an offset that settles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Label;
}

namespace game {

/// Works on the label of its own object. Character i starts `Interval` x i seconds into a pass
/// and takes `Duration`; at progress t it is scaled by 1 + ScaleCurve(t) x `Scale` about its
/// centre and moved by OffsetCurve(t) x (`OffsetX` x cos(i / (n - 1) x pi), `OffsetY`) (a text
/// of one character takes the factor 1). Each pass waits `Delay` first; with `Loop` it repeats.
class VertexZoom final : public engine::Component {
 public:
  bool Loop = false;
  bool AutoPlay = false;
  float Delay = 0;
  float Duration = 0.5f;
  float Interval = 0.1f;
  float Scale = 1;
  float OffsetX = 0;
  float OffsetY = 0;
  /// Both fall from 1 to 0 by default: a character starts enlarged and moved and settles.
  engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
  engine::AnimationCurve OffsetCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);

  engine::Label* TextComponent() const { return m_TextComponent.Get(); }
  bool hasTextChanged = false;

  /// Starts the zoom on `text`, or on the label's current text when `text` is empty; nothing
  /// while the object is inactive.
  void Play(const std::string& text);
  /// Stops a started zoom and puts the characters back in place.
  void Stop();

  static float CalcAnimationTime(float duration, float interval, float currentTime, int index);
  /// cos(i / (count - 1) x pi) x offsetX; offsetX itself for a text of one character.
  static float CalcOffsetX(float offsetX, int count, int i);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine Zoom(std::string text);
  void Animate(const std::vector<engine::Mesh>& cache, int count, float currentTime);

  engine::Ref<engine::Label> m_TextComponent;
  engine::RoutineHandle _coroutine;
  bool _started = false;
  engine::ListenerId _listener = 0;
};

}  // namespace game
