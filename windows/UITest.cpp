#include "windows/UITest.h"

#include "app/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UITest);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UITest::PrefabPath};
}  // namespace

void UITest::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Mask", m_Mask);
  b("m_Button", m_Button);
  b("m_Close", m_Close);
}

std::string UITest::SwitchLabel(bool on) {
  return std::string("金手指（") + (on ? "开" : "关") + "）";
}

void UITest::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* b = m_Button.Get()) b->onClick.AddListener([this] { FlipTestMode(); });
  if (engine::Button* b = m_Close.Get()) b->onClick.AddListener([this] { Close(); });
}

void UITest::DoStart() {
  CUIBehaviour::DoStart();
  Relabel();
}

void UITest::FlipTestMode() {
  GameConst::TestMode = !GameConst::TestMode;
  Relabel();
}

void UITest::Relabel() {
  engine::Button* b = m_Button.Get();
  engine::Label* label = b ? b->gameObject()->GetComponentInChildren<engine::Label>(true) : nullptr;
  if (label) label->text = SwitchLabel(GameConst::TestMode);
}

}  // namespace game
