#include "engine/save/FileLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

FileStatus FileStatus::Fail(int code, const char* what, const std::string& path) {
  return {code, std::string(what) + " '" + path + "': " + std::strerror(code)};
}

namespace {

FileStatus FromErrno(const char* what, const std::string& path) {
  return FileStatus::Fail(errno, what, path);
}

/// Writes through stdio so that Flush means what it says: bytes leave the process only there.
class DiskOutput final : public FileLayer::Output {
 public:
  DiskOutput(FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  ~DiskOutput() override {
    if (file_) std::fclose(file_);
  }

  FileStatus Write(const void* data, size_t size) override {
    if (!file_) return FileStatus::Fail(EBADF, "can't write", path_);
    if (size == 0) return FileStatus::Ok();
    if (std::fwrite(data, 1, size, file_) != size) return FromErrno("can't write", path_);
    return FileStatus::Ok();
  }
  FileStatus Flush() override {
    if (!file_) return FileStatus::Fail(EBADF, "can't flush", path_);
    if (std::fflush(file_) != 0) return FromErrno("can't flush", path_);
    return FileStatus::Ok();
  }
  FileStatus Sync() override {
    if (!file_) return FileStatus::Fail(EBADF, "can't sync", path_);
    if (::fsync(::fileno(file_)) != 0) return FromErrno("can't sync", path_);
    return FileStatus::Ok();
  }
  FileStatus Close() override {
    if (!file_) return FileStatus::Fail(EBADF, "can't close", path_);
    FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) return FromErrno("can't close", path_);
    return FileStatus::Ok();
  }

 private:
  FILE* file_;
  std::string path_;
};

class DiskLayer final : public FileLayer {
 public:
  FileStatus Create(const std::string& path, std::unique_ptr<Output>& out) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno("can't create", path);
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      FileStatus status = FromErrno("can't open", path);
      ::close(fd);
      return status;
    }
    out = std::make_unique<DiskOutput>(file, path);
    return FileStatus::Ok();
  }

  FileStatus Rename(const std::string& from, const std::string& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return FromErrno("can't rename over", to);
    return FileStatus::Ok();
  }

  FileStatus SyncFolder(const std::string& folder) override {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FromErrno("can't open the folder", folder);
    FileStatus status;
    if (::fsync(fd) != 0) status = FromErrno("can't sync the folder", folder);
    ::close(fd);
    return status;
  }

  FileStatus CreateFolders(const std::string& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return FileStatus::Fail(ec.value(), "can't create the folder", folder);
    return FileStatus::Ok();
  }

  FileStatus ReadAll(const std::string& path, std::string& out) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FromErrno("can't open", path);
    FileStatus status = ReadFd(fd, path, out);
    ::close(fd);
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
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    if (ec) return FileStatus::Fail(ec.value(), "can't list the folder", folder);
    std::sort(names.begin(), names.end());
    return FileStatus::Ok();
  }

 private:
  static FileStatus ReadFd(int fd, const std::string& path, std::string& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FromErrno("can't read", path);
    if (!S_ISREG(st.st_mode)) return FileStatus::Fail(EISDIR, "can't read", path);
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return FromErrno("can't read", path);
      }
      if (n == 0) return FileStatus::Ok();
      out.append(buffer, static_cast<size_t>(n));
    }
  }
};

}  // namespace

FileLayer& FileLayer::Disk() {
  static DiskLayer disk;
  return disk;
}

}  // namespace engine
