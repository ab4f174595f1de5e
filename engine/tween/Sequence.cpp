/*
 * Builds a timeline by handing tweens, gaps and callbacks to a SequenceCore. Each adding method
 * first asks Building whether the sequence still accepts entries, and those taking a tween then
 * ask Adoptable about it. A refused call changes nothing and still returns the sequence, so
 * chained calls carry on.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  TweenSystem::Get().Add(core);
  return Sequence(core);
}

// An empty or killed sequence gives null without a warning; a started one logs it. The cast relies
// on Create having made the core.
SequenceCore* Sequence::Building(const char* what) const {
  if (!core_ || core_->killed) return nullptr;
  if (core_->Locked()) {
    Log::Warn(std::string("Sequence ") + what + " ignored: the sequence has already started");
    return nullptr;
  }
  return static_cast<SequenceCore*>(core_.get());
}

bool Sequence::Adoptable(const Tween& tween) const {
  const auto& c = tween.core();
  if (!c || c->killed) {
    Log::Warn("Sequence: a killed or empty tween can't be added");
    return false;
  }
  // Adding a sequence to itself would make it its own child.
  if (c.get() == core_.get() || c->Locked()) {
    Log::Warn("Sequence: a tween that has started or belongs to a sequence can't be added");
    return false;
  }
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (SequenceCore* s = Building("Append"))
    if (Adoptable(tween)) s->Insert(s->duration, tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // The last entry may also be a callback or an inserted tween: after Insert(0.5, a), Join starts
  // at 0.5.
  if (SequenceCore* s = Building("Join"))
    if (Adoptable(tween)) s->Insert(s->lastStart(), tween.core());
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  // Negative times are moved to 0. A one-second tween inserted at 1.5 stretches a two-second
  // sequence to 2.5, where the next Append begins.
  if (SequenceCore* s = Building("Insert"))
    if (Adoptable(tween)) s->Insert(seconds, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = Building("AppendInterval"))
    if (seconds > 0) s->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // A callback takes no time, so a tween appended next starts at the same moment; playing forward,
  // the callback is handled first.
  if (SequenceCore* s = Building("AppendCallback"))
    s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

}  // namespace engine
