// A script for the program: the engine's input commands plus the commands that look at or start
// a run, find objects on the screen or save pictures of it, which only the program can play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"

namespace game {

/// Adds these commands to those of engine::ScriptedInput (see its header):
///
///   start-run [CHARACTER]     begins a new run with the standard character from the main menu,
///                             the way the menu's own start will once it has one, or with the
///                             character named (Purse, Satchel, Tote, CR8); it closes the
///                             introduction window of a first launch
///   digest [VALUE]            without VALUE writes the run's digest (RunDigest) on standard
///                             output and in game.log; with VALUE checks that the digest is VALUE
///   tap-object PATH           taps (press, release a frame later) the active object with this
///                             name or path where it shows: at the centre of its UI rect, else of
///                             its box collider, else at its position, or, where something covers
///                             that, at the nearest point of it that is uncovered; of several
///                             objects of that name, the first a player could touch; fails when
///                             there is no such object, or it is off the screen or covered whole
///   tap-new-object PATH       as tap-object, but of the objects of that name only those that no
///                             earlier tap of this script touched (candidates a tap selects and
///                             a second tap would deselect); fails when every one was tapped
///   long-press-object PATH    presses where tap-object would tap the object, holds the press
///                             still for 45 frames (past the long press's half second at 60
///                             frames a second) and releases it a frame later: an item's
///                             context menu opens this way
///   drag-object FROM -> TO FRAMES
///                             presses on the object FROM (where tap-object would tap it),
///                             moves to the centre of the object TO (covered or not) over
///                             FRAMES frames; when FROM follows the finger but its centre is
///                             not yet on TO's, moves on by what is left, then by half of it
///                             (up to 6 frames, so an object that snaps from place to place is
///                             not chased to and fro); then releases a frame later
///   expect-text PATH = TEXT   the active object PATH or one of its active children shows TEXT
///                             (a label's whole text)
///   expect-value PATH = NUMBER
///                             the active object PATH holds NUMBER, within 0.005: the value of
///                             its slider (or of its first child's that has one), else the
///                             volume of its sound source
///   wait-until PATH MAXFRAMES lets frames pass until an active object with this name or path
///                             exists; fails when none has come after MAXFRAMES frames
///   screenshot NAME           draws the current frame with the software rasteriser and saves it
///                             as NAME.png in the pictures folder (SetShotsFolder); NAME is
///                             letters, digits, '-' and '_'; fails when no picture was written
///
/// A PATH may hold spaces ("Retry Button"); for the taps and drag-object, "PARENT/*" stands for
/// any active child of PARENT (a loot offer's items, whichever the run drew). Program commands run
/// at the start of their frame, like the engine's checks, so they see what the earlier frames did;
/// each command starts in the frame after the previous one has finished (start-run, digest and a
/// wait-until whose object is there take no frame). A failed tap, drag-object or wait-until
/// stops the script there, since what follows depends on it. Every error names the line of the
/// file.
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
    enum class Kind {
      Input,
      StartRun,
      Digest,
      TapObject,
      TapNewObject,
      LongPressObject,
      DragObject,
      ExpectText,
      ExpectValue,
      WaitUntil,
      Screenshot
    };
    Kind kind = Kind::Input;
    int line = 0;
    std::string value;   // the digest's value, the object's path, the picture's name or the run's
                         // character
    std::string target;  // where drag-object drops, the text expect-text looks for
    int frames = 0;      // wait-until's most frames, drag-object's frames of moving
    float number = 0;    // the value expect-value looks for
    std::unique_ptr<engine::ScriptedInput> input;
    std::vector<std::string> failures;
  };
  /// Plays `s` in this frame; true when it is done and the next step may start in this frame.
  bool Play(Step& s);
  void StartRun(Step& s);
  void Digest(Step& s);
  /// Where to touch the object `path` names, and which object that is: for a `press`, a point
  /// where it shows, else its centre; false after failing `s`.
  bool FindOnScreen(Step& s, const std::string& path, bool press, engine::Vec2& at,
                    engine::GameObject** object);
  /// The script's name of a touching command (a tap or drag-object), as its messages use it.
  static const char* TouchName(Step::Kind kind);
  bool TapObject(Step& s);
  bool LongPressObject(Step& s);
  bool DragObject(Step& s);
  void ExpectText(Step& s);
  void ExpectValue(Step& s);
  bool Screenshot(Step& s);
  void Fail(Step& s, const std::string& what, bool stop);

  std::vector<Step> steps_;
  size_t next_ = 0;
  int spent_ = 0;  // frames the current step has taken
  bool stopped_ = false;
  engine::Vec2 from_, to_;  // where the current touch presses and aims to let go
  // The drag in progress: the object pressed, its centre then, the finger, and whether it let go.
  engine::Ref<engine::GameObject> dragged_;
  engine::Vec2 dragStart_, pointer_;
  bool released_ = false;
  std::string shotsFolder_ = ".";
  // Every object a tap of this script touched, for tap-new-object.
  std::vector<engine::Ref<engine::GameObject>> tapped_;
};

}  // namespace game
