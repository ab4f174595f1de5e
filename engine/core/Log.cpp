#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "engine/core/EngineScoped.h"

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool quiet = false;
  bool capturing = false;
  std::vector<std::string> captured;
  std::set<std::string> warnedOnce;
};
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
  }
  if (s.capturing) s.captured.push_back(text);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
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
