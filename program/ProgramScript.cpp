#include "program/ProgramScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/IApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "program/RunDigest.h"
#include "run/Singleton.h"

namespace fs = std::filesystem;

namespace game {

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

bool IsProgramCommand(const std::string& cmd) {
  return cmd == "start-run" || cmd == "digest" || cmd == "tap-object" || cmd == "drag-object" ||
         cmd == "wait-until" || cmd == "screenshot";
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The screen point (reference pixels) of the centre of `g`: a UI object's rect through its
// canvas's camera, else its box collider's, else its position, through the main camera. False
// with `why` when there is no camera to see a world object.
bool ScreenCentre(engine::GameObject* g, engine::Vec2& out, std::string& why) {
  if (auto* rect = g->GetComponent<engine::RectTransform>()) {
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Canvas* canvas = g->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    out = engine::RectTransform::WorldToScreenPoint(camera, centre);
    return true;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    why = "no camera shows it";
    return false;
  }
  engine::Vec3 centre = g->transform()->position();
  if (auto* box = g->GetComponent<engine::BoxCollider2D>()) {
    const engine::Rect r = box->WorldBounds();
    centre = {r.x + r.width / 2, r.y + r.height / 2, centre.z};
  }
  out = camera->WorldToScreenPoint(centre);
  return true;
}

// A script's count of frames, a whole number from `least` to the engine's most.
bool FrameCount(const std::string& text, int least, int& frames) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
  return ec == std::errc() && end == text.data() + text.size() && frames >= least &&
         frames <= engine::ScriptedInput::kMaxFrames;
}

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
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream wordStream(line);
    std::vector<std::string> words;
    for (std::string w; wordStream >> w;) words.push_back(w);
    if (words.empty() || !IsProgramCommand(words[0])) {
      inputText += raw + "\n";
      continue;
    }
    if (!flushInput(lineNo + 1)) return nullptr;
    const std::string& cmd = words[0];
    const std::string rest = Trim(line.substr(line.find(cmd) + cmd.size()));
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return nullptr;
    };
    Step step;
    step.line = lineNo;
    if (cmd == "start-run") {
      if (words.size() > 1) return fail("start-run takes no arguments");
      step.kind = Step::Kind::StartRun;
    } else if (cmd == "digest") {
      if (words.size() > 2) return fail("digest takes at most one argument (the expected digest)");
      step.kind = Step::Kind::Digest;
      step.value = words.size() > 1 ? words[1] : "";
    } else if (cmd == "tap-object") {
      if (rest.empty()) return fail("tap-object needs an object name or path");
      step.kind = Step::Kind::TapObject;
      step.value = rest;
    } else if (cmd == "drag-object") {
      const size_t arrow = rest.find(" -> ");
      int frames = 0;
      if (arrow == std::string::npos || words.size() < 5 || !FrameCount(words.back(), 1, frames))
        return fail("drag-object expects FROM -> TO FRAMES (FRAMES from 1 to " +
                    std::to_string(engine::ScriptedInput::kMaxFrames) + ")");
      step.kind = Step::Kind::DragObject;
      step.value = Trim(rest.substr(0, arrow));
      step.target = Trim(rest.substr(arrow + 4, rest.size() - arrow - 4 - words.back().size()));
      step.frames = frames;
      if (step.value.empty() || step.target.empty())
        return fail("drag-object expects FROM -> TO FRAMES (FRAMES from 1 to " +
                    std::to_string(engine::ScriptedInput::kMaxFrames) + ")");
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
      step.value = Trim(rest.substr(0, rest.size() - count.size()));
      step.frames = frames;
    } else {
      if (words.size() != 2) return fail("screenshot expects 1 argument (NAME)");
      const std::string& name = words[1];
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
  if (!flushInput(lineNo + 1)) return nullptr;
  return script;
}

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

std::vector<std::string> ProgramScript::failures() const {
  std::vector<std::string> all;
  for (const Step& s : steps_) {
    const auto& these = s.input ? s.input->failures() : s.failures;
    all.insert(all.end(), these.begin(), these.end());
  }
  return all;
}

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
      s.input->Feed();
      return false;
    case Step::Kind::StartRun:
      StartRun(s);
      return true;
    case Step::Kind::Digest:
      Digest(s);
      return true;
    case Step::Kind::TapObject:
      return TapObject(s);
    case Step::Kind::DragObject:
      return DragObject(s);
    case Step::Kind::WaitUntil:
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

bool ProgramScript::FindOnScreen(Step& s, const std::string& path, engine::Vec2& at) {
  // Of several objects of one name the first on the screen is the one a player would touch.
  std::vector<engine::GameObject*> found;
  if (path.find('/') != std::string::npos) {
    if (engine::GameObject* g = engine::World::Find(path)) found.push_back(g);
  } else {
    for (engine::Transform* t : engine::World::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name() == path) found.push_back(t->gameObject());
  }
  const std::string cmd = s.kind == Step::Kind::TapObject ? "tap-object: " : "drag-object: ";
  if (found.empty()) {
    Fail(s, cmd + "no active object '" + path + "'", true);
    return false;
  }
  std::string why;
  std::optional<engine::Vec2> offScreen;
  for (engine::GameObject* g : found) {
    if (!ScreenCentre(g, at, why)) break;
    if (at.x >= 0 && at.y >= 0 && at.x <= float(engine::Screen::width()) &&
        at.y <= float(engine::Screen::height()))
      return true;
    if (!offScreen) offScreen = at;
  }
  Fail(s,
       offScreen ? cmd + "the centre of '" + path + "' is off the screen, at (" +
                       Number(offScreen->x) + ", " + Number(offScreen->y) + ")"
                 : cmd + "can't tell where '" + path + "' is on the screen: " + why,
       true);
  return false;
}

bool ProgramScript::TapObject(Step& s) {
  if (spent_ == 1) {
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, from_, -1});
    return false;
  }
  if (spent_ >= 2) return true;
  if (!FindOnScreen(s, s.value, from_)) return true;
  engine::Log::Info("script: line " + std::to_string(s.line) + ": tap-object " + s.value + " at (" +
                    Number(from_.x) + ", " + Number(from_.y) + ")");
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, from_, -1});
  return false;
}

bool ProgramScript::DragObject(Step& s) {
  // As the engine's drag: press, a move in each of `frames` frames, release a frame later.
  if (spent_ == 0) {
    if (!FindOnScreen(s, s.value, from_) || !FindOnScreen(s, s.target, to_)) return true;
    engine::Log::Info("script: line " + std::to_string(s.line) + ": drag-object " + s.value +
                      " at (" + Number(from_.x) + ", " + Number(from_.y) + ") to " + s.target +
                      " at (" + Number(to_.x) + ", " + Number(to_.y) + ")");
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, from_, -1});
  } else if (spent_ <= s.frames) {
    const float t = static_cast<float>(spent_) / static_cast<float>(s.frames);
    engine::PlatformEvents::PushPointer(
        {engine::PointerEvent::Type::Move, from_ + (to_ - from_) * t, -1});
  } else if (spent_ == s.frames + 1) {
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, to_, -1});
  } else {
    return true;
  }
  return false;
}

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
  std::fflush(stdout);
  return true;
}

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
  // On a first launch the introduction window covers the screen; this start stands in for it.
  if (IUI* ui = core->Get<IUI>()) ui->CloseUI("UICharacterOpenAnim");
  engine::Log::Info("script: line " + std::to_string(c.line) + ": start-run");
  app->ChangeProcedure("Game");
}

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
