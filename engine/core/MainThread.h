// The main-thread queue: work posted from any thread runs on the main thread at the start of a
// frame.
#pragma once

#include <functional>

namespace engine {

/// The main thread is the one that started the process (it runs the frames). Other threads hand
/// work to it with Post; Scheduler::RunFrame drains the queue before any wait of the frame ends,
/// so a task completed on a worker thread resumes on the main thread, inside a frame.
class MainThread {
 public:
  /// Queues `work` for the main thread. Thread safe; callable from the main thread too (the work
  /// then runs at the next drain, never inside this call).
  static void Post(std::function<void()> work);
  static bool IsMainThread();

  /// Runs the work queued before this call, in posting order; work posted meanwhile waits for the
  /// next drain. An exception from one piece of work is logged and the rest still run.
  /// Engine-internal: called by Scheduler::RunFrame.
  static void Drain();
  /// Drops queued work without running it (engine teardown).
  static void Clear();
};

}  // namespace engine
