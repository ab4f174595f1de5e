/*
 * Draws one talent node according to the status the talent service gives and answers a number for
 * its row. SetTalentItem stores the talent, callback and icon; RefreshTalentItem later asks for
 * the status again and may start the unlock animation. Both finish with ShowStatus and RowStatus,
 * so the look and the answer come from the same status.
 */
#include "windows/TalentItem.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"

namespace game {

PD_REGISTER_COMPONENT(TalentItem) {}

namespace {
constexpr float kUnlockScale = 1.2f;
constexpr float kUnlockSeconds = 0.15f;

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Greys the image's graphic or draws it as it is.
void SetGrey(engine::Image* image, bool grey) {
  if (!image) return;
  engine::GameObject* object = image->gameObject();
  auto* effect = object->GetComponent<engine::UIEffect>();
  // The effect is added on the first call and found again on later ones, so repeated refreshes do
  // not pile up components.
  if (!effect) effect = object->AddComponent<engine::UIEffect>();
  effect->effectMode = grey ? engine::UIEffectMode::Greyscale : engine::UIEffectMode::None;
}
}  // namespace

void TalentItem::OnCreate() {
  if (engine::Button* button = _talentButton.Get())
    button->onClick.AddListener([this] {
      // The callback is read at the tap, not when the listener is added, so SetTalentItem can
      // replace it without touching the button.
      if (_action) _action(this);
    });
}

ITalent* TalentItem::Talent() {
  // Only a service that was found is kept; after a null the next call looks again.
  if (!_talent)
    if (engine::ServiceCore* core = engine::ServiceCore::Main()) _talent = core->Get<ITalent>();
  return _talent;
}

int TalentItem::RowStatus(TalentStatus status) const {
  if (status != TalentStatus::Collected || !_drTalent) return 0;
  ITalent* talent = const_cast<TalentItem*>(this)->Talent();
  // With MaxNormalTalent at 7, collected talent 7 answers 1 and collected talent 5 answers 2,
  // while a talent not collected has already answered 0 above.
  return talent && _drTalent->Id() == talent->MaxNormalTalent() ? 1 : 2;
}

void TalentItem::ShowStatus(TalentStatus status) {
  const bool collected = status == TalentStatus::Collected;
  if (engine::Image* l = line.Get()) {
    l->sprite = collected ? _lineNormal : _lineGray;
    SetShown(l->gameObject(), LineShown());
  }
  SetGrey(talentImage.Get(), !collected);
  SetGrey(frame.Get(), !collected);
  SetShown(unlockIcon.Get(), status == TalentStatus::Unlocked);
}

int TalentItem::SetTalentItem(int index, const cfg::Game::DRTalent* talent, Action action,
                              std::shared_ptr<engine::Sprite> icon) {
  // Stored before ShowStatus runs, because LineShown reads it: by default row 0 has no line.
  _index = index;
  _drTalent.reset();
  // The row is copied, so the caller's pointer need not outlive this call.
  if (talent) _drTalent = *talent;
  if (!talent) return 0;
  gameObject()->SetActive(true);
  _action = std::move(action);
  if (engine::Image* image = talentImage.Get()) image->sprite = std::move(icon);
  ITalent* service = Talent();
  const TalentStatus status = service ? service->CheckTalent(talent->Id()) : TalentStatus::Locked;
  ShowStatus(status);
  return RowStatus(status);
}

int TalentItem::RefreshTalentItem() {
  if (!_drTalent) return 0;
  ITalent* service = Talent();
  const TalentStatus status =
      service ? service->CheckTalent(_drTalent->Id()) : TalentStatus::Locked;
  engine::GameObject* unlock = unlockIcon.Get();
  // Has to come before ShowStatus, which hides the unlock icon of a collected talent. That icon is
  // the only record of the earlier status, so the next refresh finds it hidden and does not play
  // the animation again.
  if (status == TalentStatus::Collected && unlock && unlock->activeSelf()) PlayUnlock();
  ShowStatus(status);
  return RowStatus(status);
}

void TalentItem::PlayUnlock() {
  engine::Image* body = frame.Get();
  if (!body) return;
  SetShown(_openShiny.Get(), true);
  _unlockPlaying = true;
  engine::Transform* t = body->transform();
  engine::Ref<TalentItem> self(this);
  // The frame grows to 1.2 in 0.15 s, waits 0.15 s and shrinks back in 0.15 s, so the shine and
  // the playing flag last about 0.45 s. Each callback tests `self` first, since the node may be
  // destroyed meanwhile.
  engine::TweenScale(t, kUnlockScale, kUnlockSeconds).OnComplete([self, t] {
    if (!self) return;
    engine::TweenScale(t, 1.0f, kUnlockSeconds).SetDelay(kUnlockSeconds).OnComplete([self] {
      if (!self) return;
      SetShown(self->_openShiny.Get(), false);
      self->_unlockPlaying = false;
    });
  });
}

void TalentItem::HideLine() {
  if (engine::Image* l = line.Get()) SetShown(l->gameObject(), false);
}

void TalentItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "line", line);
  engine::Field(v, "frame", frame);
  engine::Field(v, "talentImage", talentImage);
  engine::Field(v, "_talentButton", _talentButton);
  engine::Field(v, "_lineNormal", _lineNormal);
  engine::Field(v, "_lineGray", _lineGray);
  engine::Field(v, "unlockIcon", unlockIcon);
  engine::Field(v, "_openShiny", _openShiny);
  engine::Field(v, "talentText", talentText);
}

}  // namespace game
