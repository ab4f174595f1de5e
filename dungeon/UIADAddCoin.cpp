/*
 * Offers the player gold for a rewarded ad and pays it at most once. Offer passes the event option
 * along in the open message, the handler set in the constructor turns it into the AddCoinHelper,
 * DoStart fills the text and wires the ad content, and OnAdSuccess hands the reward to the helper.
 * The optional `completion` is shared by the ad and No callbacks: whichever answers first settles
 * the window.
 */
#include "dungeon/UIADAddCoin.h"

#include <any>

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "dungeon/EventButton.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/uikit/UIKit.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/AddCoinHelper.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADAddCoin);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADAddCoin::PrefabPath};
// PrefabPath without its extension; the two have to change together.
constexpr const char* kWindowName = "Prefabs/UI/UIADAddCoin";
}  // namespace

UIADAddCoin::UIADAddCoin() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    // The pointer form of any_cast gives null on another type instead of throwing; an option that
    // is itself null is passed on as null.
    EventButton* const* given = args.empty() ? nullptr : std::any_cast<EventButton*>(&args[0]);
    _addCoinHelper = std::make_unique<AddCoinHelper>(given ? *given : nullptr);
  });
}

// Defined here because unique_ptr needs the complete AddCoinHelper, which the header only
// forward-declares.
UIADAddCoin::~UIADAddCoin() = default;

void UIADAddCoin::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_TxtDec", m_TxtDec);
}

bool UIADAddCoin::Offer(EventButton* option) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("UIADAddCoin: no window manager runs; the gold offer is not shown");
    return false;
  }
  if (ui->IsExistUI(kWindowName) || ui->IsExistWaitUI(kWindowName)) return false;
  return ui->OpenUI<UIADAddCoin>({std::any(option)}) != 0;
}

void UIADAddCoin::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  // A window opened without the open message still pays where the gold can go now.
  if (!_addCoinHelper) _addCoinHelper = std::make_unique<AddCoinHelper>(nullptr);
  if (engine::Label* text = m_TxtDec.Get()) {
    format = text->text;
    text->text = _addCoinHelper->ShowNoneRewardGoldTip()
                     ? "Watch ads to get rewarded"
                     : engine::ReplaceAll(format, "{0}", std::to_string(GameConst::GoldFactor));
  }
  if (CommonContentAd* content = m_Content.Get()) {
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
    content->SetOnNo([this] {
      if (!completion) completion = false;
    });
  }
}

void UIADAddCoin::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIADAddCoin::OnAdSuccess() {
  // Tests that an answer exists, not its value: after No it holds false and a late success pays
  // nothing.
  if (completion) return;
  completion = true;
  if (_addCoinHelper) _addCoinHelper->OnAdSuc();
}

}  // namespace game
