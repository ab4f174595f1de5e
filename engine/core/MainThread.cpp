#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
};

Queue& Q() {
  static Queue q;
  return q;
}

// Dynamic initialisation of a namespace-scope object runs on the thread that starts the process.
const std::thread::id gMainThread = std::this_thread::get_id();

}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.work.push_back(std::move(work));
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == gMainThread; }

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    batch.swap(q.work);
  }
  for (auto& w : batch) {
    try {
      w();
    } catch (const std::exception& e) {
      Log::Error(std::string("Work posted to the main thread failed: ") + e.what());
    } catch (...) {
      Log::Error(
          "Work posted to the main thread failed with an exception that is not a std::exception");
    }
  }
}

void MainThread::Clear() {
  std::vector<std::function<void()>> dropped;
  {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    dropped.swap(q.work);
  }
  // `dropped` dies here, outside the lock: destroying a piece of work may post more.
}

}  // namespace engine
