// Plain-line logging to the log file of the data folder, and to standard error for the user.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace engine {

/// Every line goes to the log file once one is opened (game.log), and to captures. Standard error
/// carries only what the user must act on: errors, and lines written for the user on purpose
/// (Audience::User). Information, warnings and stand-in notices stay in the file. Until a file is
/// opened (tests, tools) every line goes to standard error, there being nowhere else to read it.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  /// Who a line is for: the log file only, or the user too (standard error).
  enum class Audience { File, User };
  static void Info(const std::string& line);
  static void Warn(const std::string& line);
  static void Error(const std::string& line);
  /// Errors go to the user, information and warnings to the file.
  static void Write(Level level, const std::string& line);
  static void Write(Level level, const std::string& line, Audience audience);
  /// A warning written once in an Engine's life however often it is asked for: a stand-in's
  /// notice that a feature is not there, which would otherwise fill the log every frame it acts.
  static void WarnOnce(const std::string& line);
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
  /// A capture is a span of its own for WarnOnce: a notice already written is written again the
  /// first time it is asked for in the capture, so that a test sees what the code it runs asks.
  static void StartCapture();
  static std::vector<std::string> StopCapture();
  static const std::vector<std::string>& Captured();
};

}  // namespace engine
