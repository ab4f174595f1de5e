// The save library's writer thread: whole files committed off the main thread, one at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/save/SaveError.h"
#include "engine/save/SaveFolder.h"

namespace engine {

/// One thread that commits what the main thread built (SaveFolder::WriteWhole), so that a save
/// costs the frame only the building of its document. Jobs run in the order submitted, one at a
/// time, so a second save waits for the first; the files of one job are committed in their order
/// and the first that fails ends the job, leaving the later ones as they were. The outcome of a
/// job is read back on the main thread once it is done. The destructor (for Shared(): the end of
/// the program) waits for every queued job. Submit and the job's outcome are for the main thread;
/// the folders' file layers must outlive the job and are used by the writer thread alone while
/// it runs.
class SaveWriter {
 public:
  struct File {
    SaveFolder folder;
    std::string name;
    std::string bytes;
    /// When set, the writer thread makes the bytes with it just before committing, so that
    /// encoding a document or a picture costs the frame nothing; it must touch nothing the main
    /// thread uses. What it throws fails the job as a failed write does.
    std::function<std::string()> make = {};
  };
  /// One submitted job, shared by the writer and whoever waits for it.
  class Job {
   public:
    /// The job has ended; its failure() may be read from then on.
    bool done() const { return done_.load(std::memory_order_acquire); }
    /// The failure of the file that failed, when one did (Io, with the system's code).
    const std::optional<SaveError>& failure() const { return failure_; }

   private:
    friend class SaveWriter;
    std::vector<File> files_;
    std::optional<SaveError> failure_;
    std::atomic<bool> done_{false};
  };

  SaveWriter();
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Queues the files for committing, in this order.
  std::shared_ptr<const Job> Submit(std::vector<File> files);
  /// Blocks until every job submitted so far has ended.
  void Drain();
  /// Blocks until `job` has ended (at once when it has).
  void Wait(const Job& job);

  /// The writer of the running game.
  static SaveWriter& Shared();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
