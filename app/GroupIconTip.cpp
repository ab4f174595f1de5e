/*
 * Plays a toast label by fading one CanvasGroup over the whole object. SetData fills the icon and
 * text and may be called before or after ShowAnim, which only touches the background's scale and
 * the group's alpha. The label is hidden by alpha alone; its object stays active throughout.
 */
#include "app/GroupIconTip.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(GroupIconTip) {}

void GroupIconTip::OnCreate() {
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  // Templates may omit the group; ShowAnim does nothing without one, so it is added here.
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

void GroupIconTip::SetData(std::shared_ptr<engine::Sprite> spr, const std::string& txtInfo) {
  if (engine::Image* icon = _icon.Get()) {
    icon->gameObject()->SetActive(true);
    icon->sprite = std::move(spr);
    icon->preserveAspect = true;
  }
  if (engine::Label* text = _txtTip.Get()) text->text = txtInfo;
}

void GroupIconTip::SetData(const std::string& txtInfo, bool showIcon) {
  if (engine::Image* icon = _icon.Get()) icon->gameObject()->SetActive(showIcon);
  if (engine::Label* text = _txtTip.Get()) text->text = txtInfo;
}

engine::Vec3 GroupIconTip::GetIconPosition() const {
  if (const engine::Image* icon = _icon.Get()) return icon->transform()->position();
  return transform()->position();
}

void GroupIconTip::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void GroupIconTip::ShowAnim() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  engine::Image* bg = Bg.Get();
  // Scale and alpha are reset first, so a replay starts hidden instead of from where the last one
  // stopped.
  if (bg) bg->transform()->SetLocalScale({0, 0, 1});
  group->alpha = 0;
  const engine::Ref<GroupIconTip> self(this);
  auto fade = [group](float to, float seconds) {
    return engine::TweenAlpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
        seconds);
  };
  _sequence = engine::Sequence::Create();
  if (bg)
    _sequence.Append(
        engine::TweenScale(bg->transform(), 1, kPopSeconds).SetEase(engine::Ease::OutBack));
  // The steps run one after another: 0.15 pop, 0.15 fade in, 1.88 hold and 0.15 fade out make 2.33
  // seconds, or 2.18 without a background.
  _sequence.Append(fade(1, kFadeSeconds));
  _sequence.AppendInterval(kHoldSeconds);
  _sequence.Append(fade(0, kFadeSeconds));
  _sequence.SetTarget(this);
  // The callback goes through a Ref, since the component may be gone by the time the sequence is
  // killed.
  _sequence.OnKill([self] {
    if (GroupIconTip* tip = self.Get()) tip->SetAlpha(0);
  });
}

void GroupIconTip::StopAnim() {
  _sequence.Kill(false);
  // Set directly as well, so the label is hidden even when no sequence was running.
  SetAlpha(0);
}

void GroupIconTip::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Bg", Bg);
  engine::Field(v, "_icon", _icon);
  engine::Field(v, "_txtTip", _txtTip);
}

}  // namespace game
