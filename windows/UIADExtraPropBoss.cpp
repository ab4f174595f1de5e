#include "windows/UIADExtraPropBoss.h"

#include "app/NotAvailable.h"
#include "engine/data/ContentName.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UIADExtraPropBoss);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADExtraPropBoss::PrefabPath};
}  // namespace

void UIADExtraPropBoss::Bind(VariableBinder& b) {
  UIADExtraProp::Bind(b);
  b("m_BtnDA", m_BtnDA);
}

void UIADExtraPropBoss::DoAwake() {
  UIADExtraProp::DoAwake();
  // TODO(reward-ad windows): pay 20 diamonds (DA_COST_EXTRA_PROP_BOSS), close and grant.
  if (engine::Button* pay = m_BtnDA.Get())
    pay->onClick.AddListener([] { LogNotAvailable("paying 20 diamonds for one more relic"); });
}

}  // namespace game
