// A script for the program: the engine's input commands plus the commands that look at or start
// a run, which only the program can play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

namespace game {

/// Adds two commands to those of engine::ScriptedInput (see its header):
///
///   start-run                 begins a new run with the standard character from the main menu,
///                             the way the menu's own start will once it has one
///   digest [VALUE]            without VALUE writes the run's digest (RunDigest) on standard
///                             output and in game.log; with VALUE checks that the digest is VALUE
///
/// They run at the start of their frame, like the engine's checks, so they see what the earlier
/// frames did. Their lines are left blank for the engine's parser, so every error names the line
/// of the file.
class ProgramScript {
 public:
  /// Reads and parses a script file; null with `error` naming the file and the line when bad.
  static std::unique_ptr<ProgramScript> Load(const std::string& path, std::string& error);
  /// Parses a script's text; null with `error` naming the line when bad.
  static std::unique_ptr<ProgramScript> Parse(const std::string& text, std::string& error);

  /// The input part, for the engine's input system; taken once.
  std::unique_ptr<engine::ScriptedInput> TakeInput() { return std::move(input_); }
  /// Plays the program's commands due at the start of frame `frame` (0 is the first).
  void RunFrame(size_t frame);
  /// Failed program commands, as "line 7: the digest is ..., the script expects ...".
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Command {
    enum class Kind { StartRun, Digest };
    Kind kind;
    std::string value;
    int line = 0;
    size_t frame = 0;
  };
  void StartRun(const Command& c);
  void Digest(const Command& c);

  std::unique_ptr<engine::ScriptedInput> input_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace game
