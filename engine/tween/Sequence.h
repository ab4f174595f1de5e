// Sequences: tweens and callbacks laid out on one timeline and controlled as one tween.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

/// A sequence is a tween whose timeline holds other tweens and callbacks. Build it right after
/// creating it (entries can't be added once it has started, the frame after its creation); it then
/// plays, loops, pauses and dies like any tween, and its children with it. A child's own delay
/// and loops count inside its slot; an endless child runs once.
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// A new, empty sequence, playing from the next frame.
  static Sequence Create();

  /// Places a tween after everything added so far.
  Sequence& Append(const Tween& tween);
  /// Places a tween at the start of the entry added last, so the two run together.
  Sequence& Join(const Tween& tween);
  /// Places a tween at `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const Tween& tween);
  /// Adds an empty stretch of time at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a callback at the end; it runs once per run of the sequence when the playhead gets there.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
  SequenceCore* Building(const char* what) const;
  bool Adoptable(const Tween& tween) const;
};

}  // namespace engine
