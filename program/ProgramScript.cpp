/*
 * Plays a text script against the running game: Parse turns the text into steps, and RunFrame,
 * called once a frame, plays them in order. Stretches of engine input lines become Input steps,
 * while program commands start runs, touch objects found by name, wait, take pictures and check
 * what is shown. Play returns true when a step is done and false when it needs the frame to pass;
 * `spent_` counts the frames the current step has used and is how the touch steps know which phase
 * they are in. Failures are kept per step, and some of them also stop the script.
 */
#include "program/ProgramScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/IApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/IUI.h"
#include "items/CharacterName.h"
#include "program/RunDigest.h"
#include "run/Singleton.h"

namespace fs = std::filesystem;

namespace game {

// The stream is tested rather than `text`, because inserting an empty file's buffer sets the fail
// bit on `text` only. An empty file is therefore not reported as unreadable. Errors from Parse get
// the path put in front.
std::unique_ptr<ProgramScript> ProgramScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "the script '" + path + "' is a folder, not a file";
    return nullptr;
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) {
    error = "can't read the script '" + path + "'";
    return nullptr;
  }
  auto script = Parse(text.str(), error);
  if (!script) error = path + ": " + error;
  return script;
}

namespace {

// Keep this list in step with the branches in Parse: the last branch there takes whatever is left
// as a screenshot, so a command added only here would be parsed as one.
bool IsProgramCommand(const std::string& cmd) {
  return cmd == "start-run" || cmd == "digest" || cmd == "tap-object" || cmd == "tap-new-object" ||
         cmd == "long-press-object" || cmd == "drag-object" || cmd == "expect-text" ||
         cmd == "expect-value" || cmd == "wait-until" || cmd == "screenshot";
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Where `g` shows on the screen (reference pixels): a UI object's rect through its canvas's
// camera, else its box collider's bounds, else its position alone (an empty area), through the
// main camera. False with `why` when there is no camera to see a world object.
bool ScreenArea(engine::GameObject* g, engine::Rect& out, std::string& why) {
  engine::Vec3 lo, hi;
  const engine::Camera* camera = nullptr;
  if (auto* rect = g->GetComponent<engine::RectTransform>()) {
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so together they span the rect.
    lo = corners[0];
    hi = corners[2];
    const engine::Canvas* canvas = g->GetComponentInParent<engine::Canvas>();
    camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  } else {
    camera = engine::Camera::main();
    if (!camera) {
      why = "no camera shows it";
      return false;
    }
    // Without a collider both corners are the same point, and the area ends up with no width or
    // height.
    lo = hi = g->transform()->position();
    if (auto* box = g->GetComponent<engine::BoxCollider2D>()) {
      const engine::Rect r = box->WorldBounds();
      lo = {r.x, r.y, lo.z};
      hi = {r.x + r.width, r.y + r.height, lo.z};
    }
  }
  const engine::Vec2 a = engine::RectTransform::WorldToScreenPoint(camera, lo);
  const engine::Vec2 b = engine::RectTransform::WorldToScreenPoint(camera, hi);
  // The minimum and the absolute differences keep the size from going negative when the projected
  // corners come out in swapped order.
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return true;
}

// The centre of where `g` shows on the screen; the screen's middle when no camera shows it.
engine::Vec2 Centre(engine::GameObject* g) {
  engine::Rect area;
  std::string why;
  if (!ScreenArea(g, area, why))
    return {float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2};
  return {area.x + area.width / 2, area.y + area.height / 2};
}

bool OnScreen(engine::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= float(engine::Screen::width()) &&
         p.y <= float(engine::Screen::height());
}

// True when a touch that lands on `hit` touches `g`: the same object, a part of it, or the object
// it is a part of (a room's icon is the room).
bool Touches(const engine::GameObject* hit, const engine::GameObject* g) {
  return hit->transform()->IsChildOf(g->transform()) || g->transform()->IsChildOf(hit->transform());
}

// A script's count of frames, a whole number from `least` to the engine's most.
bool FrameCount(const std::string& text, int least, int& frames) {
  // The whole word has to be the number: "12x" fails because parsing ends before the 'x', "+5"
  // fails because from_chars takes no plus sign, and a number too large for an int comes back as
  // an error. `frames` may have been written even when the result is false.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
  return ec == std::errc() && end == text.data() + text.size() && frames >= least &&
         frames <= engine::ScriptedInput::kMaxFrames;
}

// Rounds to a whole number for messages, so 12.6 reads "13".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
  return text;
}

}  // namespace

std::unique_ptr<ProgramScript> ProgramScript::Parse(const std::string& text, std::string& error) {
  auto script = std::unique_ptr<ProgramScript>(new ProgramScript());
  // The engine's lines between two program commands play as one engine script, parsed with the
  // lines before it left blank so that its errors and checks name the lines of the file.
  std::string inputText;
  int inputFirstLine = 1;
  auto flushInput = [&](int nextLine) {
    std::string part = std::string(static_cast<size_t>(inputFirstLine - 1), '\n') + inputText;
    inputText.clear();
    inputFirstLine = nextLine;
    auto input = engine::ScriptedInput::Parse(part, error);
    if (!input) return false;
    // An Input step uses up at least one frame in RunFrame, so a stretch without frames makes no
    // step; otherwise it would put a delay between the commands around it.
    if (input->frameCount() > 0) {
      Step step;
      step.input = std::move(input);
      script->steps_.push_back(std::move(step));
    }
    return true;
  };
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A '#' starts a comment wherever it stands, so an object name or expected text in a program
    // command cannot contain one.
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream wordStream(line);
    std::vector<std::string> words;
    for (std::string w; wordStream >> w;) words.push_back(w);
    if (words.empty() || !IsProgramCommand(words[0])) {
      // Blank lines go in too, since dropping them would shift the line numbers in the engine's
      // errors. A word that is no program command is left for the engine's parser to judge.
      inputText += raw + "\n";
      continue;
    }
    // The input collected so far has to become a step before this command does, to keep the order
    // of the file. The next stretch starts on the line after the command.
    if (!flushInput(lineNo + 1)) return nullptr;
    const std::string& cmd = words[0];
    // Taken from the line rather than joined from `words`, so that spaces inside object names and
    // expected texts survive as written.
    const std::string rest = Trim(line.substr(line.find(cmd) + cmd.size()));
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return nullptr;
    };
    Step step;
    step.line = lineNo;
    if (cmd == "start-run") {
      if (words.size() > 2) return fail("start-run takes at most one argument (a character)");
      int character = 0;
      // Checking the name here refuses a misspelt character before any step has played. `Any` is a
      // value of the enum but names no single character, so it is refused as well.
      if (words.size() > 1 &&
          (!EnumInfoOf(static_cast<CharacterName*>(nullptr)).ValueOf(words[1], character) ||
           character == static_cast<int>(CharacterName::Any)))
        return fail("start-run: no character named '" + words[1] +
                    "' (Purse, Satchel, Tote or CR8)");
      step.kind = Step::Kind::StartRun;
      step.value = words.size() > 1 ? words[1] : "";
    } else if (cmd == "digest") {
      if (words.size() > 2) return fail("digest takes at most one argument (the expected digest)");
      step.kind = Step::Kind::Digest;
      step.value = words.size() > 1 ? words[1] : "";
    } else if (cmd == "tap-object" || cmd == "tap-new-object") {
      if (rest.empty()) return fail(cmd + " needs an object name or path");
      step.kind = cmd == "tap-object" ? Step::Kind::TapObject : Step::Kind::TapNewObject;
      step.value = rest;
    } else if (cmd == "long-press-object") {
      if (rest.empty()) return fail(cmd + " needs an object name or path");
      step.kind = Step::Kind::LongPressObject;
      step.value = rest;
    } else if (cmd == "drag-object") {
      const size_t arrow = rest.find(" -> ");
      int frames = 0;
      // Five words is the least a drag can have: the command, FROM, the arrow, TO and FRAMES.
      if (arrow == std::string::npos || words.size() < 5 || !FrameCount(words.back(), 1, frames))
        return fail("drag-object expects FROM -> TO FRAMES (FRAMES from 1 to " +
                    std::to_string(engine::ScriptedInput::kMaxFrames) + ")");
      step.kind = Step::Kind::DragObject;
      step.value = Trim(rest.substr(0, arrow));
      // Cuts out what lies between the arrow and the frame count. For "Bag -> Slot 30" the arrow
      // is at 3 and the text is 14 long, so 14 - 3 - 4 - 2 = 5 characters from position 7 give
      // "Slot ", which is then trimmed.
      step.target = Trim(rest.substr(arrow + 4, rest.size() - arrow - 4 - words.back().size()));
      step.frames = frames;
      // Catches a missing target that the word count lets through: "a b c -> 30" has enough words,
      // but nothing between the arrow and the count.
      if (step.value.empty() || step.target.empty())
        return fail("drag-object expects FROM -> TO FRAMES (FRAMES from 1 to " +
                    std::to_string(engine::ScriptedInput::kMaxFrames) + ")");
    } else if (cmd == "expect-text") {
      // The first " = " divides the line, so the expected text may contain another one but the
      // path may not. An empty text cannot be expected: trimming `rest` removes the space after
      // the sign, and the search then finds nothing.
      const size_t equals = rest.find(" = ");
      if (equals == std::string::npos || Trim(rest.substr(0, equals)).empty())
        return fail("expect-text expects PATH = TEXT");
      step.kind = Step::Kind::ExpectText;
      step.value = Trim(rest.substr(0, equals));
      step.target = Trim(rest.substr(equals + 3));
    } else if (cmd == "expect-value") {
      const size_t equals = rest.find(" = ");
      const std::string number = equals == std::string::npos ? "" : Trim(rest.substr(equals + 3));
      float value = 0;
      // A NaN must not get through: every comparison with it is false, so ExpectValue would accept
      // whatever the object holds.
      if (equals == std::string::npos || Trim(rest.substr(0, equals)).empty() ||
          !engine::ParseFloat(number, value) || !std::isfinite(value))
        return fail("expect-value expects PATH = NUMBER");
      step.kind = Step::Kind::ExpectValue;
      step.value = Trim(rest.substr(0, equals));
      // Keeps the number as the script wrote it, for the failure message.
      step.target = number;
      step.number = value;
    } else if (cmd == "wait-until") {
      if (words.size() < 3)
        return fail(
            "wait-until expects an object name or path and a number of frames (PATH "
            "MAXFRAMES)");
      const std::string& count = words.back();
      int frames = 0;
      if (!FrameCount(count, 1, frames))
        return fail("wait-until needs a whole number of frames from 1 to " +
                    std::to_string(engine::ScriptedInput::kMaxFrames) + ", not '" + count + "'");
      step.kind = Step::Kind::WaitUntil;
      // The last word is the frame limit and everything before it is the path, which may therefore
      // contain spaces.
      step.value = Trim(rest.substr(0, rest.size() - count.size()));
      step.frames = frames;
    } else {
      if (words.size() != 2) return fail("screenshot expects 1 argument (NAME)");
      const std::string& name = words[1];
      // Without slashes and dots the name stays a single file name in the pictures folder. The
      // cast is needed because isalnum is undefined for negative char values.
      bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
      });
      if (!plain)
        return fail("screenshot: '" + name +
                    "' is not a picture name (letters, digits, '-' and '_'; saved as NAME.png)");
      step.kind = Step::Kind::Screenshot;
      step.value = name;
    }
    script->steps_.push_back(std::move(step));
  }
  // Input lines after the last command have no later command to flush them.
  if (!flushInput(lineNo + 1)) return nullptr;
  return script;
}

// Steps that finish at once run one after another in the same frame. A tap, for example, presses
// in its first frame, releases in the second and reports itself done in the third, where the next
// step already starts.
void ProgramScript::RunFrame() {
  while (!finished()) {
    Step& s = steps_[next_];
    if (!Play(s)) {
      ++spent_;
      // Input that has played its last frame is done: what follows starts in the next frame.
      if (s.input && s.input->finished()) {
        ++next_;
        spent_ = 0;
      }
      return;
    }
    ++next_;
    spent_ = 0;
  }
}

// An Input step's failures are kept by its engine script and the others in the step itself; both
// are gathered in script order.
std::vector<std::string> ProgramScript::failures() const {
  std::vector<std::string> all;
  for (const Step& s : steps_) {
    const auto& these = s.input ? s.input->failures() : s.failures;
    all.insert(all.end(), these.begin(), these.end());
  }
  return all;
}

// With `stop` the whole script ends, for failures that leave later steps nothing to work on.
// Without it the failure is only recorded and the script plays on. A caller that stops should
// still report its step as done.
void ProgramScript::Fail(Step& s, const std::string& what, bool stop) {
  s.failures.push_back("line " + std::to_string(s.line) + ": " + what);
  if (stop) {
    stopped_ = true;
    engine::Log::Error("script: line " + std::to_string(s.line) + ": " + what +
                       "; the script stops here");
  }
}

bool ProgramScript::Play(Step& s) {
  switch (s.kind) {
    case Step::Kind::Input:
      // Returns false even for the last frame of input; RunFrame asks the input itself whether it
      // has finished.
      s.input->Feed();
      return false;
    case Step::Kind::StartRun:
      StartRun(s);
      return true;
    case Step::Kind::Digest:
      Digest(s);
      return true;
    case Step::Kind::TapObject:
    case Step::Kind::TapNewObject:
      return TapObject(s);
    case Step::Kind::LongPressObject:
      return LongPressObject(s);
    case Step::Kind::DragObject:
      return DragObject(s);
    case Step::Kind::ExpectText:
      ExpectText(s);
      return true;
    case Step::Kind::ExpectValue:
      ExpectValue(s);
      return true;
    case Step::Kind::WaitUntil:
      // The object is looked for before the limit is tested, so it still counts if it appears at
      // the last moment. With a limit of 10 there are up to 11 looks, at `spent_` 0 to 10.
      if (engine::World::Find(s.value)) return true;
      if (spent_ >= s.frames) {
        Fail(s,
             "wait-until: no active object '" + s.value + "' after " + std::to_string(s.frames) +
                 " frames",
             true);
        return true;
      }
      return false;
    case Step::Kind::Screenshot:
      return Screenshot(s);
  }
  return true;
}

// The default stands for drags, so a new kind of touch needs its own case or its messages will say
// "drag-object".
const char* ProgramScript::TouchName(Step::Kind kind) {
  switch (kind) {
    case Step::Kind::TapObject:
      return "tap-object";
    case Step::Kind::TapNewObject:
      return "tap-new-object";
    case Step::Kind::LongPressObject:
      return "long-press-object";
    default:
      return "drag-object";
  }
}

// On success `at` is set, and `object` too unless it is null. On false the failure is already
// recorded and the script stopped, so callers only have to end their step.
bool ProgramScript::FindOnScreen(Step& s, const std::string& path, bool press, engine::Vec2& at,
                                 engine::GameObject** object) {
  // Of several objects of one name the first a player can touch is the one touched: its centre,
  // or, for a press, where it shows from under what covers it.
  std::vector<engine::GameObject*> found;
  if (path.size() > 2 && path.ends_with("/*")) {
    // Any child of the parent: a loot offer's items, whatever the run drew.
    if (engine::GameObject* parent = engine::World::Find(path.substr(0, path.size() - 2)))
      for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->activeInHierarchy()) found.push_back(child->gameObject());
  } else if (path.find('/') != std::string::npos) {
    // A path with a slash yields one object at most, while a plain name below collects every
    // object that carries it.
    if (engine::GameObject* g = engine::World::Find(path)) found.push_back(g);
  } else {
    for (engine::Transform* t : engine::World::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name() == path) found.push_back(t->gameObject());
  }
  const std::string cmd = std::string(TouchName(s.kind)) + ": ";
  if (found.empty()) {
    Fail(s, cmd + "no active object '" + path + "'", true);
    return false;
  }
  if (s.kind == Step::Kind::TapNewObject) {
    // With three objects of one name, repeated tap-new-object steps work through them one by one.
    // Objects touched by tap-object count as tapped too; long presses and drags are not recorded.
    std::erase_if(found, [this](engine::GameObject* g) {
      return std::any_of(tapped_.begin(), tapped_.end(),
                         [g](const engine::Ref<engine::GameObject>& t) { return t.Get() == g; });
    });
    if (found.empty()) {
      Fail(s, cmd + "every active object '" + path + "' was tapped before", true);
      return false;
    }
  }
  std::string why, coveredBy;
  std::optional<engine::Vec2> offScreen;
  for (engine::GameObject* g : found) {
    engine::Rect area;
    if (!ScreenArea(g, area, why)) break;
    const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    // The candidates are the centre and a 9 by 9 grid over the middle 80 percent of the area. For
    // an object 100 wide starting at x = 0 the columns lie at 10, 20 and so on up to 90, clear of
    // the edges.
    std::vector<engine::Vec2> points{centre};
    constexpr int kSteps = 9;
    for (int i = 0; i < kSteps; ++i)
      for (int j = 0; j < kSteps; ++j)
        points.push_back({area.x + area.width * (0.1f + 0.8f * float(i) / (kSteps - 1)),
                          area.y + area.height * (0.1f + 0.8f * float(j) / (kSteps - 1))});
    // Nearest to the centre first, with the centre itself left in front. The stable sort keeps
    // equally distant points in grid order, so that a script picks the same point each time.
    std::stable_sort(points.begin() + 1, points.end(), [&](engine::Vec2 a, engine::Vec2 b) {
      return (a - centre).x * (a - centre).x + (a - centre).y * (a - centre).y <
             (b - centre).x * (b - centre).x + (b - centre).y * (b - centre).y;
    });
    // The end of a drag is just a place: only its centre is tried, and it does not matter what
    // covers it.
    if (!press) points.resize(1);
    for (engine::Vec2 p : points) {
      if (!OnScreen(p)) continue;
      // `hit` is null both when no press is meant and when nothing lies under the point; either
      // way the point is accepted.
      engine::GameObject* hit = press ? engine::InputSystem::HitAt(p) : nullptr;
      if (!hit || Touches(hit, g)) {
        at = p;
        if (object) *object = g;
        return true;
      }
      if (coveredBy.empty()) coveredBy = hit->name();
    }
    if (!offScreen && !OnScreen(centre)) offScreen = centre;
  }
  // A cover is named before an off-screen centre, and a missing camera comes last, since `why` is
  // filled only when ScreenArea fails.
  Fail(s,
       !coveredBy.empty() ? cmd + "'" + path + "' is covered by '" + coveredBy + "'"
       : offScreen        ? cmd + "the centre of '" + path + "' is off the screen, at (" +
                         Number(offScreen->x) + ", " + Number(offScreen->y) + ")"
                   : cmd + "can't tell where '" + path + "' is on the screen: " + why,
       true);
  return false;
}

bool ProgramScript::TapObject(Step& s) {
  // The release uses the point stored at the press, even if the object has moved since.
  if (spent_ == 1) {
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, from_, -1});
    return false;
  }
  if (spent_ >= 2) return true;
  engine::GameObject* touched = nullptr;
  // The failed search has stopped the script, so the step is reported as done.
  if (!FindOnScreen(s, s.value, true, from_, &touched)) return true;
  // Drops references to objects that have since been destroyed, so the list does not grow with
  // dead entries.
  std::erase_if(tapped_, [](const engine::Ref<engine::GameObject>& t) { return !t; });
  tapped_.push_back(engine::Ref<engine::GameObject>(touched));
  engine::Log::Info("script: line " + std::to_string(s.line) + ": " + TouchName(s.kind) + " " +
                    s.value + " at (" + Number(from_.x) + ", " + Number(from_.y) + ")");
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, from_, -1});
  return false;
}

// Presses at `spent_` 0, sends nothing until 45 and releases there, which is 0.75 s at 60 frames a
// second. One more frame passes before the step is done.
bool ProgramScript::LongPressObject(Step& s) {
  // Held past InputSystem::kLongPressSeconds at the program's 60 frames a second.
  constexpr int kHeldFrames = 45;
  if (spent_ == kHeldFrames) {
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, from_, -1});
    return false;
  }
  if (spent_ > kHeldFrames) return true;
  if (spent_ > 0) return false;
  engine::GameObject* touched = nullptr;
  if (!FindOnScreen(s, s.value, true, from_, &touched)) return true;
  engine::Log::Info("script: line " + std::to_string(s.line) + ": long-press-object " + s.value +
                    " at (" + Number(from_.x) + ", " + Number(from_.y) + ")");
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, from_, -1});
  return false;
}

bool ProgramScript::DragObject(Step& s) {
  // As the engine's drag: press, a move in each of `frames` frames; then, while the object that
  // follows the finger does not yet lie on the target, a move by what is left, as a player's eye
  // guides the finger; and the release a frame later.
  constexpr int kMostSettlingMoves = 6;
  if (spent_ == 0) {
    engine::GameObject* dragged = nullptr;
    // Both points are fixed here; if the target moves during the drag, `to_` does not follow it.
    if (!FindOnScreen(s, s.value, true, from_, &dragged) ||
        !FindOnScreen(s, s.target, false, to_, nullptr))
      return true;
    // Held as a reference because the object may be destroyed while it is being dragged; Get then
    // gives null and the finger is released without settling.
    dragged_ = dragged;
    dragStart_ = Centre(dragged);
    pointer_ = from_;
    released_ = false;
    engine::Log::Info("script: line " + std::to_string(s.line) + ": drag-object " + s.value +
                      " at (" + Number(from_.x) + ", " + Number(from_.y) + ") to " + s.target +
                      " at (" + Number(to_.x) + ", " + Number(to_.y) + ")");
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, from_, -1});
    return false;
  }
  if (spent_ <= s.frames) {
    // `spent_` runs from 1 to `frames`, so with 10 frames the finger goes a tenth of the way at a
    // time and arrives exactly on the target at t = 1.
    const float t = static_cast<float>(spent_) / static_cast<float>(s.frames);
    pointer_ = from_ + (to_ - from_) * t;
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Move, pointer_, -1});
    return false;
  }
  // The release has had its frame, so the next step may begin. The flag belongs to the script, not
  // the step, which is why each drag clears it at its start.
  if (released_) return true;
  engine::GameObject* dragged = dragged_.Get();
  if (dragged && spent_ <= s.frames + kMostSettlingMoves) {
    const engine::Vec2 now = Centre(dragged);
    // Measured from the object's centre, not from the finger. An item gripped 30 to the right of
    // its centre still lies 30 short when the finger arrives, so the finger goes 30 past the
    // target.
    const engine::Vec2 left = to_ - now;
    // An object that has moved by no more than one pixel in all is not following the finger, and
    // chasing it would only carry the finger away from the target.
    const bool follows = std::abs(now.x - dragStart_.x) + std::abs(now.y - dragStart_.y) > 1;
    if (follows && std::abs(left.x) + std::abs(left.y) > 1) {
      // An item snaps to its own grid of places: after the first move the finger goes half the
      // way, so it settles instead of jumping to and fro past the target.
      pointer_ = pointer_ + left * (spent_ == s.frames + 1 ? 1.0f : 0.5f);
      engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Move, pointer_, -1});
      return false;
    }
  }
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, pointer_, -1});
  released_ = true;
  return false;
}

// One label at or below the object with exactly the expected text is enough. The failure message
// quotes only the first label, and the script plays on.
void ProgramScript::ExpectText(Step& s) {
  engine::GameObject* g = engine::World::Find(s.value);
  if (!g) {
    Fail(s, "expect-text: no active object '" + s.value + "'", false);
    return;
  }
  std::vector<engine::TextBlock*> labels = g->GetComponentsInChildren<engine::TextBlock>();
  for (const engine::TextBlock* label : labels)
    if (label->text == s.target) return;
  Fail(s,
       "expected '" + s.value + "' to show '" + s.target + "'; it shows " +
           (labels.empty() ? std::string("no text") : "'" + labels.front()->text + "'"),
       false);
}

void ProgramScript::ExpectValue(Step& s) {
  engine::GameObject* g = engine::World::Find(s.value);
  if (!g) {
    Fail(s, "expect-value: no active object '" + s.value + "'", false);
    return;
  }
  float shown = 0;
  // A slider anywhere below the object comes first; a sound source counts only on the object
  // itself.
  if (const auto* slider = g->GetComponentInChildren<engine::Slider>())
    shown = slider->value();
  else if (const auto* source = g->GetComponent<engine::AudioSource>())
    shown = source->volume();
  else
    return Fail(s, "expect-value: '" + s.value + "' has no slider and no sound source", false);
  // A slider set by a tap lands between two-decimal steps; 0.005 takes the nearer one.
  if (std::fabs(shown - s.number) > 0.005f)
    Fail(s,
         "expected '" + s.value + "' to hold " + s.target + "; it holds " +
             engine::FloatToText(shown),
         false);
}

// Takes two frames: the first asks for the capture, the next looks for the file. A missing picture
// is recorded as a failure but does not stop the script.
bool ProgramScript::Screenshot(Step& s) {
  const fs::path file = fs::path(shotsFolder_) / (s.value + ".png");
  if (spent_ == 0) {
    engine::RenderSystem* render = engine::RenderSystem::Get();
    if (!render) {
      Fail(s, "screenshot: nothing draws (no render system)", false);
      return true;
    }
    // An older picture of the same name must not pass for this one.
    std::error_code ec;
    fs::remove(file, ec);
    render->RequestCapture(file.string());
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    Fail(s, "screenshot: no picture was saved at " + file.string() + " (see game.log)", false);
  else
    std::printf("line %d: screenshot %s\n", s.line, file.c_str());
  // Flushed so that the line is out at once, even when the output goes to a pipe or file.
  std::fflush(stdout);
  return true;
}

// Settings are found or created and filled in before the procedure changes. Without a character in
// the script the settings keep the one they have. The step ends as soon as it has asked for the
// change and does not check that the game scene has come up.
void ProgramScript::StartRun(Step& c) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IApp* app = core ? core->Get<IApp>() : nullptr;
  if (!app) {
    Fail(c, "start-run: the game has not booted (no app service)", false);
    return;
  }
  // The run settings survive into the game scene; a second copy would destroy itself.
  Singleton* settings = engine::World::FindObjectOfType<Singleton>();
  if (!settings) settings = engine::GameObject::Create("Singleton")->AddComponent<Singleton>();
  settings->completedTutorial = true;
  int character = 0;
  if (!c.value.empty() &&
      EnumInfoOf(static_cast<CharacterName*>(nullptr)).ValueOf(c.value, character)) {
    settings->character = static_cast<CharacterName>(character);
    // The run's record keeps the menu's number, as a run begun from the menu's selector does.
    settings->characterNumber = Singleton::NumberOf(settings->character);
  }
  // On a first launch the introduction window covers the screen; this start stands in for it.
  if (IUI* ui = core->Get<IUI>()) ui->CloseUI("UICharacterOpenAnim");
  engine::Log::Info("script: line " + std::to_string(c.line) + ": start-run");
  app->ChangeProcedure("Game");
}

// Without an expected value the digest is printed, ready to be copied into a script; with one, the
// two must be equal as text. The full description goes to the log either way, so that two runs
// with different digests can be compared.
void ProgramScript::Digest(Step& c) {
  const std::string description = RunDigest::Describe();
  const std::string hash = RunDigest::Hash(description);
  const std::string where = "line " + std::to_string(c.line) + ": ";
  engine::Log::Info("script: " + where + "digest " + hash + " of\n" + description);
  if (c.value.empty()) {
    std::printf("%sdigest %s\n", where.c_str(), hash.c_str());
    std::fflush(stdout);
  } else if (c.value != hash) {
    Fail(c, "the digest is " + hash + ", the script expects " + c.value, false);
  }
}

}  // namespace game
