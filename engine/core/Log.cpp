/*
 * Sends each line, prefixed by its level, to standard error, the log file and an in-memory capture
 * as the current settings allow. The settings live in one LogState, and the logging calls all end
 * in the three-argument Write, which holds the state's mutex throughout. That mutex is not
 * recursive, so code holding it must not log. OpenRotating takes no lock itself and relies on its
 * callers, OpenFile and Write, to hold it.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/core/EngineScoped.h"

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  long size = 0;  // bytes in the file, for rotation
  bool quiet = false;
  bool capturing = false;
  std::vector<std::string> captured;
  std::set<std::string> warnedOnce;
};
// Built on first use, so a line logged while other static objects are still being initialized
// finds a ready state.
LogState& S() {
  static LogState s;
  return s;
}
const char* Prefix(Log::Level l) {
  switch (l) {
    case Log::Level::Info:
      return "";
    case Log::Level::Warning:
      return "warning: ";
    case Log::Level::Error:
      return "error: ";
  }
  return "";
}

/// Opens `s.path` for appending, first moving a full one aside as "<path>.1". False, with errno
/// set by the failing call, when it can't be opened.
bool OpenRotating(LogState& s) {
  std::FILE* file = std::fopen(s.path.c_str(), "a");
  if (!file) return false;
  long size = std::ftell(file);
  // The position right after opening for append need not be the end, so the size is taken after an
  // explicit seek.
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size >= Log::kRotateBytes) {
    std::fclose(file);
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    file = std::fopen(s.path.c_str(), "a");
    if (!file) return false;
    size = 0;
  }
  s.file = file;
  s.size = size < 0 ? 0 : size;
  return true;
}
}  // namespace

PD_RESET_WITH_ENGINE(LogOnce) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().warnedOnce.clear();
}

std::string Log::Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warn(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::Write(Level level, const std::string& line) {
  Write(level, line, level == Level::Error ? Audience::User : Audience::File);
}

void Log::WarnOnce(const std::string& line) {
  {
    // The lock ends with this block because Warn takes the same mutex again and would deadlock.
    std::lock_guard<std::mutex> lock(S().mutex);
    if (!S().warnedOnce.insert(line).second) return;
  }
  Warn(line);
}

void Log::Write(Level level, const std::string& line, Audience audience) {
  LogState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::string text = std::string(Prefix(level)) + line;
  if (!s.quiet && (audience == Audience::User || !s.file))
    std::fprintf(stderr, "%s\n", text.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", text.c_str());
    std::fflush(s.file);
    // The extra 1 is the newline: at 1048570 bytes, a 10-character text makes 1048581, past the
    // limit of 1048576, so the file rotates after that whole line.
    s.size += static_cast<long>(text.size() + 1);
    if (s.size >= kRotateBytes) {
      std::fclose(s.file);
      s.file = nullptr;
      // On failure s.file stays null, so later lines of either audience go to standard error
      // unless quiet is set.
      if (!OpenRotating(s) && !s.quiet)
        std::fprintf(stderr, "error: the log file '%s' can't be opened again: %s\n", s.path.c_str(),
                     std::strerror(errno));
    }
  }
  if (s.capturing) s.captured.push_back(text);
}

bool Log::OpenFile(const std::string& path, std::string* why) {
  LogState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The previous file is closed first and stays closed even when the new path fails to open.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  if (OpenRotating(s)) return true;
  if (why) *why = std::strerror(errno);
  return false;
}

void Log::CloseFile() {
  LogState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().quiet = quiet;
}

void Log::StartCapture() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().capturing = true;
  S().captured.clear();
  S().warnedOnce.clear();
}

std::vector<std::string> Log::StopCapture() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().capturing = false;
  std::vector<std::string> out;
  out.swap(S().captured);
  return out;
}

const std::vector<std::string>& Log::Captured() { return S().captured; }

}  // namespace engine
