/*
 * Forwards each call unchanged to the system, with no retry, so short writes and interrupted calls
 * reach the caller as they are.
 */
#include "engine/save/SystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

int SystemCalls::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t SystemCalls::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
ssize_t SystemCalls::Read(int fd, void* data, size_t size) { return ::read(fd, data, size); }
int SystemCalls::Fsync(int fd) { return ::fsync(fd); }
int SystemCalls::Close(int fd) { return ::close(fd); }
int SystemCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }

SystemCalls& SystemCalls::Real() {
  // Built on first use, once even if several threads arrive together.
  static SystemCalls real;
  return real;
}

}  // namespace engine
