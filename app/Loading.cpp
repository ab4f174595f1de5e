#include "app/Loading.h"

#include <utility>

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ITextDisplay.h"

namespace game {

namespace {
engine::Ref<Loading> s_inst;
constexpr const char* kLoadingLine = "Loading...";
}  // namespace

PD_RESET_WITH_ENGINE(Loading) { s_inst.Reset(); }

Loading* Loading::Inst() { return s_inst.Get(); }

void Loading::Show() {
  if (Loading* inst = Inst()) {
    inst->SetLine(kLoadingLine, false);
    inst->gameObject()->SetActive(true);
    engine::Log::Info("Loading screen shown");
  }
}

void Loading::Hide() {
  // The menu and its procedure both hide it when the title comes up; only the first one acts.
  Loading* inst = Inst();
  if (inst && inst->gameObject()->activeSelf()) {
    inst->gameObject()->SetActive(false);
    engine::Log::Info("Loading screen hidden");
  }
}

bool Loading::ShowProblem(const std::string& line, std::function<void()> back) {
  Loading* inst = Inst();
  if (!inst) return false;
  inst->back_ = std::move(back);
  inst->SetLine(line, true);
  inst->gameObject()->SetActive(true);
  engine::Log::Info("Loading screen shows: " + line);
  return true;
}

std::string Loading::ShownLine() {
  Loading* inst = Inst();
  return inst ? inst->line_ : std::string();
}

void Loading::Back() {
  std::function<void()> back = std::move(back_);
  back_ = nullptr;
  SetLine(kLoadingLine, false);
  gameObject()->SetActive(false);
  if (back) back();
}

void Loading::SetLine(const std::string& line, bool withBack) {
  line_ = line;
  // The label is reached through its display interface: the text library is not this one's.
  if (engine::Transform* text = transform()->Find("Text"))
    for (const auto& c : text->gameObject()->RawComponents())
      if (auto* display = dynamic_cast<engine::ITextDisplay*>(c.get()))
        display->SetDisplayedText(line);
  if (engine::Transform* button = transform()->Find("Back"))
    button->gameObject()->SetActive(withBack);
}

void Loading::OnCreate() {
  s_inst = this;
  gameObject()->DontDestroyOnLoad();
}

void Loading::OnFirstFrame() { gameObject()->SetActive(false); }

PD_REGISTER_COMPONENT(Loading) { engine::TypeRegistry::Method<Loading>("Back", &Loading::Back); }

}  // namespace game
