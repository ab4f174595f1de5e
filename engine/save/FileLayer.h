// Every file access of the save library goes through this one small interface, so that tests can
// put in its place a file system that fails, fills up or dies at a chosen step.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SystemCalls;

/// The outcome of one file operation: success, or an errno code with a line naming the file.
struct FileStatus {
  int code = 0;
  std::string message;

  bool ok() const { return code == 0; }
  explicit operator bool() const { return ok(); }
  static FileStatus Ok() { return {}; }
  static FileStatus Fail(int code, std::string message) { return {code, std::move(message)}; }
  /// "<what> '<path>': <the system's text for code>".
  static FileStatus Fail(int code, const char* what, const std::string& path);
};

/// The file system as the save library sees it. Paths are full paths (the library joins them to
/// its data folder first). Operations never throw; each reports a FileStatus. `Disk()` is the
/// real file system; MemoryFileLayer stands in for it in tests. Main thread only.
class FileLayer {
 public:
  using Clock = std::chrono::system_clock;

  /// A file open for writing from its start, made by Create.
  class Output {
   public:
    virtual ~Output() = default;
    /// Writes all of `size` bytes or fails.
    virtual FileStatus Write(const void* data, size_t size) = 0;
    /// Hands the bytes buffered in the process to the system (they survive the process, not a
    /// power cut). Until then Write only keeps them.
    virtual FileStatus Flush() = 0;
    /// Makes what was flushed durable (fsync).
    virtual FileStatus Sync() = 0;
    /// Flushes and releases the file; an Output destroyed without Close is closed quietly.
    virtual FileStatus Close() = 0;
  };

  virtual ~FileLayer() = default;

  /// Creates the file, or empties it when it exists, for writing.
  virtual FileStatus Create(const std::string& path, std::unique_ptr<Output>& out) = 0;
  /// Moves `from` over `to` in one step (the old `to` is replaced, never half-replaced).
  virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
  /// Makes the folder's entries durable: files created, renamed or removed in it.
  virtual FileStatus SyncFolder(const std::string& folder) = 0;
  /// Creates the folder and its parents; an existing folder is no error.
  virtual FileStatus CreateFolders(const std::string& folder) = 0;
  /// The whole content of a file. A missing file fails with ENOENT.
  virtual FileStatus ReadAll(const std::string& path, std::string& out) = 0;
  /// A missing file fails with ENOENT.
  virtual FileStatus Remove(const std::string& path) = 0;
  /// Whether a regular file is there.
  virtual bool Exists(const std::string& path) = 0;
  /// When the file's content last changed. A missing file fails with ENOENT.
  virtual FileStatus LastWriteTime(const std::string& path, Clock::time_point& out) = 0;
  /// The names (not paths) of the regular files in a folder, sorted.
  virtual FileStatus List(const std::string& folder, std::vector<std::string>& names) = 0;

  /// The real file system, through POSIX calls.
  static FileLayer& Disk();
  /// The real file system through `calls`, which must outlive the layer: tests watch the order
  /// of the system calls or make one of them fail.
  static std::unique_ptr<FileLayer> OnSystemCalls(SystemCalls& calls);
};

}  // namespace engine
