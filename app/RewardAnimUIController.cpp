/*
 * Flies pooled coin images from a start to a target in one of two styles and reports an amount as
 * each coin lands. The coin parent and the template must exist first, normally through Start;
 * until then TakeCoin gives null and an animation ends early. The circle style is a coroutine that
 * spreads the coins and then sends them off one after another, while the arc style builds one
 * tween sequence per coin up front. Both write the per-coin amount to the same members, which the
 * landing callbacks read. Callbacks and resumed coroutines test m_alive before touching the
 * service.
 */
#include "app/RewardAnimUIController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <utility>

#include "app/RewardAnimComp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/service/Injector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/IAssetKit.h"
#include "framework/IUI.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kCoinTemplate{engine::ContentKind::WindowTemplate,
                                        RewardAnimUIController::kPrefabPath};
constexpr const char* kToastWindow = "UIPopTip";

// The circle animation's spread and flight.
constexpr float kCircleRadius = 200;
constexpr float kStartAlpha = 0.5f;
constexpr float kSpreadFade = 0.15f;
constexpr float kSpreadMove = 0.2f;
constexpr float kFlight = 0.5f;
constexpr int kLaunchWaitMs = 50;
constexpr int kLaunchBatch = 4;
// The arc animation's steps.
constexpr float kArcStep = 0.2f;
constexpr float kArcPause = 0.05f;
constexpr int kDropMin = 60;
constexpr int kDropMaxExclusive = 100;

// The fly-in is decoration: it draws from a generator of its own, so the game's shared one (which
// run saves depend on) sees the same sequence whether coins fly or not, and pictures repeat.
std::minstd_rand& Generator() {
  static std::minstd_rand generator(20261231u);
  return generator;
}

float UnitRange() { return std::uniform_real_distribution<float>(-1.f, 1.f)(Generator()); }

engine::Vec2 InsideUnitCircle() {
  for (;;) {
    const engine::Vec2 p{UnitRange(), UnitRange()};
    // Points in the corners of the square are drawn again, about one in five, which keeps the
    // spread even over the disc; pulling them inward would crowd the rim.
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

// The pause between launches; false once `ct` is cancelled.
engine::Task<bool> LaunchWait(engine::CancellationToken ct) {
  // Turns the exception of a cancelled delay into false, so CircleAnim can go on and send off the
  // coins already on the screen.
  try {
    co_await engine::Delay(kLaunchWaitMs, ct);
  } catch (const engine::OperationCanceledException&) {
    co_return false;
  }
  co_return true;
}

void SetAlpha(engine::Image* image, float alpha) {
  if (!image) return;
  engine::Color c = image->color;
  c.a = alpha;
  image->color = c;
}

engine::Tween Fade(engine::Image* image, float to, float duration) {
  return engine::TweenFade(
      image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, to,
      duration);
}
}  // namespace

RewardAnimUIController::RewardAnimUIController() = default;

RewardAnimUIController::~RewardAnimUIController() {
  if (engine::GameObject* parent = _coinParent.Get()) engine::Destroy(parent);
  _listCoins.clear();
}

void RewardAnimUIController::Inject(engine::Injector& in) {
  in(_vfs, "_vfs");
  in(_ui, "_ui");
}

void RewardAnimUIController::Awake() { _listCoins.clear(); }

engine::Task<void> RewardAnimUIController::Start() {
  // A window's id is its root object's instance id.
  engine::GameObject* toast = nullptr;
  // Each id is split into its low and high 32 bits for Resolve, so 0x0000000200000005 passes 5 and
  // 2; the first id that resolves to a GameObject wins.
  if (_ui)
    for (uint64_t id : _ui->FindUI(kToastWindow))
      if (!toast)
        toast = dynamic_cast<engine::GameObject*>(
            engine::Object::Resolve(static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32)));
  if (!toast) {
    engine::Log::Error("RewardAnimUIController: no toast window is open, so no coins will fly");
    co_return;
  }
  MakeCoinParent(toast);
  if (!_vfs) {
    engine::Log::Error("RewardAnimUIController: no asset kit, so no coin template");
    co_return;
  }
  // The load may outlast the service, so the weak pointer and the kit are copied into the
  // coroutine before it suspends; nothing may go through `this` again until `alive` has been
  // tested.
  std::weak_ptr<int> alive = m_alive;
  IAssetKit* kit = _vfs;
  std::shared_ptr<engine::Template> prefab;
  try {
    prefab = co_await kit->LoadAsync<engine::Template>(kCoinTemplate.str() + ".json");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("RewardAnimUIController: the coin template can't be loaded: ") +
                       e.what());
  }
  if (alive.expired()) co_return;
  if (!prefab)
    engine::Log::Error(std::string("RewardAnimUIController: ") + kPrefabPath +
                       " is not a template; no coins will fly");
  _prefab = std::move(prefab);
}

void RewardAnimUIController::MakeCoinParent(engine::GameObject* under) {
  if (!under) return;
  engine::RectTransform* rect = engine::RectTransform::Create(kCoinParentName, under->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->transform()->SetLocalScale({1, 1, 1});
  rect->transform()->SetLocalPosition({0, 0, 0});
  _coinParent = rect->gameObject();
}

engine::RectTransform* RewardAnimUIController::coinParent() const {
  engine::GameObject* parent = _coinParent.Get();
  return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

std::vector<engine::Vec3> RewardAnimUIController::GetRandomPoints(engine::Vec2 startPos,
                                                                  int32_t num, float radius) {
  std::vector<engine::Vec3> points;
  for (int32_t i = 0; i < num;) {
    const engine::Vec2 offset = InsideUnitCircle();
    const engine::Vec3 point{startPos.x + offset.x * radius, startPos.y + offset.y * radius, 0};
    if (std::find(points.begin(), points.end(), point) != points.end()) continue;
    points.push_back(point);
    ++i;
  }
  return points;
}

// Flights are tweens of local positions, so both ends must be in the coin parent's space. Setting
// z to 0 keeps the coins in its plane; without a parent only z changes.
engine::Vec3 RewardAnimUIController::ToParentSpace(engine::Vec3 world) const {
  const engine::GameObject* parent = _coinParent.Get();
  engine::Vec3 local = parent ? parent->transform()->InverseTransformPoint(world) : world;
  local.z = 0;
  return local;
}

engine::GameObject* RewardAnimUIController::TakeCoin() {
  engine::GameObject* parent = _coinParent.Get();
  if (!parent || !_prefab) return nullptr;
  // Coins destroyed from outside (their parent went with its window) are forgotten.
  std::erase_if(_listCoins, [](const engine::Ref<engine::GameObject>& c) { return !c; });
  engine::GameObject* coin = nullptr;
  for (const engine::Ref<engine::GameObject>& c : _listCoins)
    if (!c->activeSelf()) {
      coin = c.Get();
      coin->SetActive(true);
      break;
    }
  if (!coin) {
    coin = engine::Instantiate(*_prefab, std::nullopt, std::nullopt, parent->transform());
    if (!coin) return nullptr;
    _listCoins.emplace_back(coin);
  }
  coin->transform()->SetParent(parent->transform(), false);
  return coin;
}

// Switching a coin off is what frees it: TakeCoin picks the first inactive one in the list. A coin
// that isn't in the list is left alone.
void RewardAnimUIController::ReturnCoin(engine::GameObject* coin) {
  for (const engine::Ref<engine::GameObject>& c : _listCoins)
    if (c.Get() == coin) {
      coin->SetActive(false);
      return;
    }
}

void RewardAnimUIController::PlayCircleAnim(engine::Vec3 startPos, engine::Vec3 targetPos,
                                            int32_t number, std::shared_ptr<engine::Sprite> spr,
                                            StepAction stepAction, engine::CancellationToken ct) {
  // Asks for 20 coins whatever the number is: 100 gives 5 to each coin, and 5 gives 0 by integer
  // division.
  CircleAnim(startPos, targetPos, number, kMaxAnimCount, std::move(spr), std::move(stepAction), ct)
      .Forget();
}

void RewardAnimUIController::PlayCircleAnimByRealNumber(engine::Vec3 startPos,
                                                        engine::Vec3 targetPos, int32_t number,
                                                        std::shared_ptr<engine::Sprite> spr,
                                                        StepAction stepAction,
                                                        engine::CancellationToken ct) {
  // Asks for as many coins as the number, up to 20: 7 gives seven coins worth 1 each, 45 gives
  // twenty worth 2.
  CircleAnim(startPos, targetPos, number, std::min(kMaxAnimCount, number), std::move(spr),
             std::move(stepAction), ct)
      .Forget();
}

// Runs in two loops, first spreading the coins around the start, then sending them to the target.
// Arguments are taken by value because the coroutine can outlive the call that started it.
engine::Task<void> RewardAnimUIController::CircleAnim(engine::Vec3 startPos, engine::Vec3 targetPos,
                                                      int32_t number, int32_t coinCount,
                                                      std::shared_ptr<engine::Sprite> spr,
                                                      StepAction stepAction,
                                                      engine::CancellationToken ct) {
  const engine::Vec3 start = ToParentSpace(startPos);
  const std::vector<engine::Vec3> points =
      GetRandomPoints({start.x, start.y}, std::max(coinCount, 0), kCircleRadius);
  _stepNum = coinCount > 0 ? number / coinCount : 0;
  _stepCoin = _stepNum;
  std::weak_ptr<int> alive = m_alive;
  // Once `ct` is cancelled no further coin is launched, and those already spread fly at once,
  // so none is left standing on the screen.
  bool canceled = false;
  std::vector<engine::Ref<engine::GameObject>> launched;
  for (int32_t i = 0; i < coinCount && !canceled; ++i) {
    engine::GameObject* coin = TakeCoin();
    if (!coin) break;  // no template or no parent: nothing to show
    // Held as a reference, since the coin can be destroyed with its window during the waits below.
    launched.emplace_back(coin);
    auto* comp = coin->GetComponent<RewardAnimComp>();
    if (comp) comp->SetSprite(spr);
    if (auto* rect = coin->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({start.x, start.y});
    engine::Image* image = comp ? comp->image() : coin->GetComponent<engine::Image>();
    SetAlpha(image, kStartAlpha);
    if (image) Fade(image, 1, kSpreadFade);
    engine::TweenLocalMove(coin->transform(), points[static_cast<size_t>(i)], kSpreadMove);
    // Waits after coins 0, 4, 8, 12 and 16, so 20 coins come out in about a quarter of a second.
    if (i % kLaunchBatch == 0) {
      canceled = !co_await LaunchWait(ct);
      if (alive.expired()) co_return;
    }
  }
  const engine::Vec3 target = ToParentSpace(targetPos);
  for (const engine::Ref<engine::GameObject>& ref : launched) {
    engine::GameObject* coin = ref.Get();
    if (!coin) continue;
    // InBack first pulls the coin back a little, then speeds it to the target. The lambda copies
    // what it needs, because the coroutine waits at most 50 ms after the last launch while the
    // flight takes half a second.
    engine::TweenLocalMove(coin->transform(), target, kFlight)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this, alive, ref, stepAction] {
          if (alive.expired()) return;
          if (stepAction) stepAction(_stepCoin);
          if (engine::GameObject* c = ref.Get()) ReturnCoin(c);
        });
    // After a cancel the remaining coins skip the pause and leave together; otherwise each starts
    // about 50 ms after the one before.
    if (canceled) continue;
    canceled = !co_await LaunchWait(ct);
    if (alive.expired()) co_return;
  }
}

void RewardAnimUIController::PlayAnimBySpr(engine::Vec3 startPos, engine::Vec3 targetPos,
                                           int32_t num, std::shared_ptr<engine::Sprite> spr,
                                           float radius, StepAction onStepComplete) {
  _onStepAction = std::move(onStepComplete);
  // Clamped to the range 0 to 20: -3 gives no coins, 7 gives seven with a step of 1, 50 gives
  // twenty with a step of 2.
  const int32_t coinCount = std::max(0, std::min(kMaxAnimCount, num));
  _stepNum = coinCount > 0 ? num / coinCount : 0;
  _stepCoin = _stepNum;
  _remainder = num % kMaxAnimCount;
  _cbCount = 0;
  const engine::Vec3 start = ToParentSpace(startPos);
  const std::vector<engine::Vec3> points = GetRandomPoints({start.x, start.y}, coinCount, radius);
  const engine::Vec3 target = ToParentSpace(targetPos);
  std::weak_ptr<int> alive = m_alive;
  for (int32_t i = 0; i < coinCount; ++i) {
    engine::GameObject* coin = TakeCoin();
    if (!coin) return;
    auto* comp = coin->GetComponent<RewardAnimComp>();
    if (comp) comp->SetSprite(spr);
    auto* rect = coin->GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition({start.x, start.y});
    engine::Image* image = comp ? comp->image() : coin->GetComponent<engine::Image>();
    engine::Transform* t = coin->transform();
    const engine::Vec3 p = points[static_cast<size_t>(i)];
    const engine::Vec3 d = target - p;
    // uniform_int_distribution includes both ends, hence the minus one: drops run from 60 to 99.
    const int drop =
        std::uniform_int_distribution<int>(kDropMin, kDropMaxExclusive - 1)(Generator());
    const engine::Ref<engine::GameObject> ref(coin);

    // Coin i lands 0.6 + 0.05 * i seconds into its sequence: 0.2 to spread, its pause, 0.2 to drop
    // and 0.2 to fly. Coin 0 lands at 0.6 s and coin 19 at 1.55 s.
    engine::Sequence seq = engine::Sequence::Create();
    SetAlpha(image, 0);
    if (image) seq.Append(Fade(image, 1, kArcStep).SetEase(engine::Ease::Linear));
    engine::Tween spread = engine::TweenLocalMove(t, p, kArcStep).SetEase(engine::Ease::Linear);
    // Join runs the spread alongside the fade; without an image there is no fade to join, so the
    // spread becomes the first step.
    if (image)
      seq.Join(spread);
    else
      seq.Append(spread);
    seq.AppendInterval(static_cast<float>(i) * kArcPause);
    seq.Append(engine::TweenLocalMove(t, {p.x, p.y - static_cast<float>(drop), 0}, kArcStep)
                   .SetEase(engine::Ease::Linear));
    // Only x is tweened, at an even speed; y follows from x through InCirc, so the path curves.
    // Halfway across, 1 - sqrt(1 - 0.25) is about 0.13, so y has covered 13% of d.y and makes up
    // the rest near the end.
    seq.Append(engine::TweenTo([t] { return t->localPosition().x; },
                               [t, p, d](float x) {
                                 const engine::Vec3 now = t->localPosition();
                                 const float y =
                                     p.y + d.y * engine::EvaluateEase(engine::Ease::InCirc,
                                                                      (x - p.x) / d.x);
                                 // With the target straight above or below p, d.x is 0 and the
                                 // ratio starts as 0/0, which is NaN; a NaN y keeps the current
                                 // height.
                                 t->SetLocalPosition({x, std::isnan(y) ? now.y : y, now.z});
                               },
                               target.x, kArcStep)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(t)
                   .OnComplete([this, alive] {
                     if (!alive.expired()) OnArcArrival();
                   }));
    if (image) seq.Append(Fade(image, 0, kArcStep));
    // Keeps the faded coin active for the burst's lifetime, since returning it switches the whole
    // object off, effects included.
    seq.AppendInterval(comp ? comp->GetBoomDuration() : 0);
    seq.AppendCallback([this, alive, ref] {
      if (alive.expired()) return;
      if (engine::GameObject* c = ref.Get()) ReturnCoin(c);
    });
    seq.SetTarget(t);
  }
}

// Calls the action stored by the latest PlayAnimBySpr, so a new call also receives the arrivals
// still to come from the one before.
void RewardAnimUIController::OnArcArrival() {
  if (_cbCount < _remainder) ++_cbCount;
  if (_onStepAction) _onStepAction(_stepCoin);
}

std::optional<std::string> RewardAnimUIController::GetTopUI() {
  if (uiStack.empty()) return std::nullopt;
  return uiStack.back();
}

void RewardAnimUIController::SetTopUI(const std::string& uiName) { uiStack.push_back(uiName); }

void RewardAnimUIController::RemoveTopUI(const std::string& uiName) {
  // Only the top entry can go: with A then B pushed, removing A changes nothing, and a name pushed
  // twice has to be removed twice.
  if (!uiStack.empty() && uiStack.back() == uiName) uiStack.pop_back();
}

}  // namespace game
