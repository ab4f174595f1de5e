// Plain-line logging to standard error and to the log file of the data folder.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace engine {

/// Every line goes to standard error and, once a file is opened, to that file. Tests can capture
/// lines to check what was logged.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  static void Info(const std::string& line);
  static void Warn(const std::string& line);
  static void Error(const std::string& line);
  static void Write(Level level, const std::string& line);
  /// The message of a caught exception, for a log line ("an exception that is not a
  /// std::exception" when it carries none).
  static std::string Describe(const std::exception_ptr& e);

  /// Opens (appends to) a log file; false, with the system's reason in `why`, when it can't be
  /// opened (lines then go to standard error only). The file is rotated at kRotateBytes: it
  /// becomes "<path>.1" (replacing the one before) and a new file starts, at opening and as
  /// lines are written.
  static bool OpenFile(const std::string& path, std::string* why = nullptr);
  static constexpr long kRotateBytes = 1024 * 1024;
  static void CloseFile();
  /// Silences standard error (the file and captures still receive lines).
  static void SetQuiet(bool quiet);

  /// Starts keeping every line in memory until StopCapture; returns nothing, read with Captured.
  static void StartCapture();
  static std::vector<std::string> StopCapture();
  static const std::vector<std::string>& Captured();
};

}  // namespace engine
