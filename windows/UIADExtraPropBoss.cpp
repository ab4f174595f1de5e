/*
 * Adds a diamond payment as a second way to the base window's reward. The base start runs first
 * and sets up blocking and the ad; the payment then calls the same OnAdSuccess, so one flag covers
 * both ways.
 */
#include "windows/UIADExtraPropBoss.h"

#include "app/GameConst.h"
#include "app/UseDiamondButton.h"
#include "engine/data/ContentName.h"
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

void UIADExtraPropBoss::DoStart() {
  UIADExtraProp::DoStart();
  if (UseDiamondButton* pay = m_BtnDA.Get())
    pay->InitInfo(GameConst::DA_COST_EXTRA_PROP_BOSS, [this] {
      OnAdSuccess();
      Close();
    });
}

}  // namespace game
