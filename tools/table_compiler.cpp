// Command line of the table compiler, run by the build for every table source in content/tables.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/tables/TableCompiler.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void SystemFailure(const fs::path& path, const char* what, int error) {
  throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

// Every write and the close are checked (a full disk may only show at the close); on any failure
// the temporary is removed and the table already in place is kept.
void WriteWhole(const fs::path& temporary, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) SystemFailure(temporary, "can't be created", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(temporary.c_str());
      SystemFailure(temporary, "can't be written", error);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    SystemFailure(temporary, "can't be written (at its close)", error);
  }
}

// Written under a temporary name and renamed, so an interrupted or failed build never leaves half
// a table in place.
void WriteTable(const fs::path& source, const fs::path& outDir) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error(source.string() + ": can't be read");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(source.string() + ": can't be read");
  const std::vector<uint8_t> bytes = tools::CompileTable(source.string(), text.str());
  fs::create_directories(outDir);
  const fs::path target = outDir / (source.stem().string() + ".bytes");
  const fs::path temporary = target.string() + ".tmp";
  WriteWhole(temporary, bytes);
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    throw std::runtime_error(target.string() + ": can't be put in place: " + error.message());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr,
                 "usage: pd_table_compiler --out FOLDER SOURCE...\n"
                 "Writes FOLDER/<name>.bytes for every SOURCE <name>.tsv.\n");
    return 2;
  }
  try {
    for (int i = 3; i < argc; ++i) WriteTable(argv[i], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pd_table_compiler: %s\n", e.what());
    return 1;
  }
  if (std::printf("tables: %d compiled into %s\n", argc - 3, argv[2]) < 0 ||
      std::fflush(stdout) != 0)
    return 1;
  return 0;
}
