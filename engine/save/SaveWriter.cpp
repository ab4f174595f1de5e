/*
 * Runs save jobs on one background thread fed by a queue. Submit adds a job under mutex_, and Run
 * takes it out, writes its files without the lock and then marks it done. One condition variable
 * serves both the thread and the callers blocked in Drain or Wait, hence notify_all.
 */
#include "engine/save/SaveWriter.h"

#include <exception>
#include <utility>

namespace engine {

SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

SaveWriter& SaveWriter::Shared() {
  static SaveWriter writer;
  return writer;
}

std::shared_ptr<const SaveWriter::Job> SaveWriter::Submit(std::vector<File> files) {
  auto job = std::make_shared<Job>();
  job->files_ = std::move(files);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(job);
  }
  wake_.notify_all();
  return job;
}

void SaveWriter::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SaveWriter::Wait(const Job& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [&job] { return job.done(); });
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Queued jobs are finished before stopping: quitting never cuts a save short.
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock that took the job out, so Drain can't mistake an empty queue for
    // finished work.
    busy_ = true;
    lock.unlock();
    for (File& file : job->files_) {
      try {
        if (file.make) file.bytes = file.make();
        file.folder.WriteWhole(file.name, file.bytes);
      } catch (const SaveError& e) {
        job->failure_ = e;
        break;
      } catch (const std::exception& e) {
        job->failure_ = SaveError(SaveError::Kind::Io, file.name + ": " + e.what());
        break;
      }
    }
    job->files_.clear();
    // Must follow the write of failure_: the release store makes it visible to whoever sees done()
    // return true.
    job->done_.store(true, std::memory_order_release);
    lock.lock();
    busy_ = false;
    wake_.notify_all();
  }
}

}  // namespace engine
