// The one line that tells the player which content file the game could not use, and why.
#pragma once

#include <optional>
#include <string>

namespace game {

/// Checks one file of content as the content check does. Every problem found is logged; the
/// player is shown one line, in their language (text key "fileCantLoad"): the file's name and
/// the first problem. Main thread only.
class ContentProblem {
 public:
  /// The line for `file` (a path inside content/); "see game.log" stands for the reason when the
  /// check finds nothing wrong with the file itself.
  static std::string Line(const std::string& file);
  /// The line for `file` when the check finds a problem in it; nothing when the file is whole.
  static std::optional<std::string> Find(const std::string& file);
};

}  // namespace game
