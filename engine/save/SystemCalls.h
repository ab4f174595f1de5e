// The POSIX calls under the disk layer, behind one small seam so that tests can see and fail them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace engine {

/// The system calls FileLayer::Disk makes, one virtual method each, with the calls' own contract:
/// -1 (and errno set) on failure. Real() goes straight to the system; a test derives from it to
/// record the order of the calls or to make one fail (see FileLayer::OnSystemCalls).
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual ssize_t Read(int fd, void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);

  /// The calls as the system makes them.
  static SystemCalls& Real();
};

}  // namespace engine
