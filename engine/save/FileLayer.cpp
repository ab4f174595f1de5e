/*
 * Carries out file operations with POSIX calls and std::filesystem, turning each failure into a
 * FileStatus with its error code and path. Opening, reading, writing, syncing and renaming go
 * through the SystemCalls object, while removal, queries, folder creation and listing go straight
 * to the system. Create hands out an output that owns the descriptor and buffers its bytes. For
 * durable content the caller writes, flushes and then syncs, and a new or renamed entry needs
 * SyncFolder as well.
 */
#include "engine/save/FileLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/save/SystemCalls.h"

namespace engine {

FileStatus FileStatus::Fail(int code, const char* what, const std::string& path) {
  return {code, std::string(what) + " '" + path + "': " + std::strerror(code)};
}

namespace {

// Reads errno, so call it straight after the failed call, before another one can overwrite the
// code.
FileStatus FromErrno(const char* what, const std::string& path) {
  return FileStatus::Fail(errno, what, path);
}

/// Keeps the written bytes in the process until Flush, which hands them to the system with
/// write(2): Flush means what it says, and the system calls come in the order the caller asked.
class DiskOutput final : public FileLayer::Output {
 public:
  DiskOutput(SystemCalls& calls, int fd, std::string path)
      : calls_(calls), fd_(fd), path_(std::move(path)) {}
  // Bytes still in buffer_ are dropped here, since only Flush and Close hand them to the system.
  ~DiskOutput() override {
    if (fd_ >= 0) calls_.Close(fd_);
  }

  FileStatus Write(const void* data, size_t size) override {
    if (fd_ < 0) return FileStatus::Fail(EBADF, "can't write", path_);
    buffer_.append(static_cast<const char*>(data), size);
    return FileStatus::Ok();
  }
  FileStatus Flush() override {
    if (fd_ < 0) return FileStatus::Fail(EBADF, "can't flush", path_);
    size_t done = 0;
    while (done < buffer_.size()) {
      // The system may take fewer bytes than offered: with 10 buffered and 4 taken, the next round
      // offers the 6 bytes from offset 4.
      ssize_t n = calls_.Write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0) {
        // A signal interrupted the call before it wrote anything, so the same range is offered
        // again.
        if (errno == EINTR) continue;
        return FromErrno("can't write", path_);
      }
      // No progress on a non-empty request counts as a full disk; looping on it might never end.
      if (n == 0) return FileStatus::Fail(ENOSPC, "can't write", path_);
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
    return FileStatus::Ok();
  }
  // Does not flush first: bytes still in buffer_ are not covered by the fsync.
  FileStatus Sync() override {
    if (fd_ < 0) return FileStatus::Fail(EBADF, "can't sync", path_);
    if (calls_.Fsync(fd_) != 0) return FromErrno("can't sync", path_);
    return FileStatus::Ok();
  }
  FileStatus Close() override {
    if (fd_ < 0) return FileStatus::Fail(EBADF, "can't close", path_);
    FileStatus status = Flush();
    const int fd = fd_;
    // Forgotten before the close, so that neither the destructor nor a second Close can close a
    // number the system may have given to another file by then.
    fd_ = -1;
    // The descriptor is released even when the flush failed, and the flush error, being the first,
    // is the one reported.
    if (calls_.Close(fd) != 0 && status) status = FromErrno("can't close", path_);
    return status;
  }

 private:
  SystemCalls& calls_;
  int fd_;
  std::string path_;
  std::string buffer_;
};

class DiskLayer final : public FileLayer {
 public:
  explicit DiskLayer(SystemCalls& calls) : calls_(calls) {}

  FileStatus Create(const std::string& path, std::unique_ptr<Output>& out) override {
    int fd = calls_.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno("can't create", path);
    // The output keeps a reference to calls_, not to this layer, so the SystemCalls object must
    // outlive it.
    out = std::make_unique<DiskOutput>(calls_, fd, path);
    return FileStatus::Ok();
  }

  FileStatus Rename(const std::string& from, const std::string& to) override {
    if (calls_.Rename(from.c_str(), to.c_str()) != 0) return FromErrno("can't rename over", to);
    return FileStatus::Ok();
  }

  FileStatus SyncFolder(const std::string& folder) override {
    int fd = calls_.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return FromErrno("can't open the folder", folder);
    FileStatus status;
    // The status is built before Close runs, which could change errno. A failure of that Close is
    // ignored, as nothing was written through this descriptor.
    if (calls_.Fsync(fd) != 0) status = FromErrno("can't sync the folder", folder);
    calls_.Close(fd);
    return status;
  }

  FileStatus CreateFolders(const std::string& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return FileStatus::Fail(ec.value(), "can't create the folder", folder);
    return FileStatus::Ok();
  }

  FileStatus ReadAll(const std::string& path, std::string& out) override {
    int fd = calls_.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return FromErrno("can't open", path);
    FileStatus status = ReadFd(fd, path, out);
    calls_.Close(fd);
    return status;
  }

  FileStatus Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return FromErrno("can't remove", path);
    return FileStatus::Ok();
  }

  bool Exists(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  FileStatus LastWriteTime(const std::string& path, Clock::time_point& out) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno("can't read the time of", path);
    // Seconds and nanoseconds are added at full precision, then cut to the clock's own tick.
    auto since =
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    out = Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
    return FileStatus::Ok();
  }

  FileStatus List(const std::string& folder, std::vector<std::string>& names) override {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return FileStatus::Fail(ec.value(), "can't list the folder", folder);
    // A failed increment sets ec and turns the iterator into the end, so the loop stops and the
    // check after it reports the error.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    if (ec) return FileStatus::Fail(ec.value(), "can't list the folder", folder);
    // The system lists a folder in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return FileStatus::Ok();
  }

 private:
  // Leaves the descriptor open for ReadAll to close, whichever way it returns. `out` is untouched
  // when the checks at the top fail, but a read error midway leaves the part read so far in it.
  FileStatus ReadFd(int fd, const std::string& path, std::string& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FromErrno("can't read", path);
    // Opening a folder read-only succeeds, so it has to be turned away here; anything else that
    // isn't a regular file gets the same code.
    if (!S_ISREG(st.st_mode)) return FileStatus::Fail(EISDIR, "can't read", path);
    out.clear();
    // The size only saves reallocations. The loop runs until a read returns 0, so a file that
    // grows or shrinks meanwhile is still read to its actual end.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
      ssize_t n = calls_.Read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return FromErrno("can't read", path);
      }
      if (n == 0) return FileStatus::Ok();
      out.append(buffer, static_cast<size_t>(n));
    }
  }

  SystemCalls& calls_;
};

}  // namespace

FileLayer& FileLayer::Disk() {
  // Built on the first call and shared by all callers from then on.
  static DiskLayer disk(SystemCalls::Real());
  return disk;
}

std::unique_ptr<FileLayer> FileLayer::OnSystemCalls(SystemCalls& calls) {
  return std::make_unique<DiskLayer>(calls);
}

}  // namespace engine
