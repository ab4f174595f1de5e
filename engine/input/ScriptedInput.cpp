/*
 * Turns script text into a table of frames, each row holding the actions of one frame, and plays
 * one row per Feed call. Load reads a file and hands its text to Parse, which walks the lines with
 * a cursor marking the frame the next command starts in and stops at the first bad line. Feed
 * queues the row's pointer and key actions with PlatformEvents, runs its checks against World and
 * steps to the next row. Parsing ends before playing starts, so a script with a bad line plays
 * nothing.
 */
#include "engine/input/ScriptedInput.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Numbers.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/render/PlatformEvents.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::string Plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The name the window back end reports for a key (SDL's key name in lower case), or empty when
// SDL knows no key of that name.
std::string KeyName(const std::string& text) {
  if (SDL_GetKeyFromName(text.c_str()) == SDLK_UNKNOWN) return {};
  return ToLower(text);
}

}  // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // Some platforms let a folder be opened as a stream and fail only on reading, so it is ruled out
  // first. Passing `ec` keeps the test from throwing; a path that can't be examined falls through
  // to the open below.
  if (fs::is_directory(path, ec)) {
    error = "the script '" + path + "' is a folder, not a file";
    return nullptr;
  }
  std::ifstream in(path);
  if (!in) {
    error = "can't read the script '" + path + "'";
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    error = "can't read the script '" + path + "'";
    return nullptr;
  }
  auto s = Parse(buf.str(), error);
  if (!s) error = path + ": " + error;
  return s;
}

std::unique_ptr<ScriptedInput> ScriptedInput::Parse(const std::string& text, std::string& error) {
  auto script = std::unique_ptr<ScriptedInput>(new ScriptedInput());
  auto& frames = script->frames_;
  // Commands that take time move this on; checks leave it. A tap at frame 0 presses in 0 and
  // releases in 1, so the next command starts in 2.
  size_t cursor = 0;
  // Grows the table on demand. The reference holds only until the next call, since a resize may
  // move the rows.
  auto at = [&](size_t f) -> std::vector<Action>& {
    if (frames.size() <= f) frames.resize(f + 1);
    return frames[f];
  };
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a key name or
    // object path cuts it short too.
    std::string line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    std::string why;
    auto fail = [&](const std::string& message) {
      error = "line " + std::to_string(lineNo) + ": " + message;
      return nullptr;
    };
    // The text after the command with its inner spaces kept, which Words would lose: "key left
    // shift" gives "left shift". Trimming '\r' at the end copes with CRLF files; for "key\r" b is
    // 3 and e is 2, so the length is 0 and the result empty.
    auto rest = [&]() {
      size_t p = line.find(cmd) + cmd.size();
      size_t b = line.find_first_not_of(" \t", p);
      size_t e = line.find_last_not_of(" \t\r");
      return b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
    };
    // The command's arguments as finite numbers; false with `why` set when their count or one
    // of them is wrong. `names` lists what they are, for the message.
    std::vector<float> n;
    auto numbers = [&](size_t count, const char* names) {
      if (w.size() != count + 1) {
        why = cmd + " expects " + Plural(count, "argument") + " (" + names + "), got " +
              std::to_string(w.size() - 1);
        return false;
      }
      for (size_t i = 1; i < w.size(); ++i) {
        float v = 0;
        if (!ParseFloat(w[i], v)) {
          why = cmd + ": '" + w[i] + "' is not a number";
          return false;
        }
        if (!std::isfinite(v)) {
          why = cmd + ": '" + w[i] + "' is not a finite number";
          return false;
        }
        n.push_back(v);
      }
      return true;
    };
    auto whole = [](float v, float least) { return v >= least && v == std::floor(v); };

    if (cmd == "wait") {
      if (!numbers(1, "frames")) return fail(why);
      // The range is tested while the value is still a float, because converting an out-of-range
      // float to an integer is undefined.
      if (!whole(n[0], 0) || n[0] > float(kMaxFrames))
        return fail("wait needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                    ", not '" + w[1] + "'");
      // Adds no actions, so the skipped rows appear only when a later command or the final resize
      // needs them.
      cursor += static_cast<size_t>(n[0]);
    } else if (cmd == "tap") {
      if (!numbers(2, "X Y")) return fail(why);
      at(cursor).push_back({Action::Kind::PointerDown, {n[0], n[1]}, {}, lineNo});
      at(cursor + 1).push_back({Action::Kind::PointerUp, {n[0], n[1]}, {}, lineNo});
      cursor += 2;
    } else if (cmd == "tap2") {
      if (!numbers(2, "X Y")) return fail(why);
      // Timed like a tap but with its own kinds, so Feed can send it as another pointer while a
      // "down" of the first is still held.
      at(cursor).push_back({Action::Kind::SecondFingerDown, {n[0], n[1]}, {}, lineNo});
      at(cursor + 1).push_back({Action::Kind::SecondFingerUp, {n[0], n[1]}, {}, lineNo});
      cursor += 2;
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
      if (!numbers(2, "X Y")) return fail(why);
      auto kind = cmd == "down"   ? Action::Kind::PointerDown
                  : cmd == "move" ? Action::Kind::PointerMove
                                  : Action::Kind::PointerUp;
      at(cursor).push_back({kind, {n[0], n[1]}, {}, lineNo});
      cursor += 1;
    } else if (cmd == "drag") {
      if (!numbers(5, "X1 Y1 X2 Y2 frames")) return fail(why);
      if (!whole(n[4], 1) || n[4] > float(kMaxFrames))
        return fail("drag needs a whole number of frames from 1 to " + std::to_string(kMaxFrames) +
                    ", not '" + w[5] + "'");
      Vec2 a{n[0], n[1]}, b{n[2], n[3]};
      int steps = static_cast<int>(n[4]);
      at(cursor).push_back({Action::Kind::PointerDown, a, {}, lineNo});
      // Starts at 1 because the press already sits at the start point. "drag 0 0 100 0 4" from
      // frame 10 presses in 10, moves to x 25, 50, 75 and 100 in frames 11 to 14 and releases in
      // 15; the next command starts in 16.
      for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        at(cursor + i).push_back({Action::Kind::PointerMove, a + (b - a) * t, {}, lineNo});
      }
      at(cursor + steps + 1).push_back({Action::Kind::PointerUp, b, {}, lineNo});
      cursor += steps + 2;
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      std::string given = rest();
      if (given.empty()) return fail(cmd + " needs a key name");
      std::string name = KeyName(given);
      if (name.empty())
        return fail("unknown key '" + given +
                    "' (key names as SDL writes them: \"a\", \"space\", " +
                    "\"left shift\", \"f1\")");
      if (cmd != "keyup") at(cursor).push_back({Action::Kind::KeyDown, {}, name, lineNo});
      if (cmd == "key") at(cursor + 1).push_back({Action::Kind::KeyUp, {}, name, lineNo});
      if (cmd == "keyup") at(cursor).push_back({Action::Kind::KeyUp, {}, name, lineNo});
      cursor += cmd == "key" ? 2 : 1;
    } else if (cmd == "expect-object" || cmd == "expect-no-object") {
      std::string path = rest();
      if (path.empty()) return fail(cmd + " needs an object name or path");
      auto kind =
          cmd == "expect-object" ? Action::Kind::ExpectObject : Action::Kind::ExpectNoObject;
      // The cursor stays put, so checks in a row share one frame with each other and with the
      // first action of the command after them.
      at(cursor).push_back({kind, {}, path, lineNo});
    } else {
      return fail("unknown command '" + cmd + "'");
    }
  }
  // Keeps the empty frames of a closing "wait", without which finished() would turn true too
  // early. The test guards the opposite case: a closing check sits in row `cursor`, and resizing
  // down to `cursor` would drop it.
  if (frames.size() < cursor) frames.resize(cursor);
  return script;
}

void ScriptedInput::Feed() {
  if (finished()) return;
  for (const Action& a : frames_[frame_]) {
    switch (a.kind) {
      case Action::Kind::PointerDown:
        // -1 stands for the first pointer and 1 for the second finger, which keeps their presses
        // apart.
        PlatformEvents::PushPointer({PointerEvent::Type::Down, a.position, -1});
        break;
      case Action::Kind::PointerMove:
        PlatformEvents::PushPointer({PointerEvent::Type::Move, a.position, -1});
        break;
      case Action::Kind::PointerUp:
        PlatformEvents::PushPointer({PointerEvent::Type::Up, a.position, -1});
        break;
      case Action::Kind::SecondFingerDown:
        PlatformEvents::PushPointer({PointerEvent::Type::Down, a.position, 1});
        break;
      case Action::Kind::SecondFingerUp:
        PlatformEvents::PushPointer({PointerEvent::Type::Up, a.position, 1});
        break;
      case Action::Kind::KeyDown:
        PlatformEvents::PushKey({a.text, true});
        break;
      case Action::Kind::KeyUp:
        PlatformEvents::PushKey({a.text, false});
        break;
      case Action::Kind::ExpectObject:
        // A failed check is only recorded; the rest of the row and the script still play.
        if (!World::Find(a.text))
          failures_.push_back("line " + std::to_string(a.line) + ": expected an active object '" +
                              a.text + "'");
        break;
      case Action::Kind::ExpectNoObject:
        if (World::Find(a.text))
          failures_.push_back("line " + std::to_string(a.line) + ": expected no active object '" +
                              a.text + "'");
        break;
    }
  }
  // Empty rows count as well, which is how a wait lets frames pass.
  ++frame_;
}

}  // namespace engine
