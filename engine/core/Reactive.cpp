#include "engine/core/Reactive.h"

#include <exception>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    Dispose();
    dispose_ = std::exchange(o.dispose_, {});
  }
  return *this;
}

void Subscription::Dispose() {
  // Taken out first: disposing may destroy whatever holds this subscription.
  if (auto d = std::exchange(dispose_, {})) d();
}

namespace {

// Clocks advance in float steps; see the same tolerance in the scheduler.
constexpr double kTimeEpsilon = 1e-4;

struct Stream {
  uint64_t subscribedFrame = 0;
  bool interval = false;
  double period = 0;
  double start = 0;
  int64_t ticks = 0;
  std::function<void(const uint64_t&)> onFrame;
  std::function<void(const int64_t&)> onTick;
  bool alive = true;
};

struct Streams {
  std::map<uint64_t, std::shared_ptr<Stream>> live;  // by subscription order
  uint64_t nextId = 1;  // never reused, so a subscription from an old engine disposes nothing
};

Streams& St() {
  static Streams s;
  return s;
}

Subscription Add(std::shared_ptr<Stream> stream) {
  Streams& s = St();
  uint64_t id = s.nextId++;
  stream->subscribedFrame = Time::frameCount();
  stream->start = Time::time();
  std::weak_ptr<Stream> weak = stream;
  s.live.emplace(id, std::move(stream));
  return Subscription([id, weak] {
    if (auto st = weak.lock()) st->alive = false;
    St().live.erase(id);
  });
}

// Number of ticks due by now for an interval.
int64_t TicksDue(const Stream& st) {
  if (st.period <= 0) return st.ticks + 1;
  return static_cast<int64_t>((Time::time() - st.start + kTimeEpsilon) / st.period);
}

void Notify(uint64_t id, Stream& st) {
  try {
    if (!st.interval) {
      st.onFrame(Time::frameCount());
      return;
    }
    int64_t due = TicksDue(st);
    while (st.alive && st.ticks < due) {
      int64_t n = st.ticks++;
      st.onTick(n);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("A stream subscriber threw and was unsubscribed: ") + e.what());
    st.alive = false;
    St().live.erase(id);
  } catch (...) {
    Log::Error(
        "A stream subscriber threw something that is not a std::exception and was unsubscribed");
    st.alive = false;
    St().live.erase(id);
  }
}

}  // namespace

Observable<uint64_t> EveryFrame() {
  return Observable<uint64_t>([](std::function<void(const uint64_t&)> onNext) {
    auto st = std::make_shared<Stream>();
    st->onFrame = std::move(onNext);
    return Add(std::move(st));
  });
}

Observable<int64_t> Interval(float seconds) {
  return Observable<int64_t>([seconds](std::function<void(const int64_t&)> onNext) {
    auto st = std::make_shared<Stream>();
    st->interval = true;
    st->period = seconds;
    st->onTick = std::move(onNext);
    return Add(std::move(st));
  });
}

namespace detail {

void RunStreams() {
  Streams& s = St();
  if (s.live.empty()) return;
  // Subscriptions made during this pass start next frame anyway; take the current set.
  std::vector<std::pair<uint64_t, std::shared_ptr<Stream>>> snapshot(s.live.begin(), s.live.end());
  uint64_t frame = Time::frameCount();
  for (auto& [id, st] : snapshot) {
    if (!st->alive || frame <= st->subscribedFrame) continue;
    Notify(id, *st);
  }
}

void ClearStreams() {
  Streams& s = St();
  for (auto& [id, st] : s.live) st->alive = false;
  // Moved out before they die, so a stream's teardown that touches the registry finds it empty.
  auto dropped = std::move(s.live);
  s.live.clear();
}

}  // namespace detail

}  // namespace engine
