/*
 * Shows short toasts and turns currency gains into a coin fly-in. Waking publishes the window as
 * the shared instance, subscribes it to gold events and registers it as the tip shower of
 * PlayerNotices; destroying undoes these links. A reward kind is resolved through one lookup to
 * its label, which supplies the icon sprite and the target position, while the toasts themselves
 * appear in the separate `m_LabOther` label.
 */
#include "windows/UIPopTip.h"

#include <utility>

#include "app/GoldEvent.h"
#include "app/GroupIconTip.h"
#include "app/IRewardAnimUI.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/render/Texture.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Image.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UIPopTip);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIPopTip::PrefabPath};

UIPopTip* s_inst = nullptr;
}  // namespace

UIPopTip* UIPopTip::Inst() { return s_inst; }

void UIPopTip::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_rewardAnimUI, "_rewardAnimUI");
}

void UIPopTip::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_LablDiamond", m_LablDiamond);
  b("m_LabVoucher", m_LabVoucher);
  b("m_LablPrize", m_LablPrize);
  b("m_LabOther", m_LabOther);
}

void UIPopTip::DoAwake() {
  CUIBehaviour::DoAwake();
  s_inst = this;
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _gold = core->Events().Subscribe<GoldEvent>(engine::EventBus::kDefaultChannel,
                                                [this](const GoldEvent& g) { OnGold(g); });
  // The stored callback captures the raw `this`, so it must not outlive the window; DoDestroy
  // takes it out again.
  PlayerNotices::SetTipShower(
      [this](int32_t kind, const std::string& info) { ShowTip(kind, info); });
}

void UIPopTip::DoDestroy() {
  _gold.Unsubscribe();
  // A second window that woke later has already replaced both the instance and the tip shower, so
  // an older one leaves them alone when it goes.
  if (s_inst == this) {
    s_inst = nullptr;
    PlayerNotices::SetTipShower(nullptr);
  }
  CUIBehaviour::DoDestroy();
}

// `m_LabOther` can't be reached by kind. Kinds outside 0 to 2 and unbound labels give null, which
// both icon getters check for.
GroupIconTip* UIPopTip::Label(int32_t kind) const {
  switch (kind) {
    case 0:
      return m_LablDiamond.Get();
    case 1:
      return m_LabVoucher.Get();
    case 2:
      return m_LablPrize.Get();
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Sprite> UIPopTip::GetTypeSprite(int32_t kind) const {
  const GroupIconTip* label = Label(kind);
  const engine::Image* icon = label ? label->GetIcon() : nullptr;
  return icon ? icon->sprite : nullptr;
}

engine::Vec3 UIPopTip::GetTypePosition(int32_t kind) const {
  const GroupIconTip* label = Label(kind);
  return label ? label->GetIconPosition() : engine::Vec3{};
}

void UIPopTip::ShowTip(int32_t kind, const std::string& info) {
  // An unknown kind, such as 7, passes a null sprite on and the toast is still shown.
  ShowTip(GetTypeSprite(kind), info);
}

void UIPopTip::ShowTip(std::shared_ptr<engine::Sprite> sprite, const std::string& info) {
  GroupIconTip* other = m_LabOther.Get();
  if (!other) return;
  other->SetData(std::move(sprite), info);
  other->ShowAnim();
}

void UIPopTip::ShowTip(const std::string& info) {
  GroupIconTip* other = m_LabOther.Get();
  if (!other) return;
  other->SetData(info, false);
  other->ShowAnim();
}

void UIPopTip::OnGold(const GoldEvent& gold) {
  // A zero or negative factor flies nothing, so an event with -100 ends here.
  if (gold.Factor <= 0 || !_rewardAnimUI) return;
  engine::GameObject* root = gameObject();
  if (!root) return;
  // An event with type 1 and factor 5 flies from the root's position to the ticket icon with a
  // count of 5. An unknown type would aim at the zero vector with a null sprite.
  _rewardAnimUI->PlayCircleAnim(root->transform()->position(), GetTypePosition(gold.Type),
                                gold.Factor, GetTypeSprite(gold.Type), nullptr, {});
}

}  // namespace game
