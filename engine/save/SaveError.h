// The one kind of failure the save library reports: what went wrong, with the file it concerns.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown by the save library for every failure a caller may want to tell apart. The message
/// always names the file (and the key, where one is involved), ready for a log line.
class SaveError : public std::runtime_error {
 public:
  enum class Kind {
    /// The file is there but can't be read as a save: truncated, changed, not ours, or too new.
    Damaged,
    /// A key holds a value of another kind than the one asked for (or given, for a raw value).
    WrongType,
    /// A file name that is empty, absolute, or leaves the data folder.
    BadPath,
    /// The file system refused: a full disk, a missing permission, no data folder.
    Io,
  };

  /// `code`: the system's errno behind an Io failure (0 when there is none).
  SaveError(Kind kind, const std::string& message, int code = 0);
  Kind kind() const { return kind_; }
  int code() const { return code_; }
  /// An Io failure because the disk (or the user's quota on it) is full.
  bool diskFull() const;
  static const char* KindName(Kind kind);

 private:
  Kind kind_;
  int code_;
};

}  // namespace engine
