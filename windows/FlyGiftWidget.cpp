#include "windows/FlyGiftWidget.h"

#include <cmath>
#include <string>

#include "app/IAD.h"
#include "app/IApp.h"
#include "app/NotAvailable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(FlyGiftWidget) {}

namespace {
constexpr const char* kRewardWindow = "Prefabs/UI/UIADFlyGift.prefab";

bool BackpackInView() {
  const GameManager* gm = GameManager::Instance.Get();
  return gm && gm->viewingTop == GameManager::ViewingTop::inventory;
}
}  // namespace

void FlyGiftWidget::OnCreate() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _ad = core ? core->Get<IAD>() : nullptr;
  _app = core ? core->Get<IApp>() : nullptr;
  _ui = core ? core->Get<IUI>() : nullptr;
  _button = gameObject()->GetComponentInChildren<engine::Button>();
  if (engine::Button* button = _button.Get())
    button->onClick.AddListener([this] { OnClick().Forget(); });
  else
    engine::Log::Warn("FlyGiftWidget: " + gameObject()->name() + " has no button to tap");
}

void FlyGiftWidget::OnFirstFrame() {
  _originPos = transform()->localPosition();
  _originPosY = _originPos.y;
  Play().Forget();
}

void FlyGiftWidget::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAllListeners();
  _tween.Kill();
}

void FlyGiftWidget::OnFrame() {
  // The map view (or the run director's end) cuts a wait or a crossing short.
  if (_tween.IsActive() && !BackpackInView()) _tween.Complete();
}

engine::Task<void> FlyGiftWidget::Play() {
  engine::Ref<FlyGiftWidget> self(this);
  // Checked from the next frame on, so a crossing that just ended has let go of its tween.
  co_await engine::NextFrameAsync();
  co_await engine::WaitUntilAsync([self] { return !self || BackpackInView(); });
  // A second Play (the reward window's, say) finds the flight going and leaves it.
  if (!self || _tween.IsActive()) co_return;
  _timer = 0;
  engine::Transform* t = transform();
  _tween = engine::TweenTo([t] { return t->localPosition().x; },
                           [t](float x) {
                             engine::Vec3 p = t->localPosition();
                             p.x = x;
                             t->SetLocalPosition(p);
                           },
                           -_originPos.x, kCrossSeconds)
               .SetDelay(kDelaySeconds)
               .SetTarget(t)
               .OnUpdate([this, t] {
                 _timer += engine::Time::deltaTime();
                 engine::Vec3 p = t->localPosition();
                 p.y = _originPosY + kBob * std::sin(_timer);
                 t->SetLocalPosition(p);
               })
               .OnComplete([this] {
                 Rest();
                 Play().Forget();
               });
}

void FlyGiftWidget::Rest() { transform()->SetLocalPosition(_originPos); }

engine::Task<void> FlyGiftWidget::OnClick() {
  _tween.Kill();
  Rest();
  if (!_ui || !WindowClassRegistry::Create(kRewardWindow)) {
    LogNotAvailable("the flying gift's reward window");
    // Nothing will call Play when no window closes: the gift waits for its next crossing.
    Play().Forget();
    co_return;
  }
  engine::UIOpenParams params;
  params.name = kRewardWindow;
  co_await _ui->OpenWindowAsync(std::move(params), {});
}

}  // namespace game
