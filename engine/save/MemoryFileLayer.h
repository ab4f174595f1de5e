// A file system in memory for tests: it models what survives a crash, and fails at a chosen step.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/FileLayer.h"

namespace engine {

/// Stands in for the disk in tests of the save library. It keeps two views: what the process sees
/// (live) and what a power cut would leave (durable). Written bytes become durable only through
/// Flush then Sync of their file; a folder's entries (files created, renamed over, removed) become
/// durable only through SyncFolder of that folder. Folders themselves are implicit.
///
/// Every operation that changes something is a numbered step (Create, Write, Flush, Sync, Close,
/// Rename, SyncFolder, CreateFolders, Remove). FailAtStep makes one of them fail: as a crash (the
/// step and everything after it have no effect and report EIO, as if the process had died there)
/// or as a full disk (that step fails with ENOSPC and has no effect; later steps work). Restart
/// then boots the file system again from its durable view. Owned by the test that makes it.
class MemoryFileLayer final : public FileLayer {
 public:
  enum class Fault { Crash, DiskFull };
  /// What a restart does with folder entries changed since the folder's last sync: Lost keeps the
  /// entries as they were at that sync; Kept keeps them as the process left them (as a file
  /// system that writes its folder changes first may do), while file contents still fall back to
  /// what was synced.
  enum class Names { Lost, Kept };

  MemoryFileLayer();
  ~MemoryFileLayer() override;

  FileStatus Create(const std::string& path, std::unique_ptr<Output>& out) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus SyncFolder(const std::string& folder) override;
  FileStatus CreateFolders(const std::string& folder) override;
  FileStatus ReadAll(const std::string& path, std::string& out) override;
  FileStatus Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;
  FileStatus LastWriteTime(const std::string& path, Clock::time_point& out) override;
  FileStatus List(const std::string& folder, std::vector<std::string>& names) override;

  /// Makes step number `step` (counted by steps(), from this layer's creation) fail with `fault`.
  void FailAtStep(int step, Fault fault);
  /// The number of steps taken so far, and a line for each ("write /data/kvb.sav.tmp").
  int steps() const { return static_cast<int>(stepLog_.size()); }
  const std::vector<std::string>& stepLog() const { return stepLog_; }
  bool crashed() const { return crashed_; }
  /// A power cut now (whether or not a crash fault struck), then a boot: only the durable view
  /// remains, and the layer works again with no fault pending.
  void Restart(Names names = Names::Lost);

  /// The time stamp given to files whose content changes from now on.
  void SetNow(Clock::time_point now) { now_ = now; }
  /// Puts a file in place durably, without steps: fixtures such as a damaged save.
  void PutFile(const std::string& path, const std::string& bytes);
  /// The live content of a file, without steps; nullopt when absent.
  std::optional<std::string> FileContent(const std::string& path) const;

 private:
  struct Inode;
  class Writer;
  friend class Writer;
  /// Counts a step and applies a pending fault; a failed status means the step must do nothing.
  FileStatus Step(const char* what, const std::string& path);

  using Entries = std::map<std::string, std::shared_ptr<Inode>>;

  Entries live_;
  Entries durable_;
  std::vector<std::string> stepLog_;
  int failStep_ = -1;
  Fault failFault_ = Fault::Crash;
  bool crashed_ = false;
  Clock::time_point now_;
};

}  // namespace engine
