// The timeline of a sequence: child tweens and callbacks placed at times, driven together.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

/// Owned through Sequence handles and the TweenSystem. Entries are placed while the sequence is
/// being built and fixed once it starts. Moving the sequence's clock moves every child to the
/// matching time of its own clock, visiting children and callbacks in time order, so a long frame
/// fires callbacks and completions in the same order as many short ones; a child reads its start
/// value when the playhead first reaches it, so chained moves follow each other.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  /// Places a child at `start` seconds; the child must be fresh (not started, not nested).
  void Insert(double start, std::shared_ptr<TweenCore> child);
  void InsertCallback(double start, std::function<void()> callback);
  void AddInterval(double seconds) { duration = float(double(duration) + seconds); }
  /// Start time of the entry added last, where Join places the next one.
  double lastStart() const { return lastStart_; }

 protected:
  void MoveTo(int pass, double local, bool fire) override;
  void OnKilled(bool silently) override;
  void OnRewind() override;

 private:
  struct Entry {
    double start = 0;
    double length = 0;  // the child's full duration; 0 for callbacks
    std::shared_ptr<TweenCore> child;
    std::function<void()> callback;
    bool fired = false;  // callback ran in the current run
  };
  double Eased(double position) const;
  void Render(double from, double to, bool fire);
  void Visit(double at, bool forward, bool fire);
  void NewPass();

  std::vector<Entry> entries_;
  double lastStart_ = 0;
  bool begun_ = false;
  int curPass_ = 0;
  double curLocal_ = 0;
};

}  // namespace engine
