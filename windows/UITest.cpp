/*
 * Wires four buttons to small cheat actions and keeps one label in step with a global flag. Bind
 * fills the button references, DoAwake attaches the listeners to those that are present, and
 * DoStart writes the first label. The flag lives in GameConst, not in the window, so its state
 * does not depend on this window being open.
 */
#include "windows/UITest.h"

#include <cstdint>

#include "app/GameConst.h"
#include "app/IApp.h"
#include "app/IQuest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/ExtraTime.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UITest);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UITest::PrefabPath};

constexpr int32_t kDiamondGift = 100;
}  // namespace

void UITest::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
}

void UITest::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Mask", m_Mask);
  b("m_Button", m_Button);
  b("m_NextDay", m_NextDay);
  b("m_AddDiamond", m_AddDiamond);
  b("m_Close", m_Close);
}

std::string UITest::SwitchLabel(bool on) {
  return std::string("金手指（") + (on ? "开" : "关") + "）";
}

void UITest::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* b = m_Button.Get()) b->onClick.AddListener([this] { FlipTestMode(); });
  if (engine::Button* b = m_NextDay.Get()) b->onClick.AddListener([this] { NextDay(); });
  if (engine::Button* b = m_AddDiamond.Get()) b->onClick.AddListener([this] { AddDiamond(); });
  if (engine::Button* b = m_Close.Get()) b->onClick.AddListener([this] { Close(); });
}

void UITest::DoStart() {
  CUIBehaviour::DoStart();
  Relabel();
}

// The flag changes before Relabel runs, because Relabel reads it: from off, one press sets it to
// true and the label then shows the "on" text.
void UITest::FlipTestMode() {
  GameConst::TestMode = !GameConst::TestMode;
  Relabel();
}

// The clock moves on even when no quest service is found; in that case the quest day stays as it
// is and a warning is logged.
void UITest::NextDay() {
  ExtraTime::NextDay();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IQuest* quest = core ? core->Get<IQuest>() : nullptr)
    quest->NextDay();
  else
    engine::Log::Warn(UIName() + ": no quest service; no new quest day");
}

void UITest::AddDiamond() {
  if (_app)
    _app->AddDiamond(kDiamondGift);
  else
    engine::Log::Error(UIName() + ": no app service; no diamonds given");
}

// A missing button or a button without a label leaves the text alone; the flag still switches.
void UITest::Relabel() {
  engine::Button* b = m_Button.Get();
  engine::Label* label = b ? b->gameObject()->GetComponentInChildren<engine::Label>(true) : nullptr;
  if (label) label->text = SwitchLabel(GameConst::TestMode);
}

}  // namespace game
