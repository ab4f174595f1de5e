#include "program/ProgramScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/IApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/service/ServiceCore.h"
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

std::unique_ptr<ProgramScript> ProgramScript::Parse(const std::string& text, std::string& error) {
  auto script = std::unique_ptr<ProgramScript>(new ProgramScript());
  // The engine's part, with the program's lines left blank; a command's frame is the length of
  // the engine's part before it.
  std::string inputText;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::istringstream words(raw.substr(0, raw.find('#')));
    std::string cmd, value, extra;
    words >> cmd >> value >> extra;
    if (cmd != "start-run" && cmd != "digest") {
      inputText += raw + "\n";
      continue;
    }
    inputText += "\n";
    const std::string here = "line " + std::to_string(lineNo) + ": ";
    if (cmd == "start-run" && !value.empty()) {
      error = here + "start-run takes no arguments";
      return nullptr;
    }
    if (cmd == "digest" && !extra.empty()) {
      error = here + "digest takes at most one argument (the expected digest)";
      return nullptr;
    }
    std::string prefixError;
    auto prefix = engine::ScriptedInput::Parse(inputText, prefixError);
    if (!prefix) {
      error = prefixError;
      return nullptr;
    }
    script->commands_.push_back({cmd == "digest" ? Command::Kind::Digest : Command::Kind::StartRun,
                                 value, lineNo, prefix->frameCount()});
  }
  script->input_ = engine::ScriptedInput::Parse(inputText, error);
  if (!script->input_) return nullptr;
  return script;
}

void ProgramScript::RunFrame(size_t frame) {
  for (; next_ < commands_.size() && commands_[next_].frame <= frame; ++next_) {
    const Command& c = commands_[next_];
    if (c.kind == Command::Kind::StartRun)
      StartRun(c);
    else
      Digest(c);
  }
}

void ProgramScript::StartRun(const Command& c) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IApp* app = core ? core->Get<IApp>() : nullptr;
  if (!app) {
    failures_.push_back("line " + std::to_string(c.line) +
                        ": start-run: the game has not booted (no app service)");
    return;
  }
  // The run settings survive into the game scene; a second copy would destroy itself.
  Singleton* settings = engine::World::FindObjectOfType<Singleton>();
  if (!settings) settings = engine::GameObject::Create("Singleton")->AddComponent<Singleton>();
  settings->completedTutorial = true;
  engine::Log::Info("script: line " + std::to_string(c.line) + ": start-run");
  app->ChangeProcedure("Game");
}

void ProgramScript::Digest(const Command& c) {
  const std::string description = RunDigest::Describe();
  const std::string hash = RunDigest::Hash(description);
  const std::string where = "line " + std::to_string(c.line) + ": ";
  engine::Log::Info("script: " + where + "digest " + hash + " of\n" + description);
  if (c.value.empty()) {
    std::printf("%sdigest %s\n", where.c_str(), hash.c_str());
    std::fflush(stdout);
  } else if (c.value != hash) {
    failures_.push_back(where + "the digest is " + hash + ", the script expects " + c.value);
  }
}

}  // namespace game
