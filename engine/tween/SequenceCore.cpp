#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

void SequenceCore::Insert(double start, std::shared_ptr<TweenCore> child) {
  child->nested = true;
  // An endless child would make the sequence endless from inside; it runs once instead.
  if (child->loops < 0) child->loops = 1;
  Entry e;
  e.start = std::max(0.0, start);
  e.length = child->FullDuration();
  e.child = std::move(child);
  duration = float(std::max(double(duration), e.start + e.length));
  lastStart_ = e.start;
  entries_.push_back(std::move(e));
}

void SequenceCore::InsertCallback(double start, std::function<void()> callback) {
  Entry e;
  e.start = std::max(0.0, start);
  e.callback = std::move(callback);
  duration = float(std::max(double(duration), e.start));
  lastStart_ = e.start;
  entries_.push_back(std::move(e));
}

double SequenceCore::Eased(double position) const {
  if (ease == Ease::Linear || duration <= 0) return position;
  double f = EvaluateEase(ease, float(position / duration));
  return std::clamp(f * duration, 0.0, double(duration));
}

void SequenceCore::NewPass() {
  for (Entry& e : entries_) e.fired = false;
}

void SequenceCore::MoveTo(int pass, double local, bool fire) {
  if (!begun_) {
    begun_ = true;
    // Time order, with entries at the same time in the order they were added.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
    curPass_ = 0;
    curLocal_ = 0;
    NewPass();
  }
  if (pass < curPass_) {
    // Only an enclosing sequence running backwards gets here: jump without callbacks.
    Render(PassPosition(curPass_, curLocal_), PassPosition(pass, local), false);
    curPass_ = pass;
    curLocal_ = local;
    return;
  }
  while (curPass_ < pass) {
    Render(PassPosition(curPass_, curLocal_), PassPosition(curPass_, duration), fire);
    if (killed) return;
    ++curPass_;
    curLocal_ = 0;
    NewPass();
    // A restarting run puts every child back at its start; a yoyo run turns around in place.
    if (loopType == LoopType::Restart) Render(duration, 0, false);
  }
  Render(PassPosition(curPass_, curLocal_), PassPosition(pass, local), fire);
  curLocal_ = local;
}

void SequenceCore::Render(double from, double to, bool fire) {
  from = Eased(from);
  to = Eased(to);
  bool forward = to >= from;
  double lo = std::min(from, to), hi = std::max(from, to);
  // Stop at every start, end and callback time in between, so that what happens earlier on the
  // timeline is done before what happens later even when one frame spans both.
  std::vector<double> stops;
  auto consider = [&](double t) {
    if (t > lo + kTweenTimeEpsilon && t < hi - kTweenTimeEpsilon) stops.push_back(t);
  };
  for (const Entry& e : entries_) {
    consider(e.start);
    if (e.child) consider(e.start + e.length);
  }
  std::sort(stops.begin(), stops.end());
  if (!forward) std::reverse(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  stops.push_back(to);
  for (double at : stops) {
    Visit(at, forward, fire);
    if (killed) return;
  }
}

void SequenceCore::Visit(double at, bool forward, bool fire) {
  auto one = [&](Entry& e) {
    if (e.child) {
      TweenCore& c = *e.child;
      if (c.killed || c.TargetLost()) return;
      double local = at - e.start;
      if (local < -kTweenTimeEpsilon && !c.started) return;  // not reached yet
      c.Goto(std::clamp(local, 0.0, e.length), fire);
    } else if (fire && !e.fired && e.callback) {
      bool reached =
          forward ? at >= e.start - kTweenTimeEpsilon : at <= e.start + kTweenTimeEpsilon;
      if (!reached) return;
      e.fired = true;
      auto f = e.callback;
      f();
    }
  };
  if (forward) {
    for (size_t i = 0; i < entries_.size() && !killed; ++i) one(entries_[i]);
  } else {
    for (size_t i = entries_.size(); i-- > 0 && !killed;) one(entries_[i]);
  }
}

void SequenceCore::OnRewind() {
  curPass_ = 0;
  curLocal_ = 0;
  NewPass();
}

void SequenceCore::OnKilled(bool silently) {
  for (Entry& e : entries_)
    if (e.child) {
      if (silently)
        e.child->KillSilently();
      else
        e.child->Kill(false);
    }
}

}  // namespace engine
