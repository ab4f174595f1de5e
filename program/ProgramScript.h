// A script for the program: the engine's input commands plus the commands that look at or start
// a run, find objects on the screen or save pictures of it, which only the program can play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

namespace game {

/// Adds these commands to those of engine::ScriptedInput (see its header):
///
///   start-run                 begins a new run with the standard character from the main menu,
///                             the way the menu's own start will once it has one; it closes
///                             the introduction window of a first launch
///   digest [VALUE]            without VALUE writes the run's digest (RunDigest) on standard
///                             output and in game.log; with VALUE checks that the digest is VALUE
///   tap-object PATH           taps (press, release a frame later) at the screen position of the
///                             centre of the active object with this name or path: a UI object's
///                             rect, else its box collider, else its position; of several
///                             objects of that name, the first whose centre is on the screen;
///                             fails when there is no such object or none is on the screen
///   drag-object FROM -> TO FRAMES
///                             presses at the centre of the object FROM (found as tap-object
///                             finds it), moves to the centre of the object TO over FRAMES
///                             frames and releases there a frame later
///   wait-until PATH MAXFRAMES lets frames pass until an active object with this name or path
///                             exists; fails when none has come after MAXFRAMES frames
///   screenshot NAME           draws the current frame with the software rasteriser and saves it
///                             as NAME.png in the pictures folder (SetShotsFolder); NAME is
///                             letters, digits, '-' and '_'; fails when no picture was written
///
/// A PATH may hold spaces ("Retry Button"). Program commands run at the start of their frame,
/// like the engine's checks, so they see what the earlier frames did; each command starts in the
/// frame after the previous one has finished (start-run, digest and a wait-until whose object is
/// there take no frame). A failed tap-object, drag-object or wait-until stops the script there,
/// since what follows depends on it. Every error names the line of the file.
class ProgramScript {
 public:
  /// Reads and parses a script file; null with `error` naming the file and the line when bad.
  static std::unique_ptr<ProgramScript> Load(const std::string& path, std::string& error);
  /// Parses a script's text; null with `error` naming the line when bad.
  static std::unique_ptr<ProgramScript> Parse(const std::string& text, std::string& error);

  /// Where screenshot saves its pictures (the folder must exist).
  void SetShotsFolder(const std::string& folder) { shotsFolder_ = folder; }
  /// Plays this frame's part of the script: call once a frame, before the engine's frame.
  void RunFrame();
  /// True once every command has been played, or a failed command stopped the script.
  bool finished() const { return stopped_ || next_ >= steps_.size(); }
  /// Failed checks and commands in the order of their lines, as "line 7: expected an active
  /// object 'Door'".
  std::vector<std::string> failures() const;

 private:
  struct Step {
    enum class Kind { Input, StartRun, Digest, TapObject, DragObject, WaitUntil, Screenshot };
    Kind kind = Kind::Input;
    int line = 0;
    std::string value;   // the digest's value, the object's path or the picture's name
    std::string target;  // where drag-object drops
    int frames = 0;      // wait-until's most frames, drag-object's frames of moving
    std::unique_ptr<engine::ScriptedInput> input;
    std::vector<std::string> failures;
  };
  /// Plays `s` in this frame; true when it is done and the next step may start in this frame.
  bool Play(Step& s);
  void StartRun(Step& s);
  void Digest(Step& s);
  /// The screen centre of the object `path` names, for a touch; false after failing `s`.
  bool FindOnScreen(Step& s, const std::string& path, engine::Vec2& at);
  bool TapObject(Step& s);
  bool DragObject(Step& s);
  bool Screenshot(Step& s);
  void Fail(Step& s, const std::string& what, bool stop);

  std::vector<Step> steps_;
  size_t next_ = 0;
  int spent_ = 0;  // frames the current step has taken
  bool stopped_ = false;
  engine::Vec2 from_, to_;  // where the current touch presses and lets go
  std::string shotsFolder_ = ".";
};

}  // namespace game
