// A script of taps, drags, keys and waits that plays as input, with checks of the outcome.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Scripts drive the game headless in tests and with `pocketdelve --script FILE`. One command a
/// line; positions are reference pixels (1080 x 1920, origin bottom-left); '#' starts a comment.
///
///   wait N                    let N frames pass
///   tap X Y                   press at (X, Y), release there a frame later
///   down X Y | move X Y | up X Y
///   tap2 X Y                  a second finger presses at (X, Y) and lifts a frame later, while
///                             the first may be held
///   drag X1 Y1 X2 Y2 N        press at the start, move there over N frames, release a frame later
///   key NAME                  press a key, release it a frame later ("key left shift"); NAME is
///                             a key name as SDL writes it, in any case ("a", "space", "f1")
///   keydown NAME | keyup NAME
///   expect-object PATH        an active object with this name or path exists now
///   expect-no-object PATH     no active object with this name or path exists now
///
/// Each command starts in the frame after the previous one has finished; checks run at the start
/// of their frame, before that frame's hooks, so they see what the earlier frames did.
class ScriptedInput {
 public:
  /// The most frames one wait or drag may take (about four and a half hours at 60 frames a
  /// second), so a typo can't make the script ask for gigabytes of frames.
  static constexpr int kMaxFrames = 1'000'000;

  /// Parses a script; returns null and sets `error` when it is bad, naming the line and what is
  /// wrong ("line 3: tap expects 2 arguments (X Y), got 3", "line 4: unknown key 'lefty'").
  /// Coordinates must be finite numbers.
  static std::unique_ptr<ScriptedInput> Parse(const std::string& text, std::string& error);
  /// Reads and parses a script file; the error names the file ("a.txt: line 3: ..."), or says the
  /// path is a folder or can't be read.
  static std::unique_ptr<ScriptedInput> Load(const std::string& path, std::string& error);

  /// Queues this frame's events and runs this frame's checks. Called by the input system.
  void Feed();
  /// True once every command has been played.
  bool finished() const { return frame_ >= frames_.size(); }
  /// Failed checks, as "line 7: expected an active object 'Door'".
  const std::vector<std::string>& failures() const { return failures_; }
  size_t frameCount() const { return frames_.size(); }

 private:
  struct Action {
    enum class Kind {
      PointerDown,
      PointerMove,
      PointerUp,
      SecondFingerDown,
      SecondFingerUp,
      KeyDown,
      KeyUp,
      ExpectObject,
      ExpectNoObject
    };
    Kind kind;
    Vec2 position;
    std::string text;
    int line = 0;
  };
  std::vector<std::vector<Action>> frames_;
  size_t frame_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace engine
