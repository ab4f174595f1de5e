/*
 * Runs a prize wheel: lays six items on its slices, turns the wheel for a price, and parks what is
 * left when the player ends the event. SetUp fills the slices a little after OnFirstFrame; Spin
 * charges the price and sets `power`; OnFrame then slows the wheel through Turn until it rests
 * near a slice, raises the price and flashes that slice. `spinning` joins these steps, blocking
 * both a second Spin and EndEvent until the wheel stops. The price lives in the room's event when
 * there is one, otherwise in `ownCost_`.
 */
#include "dungeon/WheelMaster.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/IAnalysis.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventNPC.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/RandomEventMaster.h"
#include "dungeon/UIADAddCoin.h"
#include "dungeon/WheelSlice.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(WheelMaster) {
  engine::TypeRegistry::Method<WheelMaster>("Spin", &WheelMaster::Spin);
  engine::TypeRegistry::Method<WheelMaster>("EndEvent", &WheelMaster::EndEvent);
}

namespace {

using Property = DungeonEvent::EventProperty::Type;

const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTickSound{engine::ContentKind::Sound, "wheelSFX"};
const engine::ContentName kTextMini1{engine::ContentKind::TextKey, "mini1"};
const engine::ContentName kTextMini2{engine::ContentKind::TextKey, "mini2"};
const engine::ContentName kTextGm27{engine::ContentKind::TextKey, "gm27"};
const engine::ContentName kDescriptionLayer{engine::ContentKind::WindowTemplate,
                                            "Prefabs/UI/UIStoreDescriptionLayer.prefab"};
// SetUp fills kPrizes slices with prizes and gives the one left over to the curse, so kSlices has
// to stay kPrizes + 1 and match the slot list there.
constexpr int kSlices = 6;
constexpr int kPrizes = 5;
constexpr int kItemOrder = 14;
constexpr int kCurseOrder = 15;
constexpr engine::Vec3 kItemOnSlice{0, 220, 0};
constexpr float kTickGap = 0.12f;
// Degrees per second at the start, since Turn rotates by power x dt.
constexpr float kMinPower = 1000, kMaxPower = 2000;
// Gold below which a missing price offers the add-coin window rather than a refusal.
constexpr int kAddCoinLimit = 20;
const std::vector<Item2::Rarity> kPrizeRarities{Item2::Rarity::Uncommon, Item2::Rarity::Rare,
                                                Item2::Rarity::Legendary};

void PlaySound(const engine::ContentName& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

template <class T>
T* Service() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<T>() : nullptr;
}

// How far a turn of z degrees stands from the pointer at 0: 0 to 180.
float OffPointer(float z) {
  // A turn of 350 gives min(350, 10) = 10, and -190 gives min(190, 170) = 170.
  z = std::fmod(std::abs(z), 360.0f);
  return std::min(std::abs(z), std::abs(360 - z));
}

}  // namespace

void WheelMaster::OnFirstFrame() {
  randomEventMaster = gameObject()->GetComponent<RandomEventMaster>();
  gameManager = GameManager::Instance.Get();
  gameflowManger = engine::World::FindObjectOfType<GameFlowManager>();
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  if (spinButtonText) spinButtonText->text = "Spin - free";
  StartRoutine(SetUp());
}

engine::Routine WheelMaster::SetUp() {
  // The component can be destroyed during a wait, so `self` is tested after the waits before any
  // member is touched.
  engine::Ref<WheelMaster> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self || !wheelSliceParent) co_return;
  std::vector<WheelSlice*> slices;
  for (engine::Transform* t : wheelSliceParent->children())
    if (auto* slice = t->gameObject()->GetComponent<WheelSlice>()) slices.push_back(slice);
  if (slices.size() != kSlices) {
    engine::Log::Warn("WheelMaster: the wheel has " + std::to_string(slices.size()) +
                      " slices, not " + std::to_string(kSlices) + "; nothing is laid on it");
    co_return;
  }
  std::vector<engine::GameObject*> parked;
  DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get());
  const bool reuse = ev && ev->GetItems(parked);
  GameManager* gm = gameManager.Get();
  auto lay = [&](engine::GameObject* item, WheelSlice* slice, int order) {
    if (!item) return;
    MiniGamePrize::Lay(item, slice->transform(), kItemOnSlice, 0, order);
    if (auto* i = item->GetComponent<Item2>(); i && i->spriteRenderer)
      i->spriteRenderer->color = engine::Color::White();
    if (auto* movement = item->GetComponent<ItemMovement>()) movement->SetupPositionAndParent();
    slice->item = item;
  };
  auto itemAt = [&](size_t i) -> engine::GameObject* {
    // A parked list that is too short leaves slices empty: nothing new is rolled to fill them, so
    // prizes taken earlier stay gone.
    return reuse && i < parked.size() ? parked[i] : nullptr;
  };
  std::vector<int> free{0, 1, 2, 3, 4, 5};
  for (int i = 0; i < kPrizes; ++i) {
    // Draws slots without repeats: from {0,1,2,3,4,5} a pick of 2 takes slot 2 and leaves
    // {0,1,3,4,5}, where another pick of 2 takes slot 3. After five draws one slot remains for
    // `last`.
    const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
    const int slot = free[static_cast<size_t>(pick)];
    free.erase(free.begin() + pick);
    engine::GameObject* item = itemAt(static_cast<size_t>(i));
    if (!item && !reuse && gm) item = gm->SpawnItemNoStacks({}, kPrizeRarities);
    lay(item, slices[static_cast<size_t>(slot)], kItemOrder);
  }
  engine::GameObject* last = itemAt(kPrizes);
  if (!last && !reuse && gm) last = gm->SpawnCurse();
  WheelSlice* lastSlice = slices[static_cast<size_t>(free.front())];
  lay(last, lastSlice, kCurseOrder);
  UpdateText();
  co_await engine::NextFrame{};
  if (!self) co_return;
  for (WheelSlice* slice : slices) {
    engine::Transform* t = slice->transform();
    if (t->childCount() == 0) continue;
    engine::Vec3 p = t->GetChild(0)->localPosition();
    t->GetChild(0)->SetLocalPosition({p.x, p.y, 0});
    // A new item's first frame has put its sprite back to its own order.
    if (slice->item)
      if (auto* i = slice->item->GetComponent<Item2>(); i && i->spriteRenderer)
        i->spriteRenderer->sortingOrder = slice == lastSlice ? kCurseOrder : kItemOrder;
  }
}

// Asks whether a price exists, not whether it is above zero: a `cost` of 0 still counts. -1 marks
// `ownCost_` as not yet set.
bool WheelMaster::HasPrice() const {
  if (const DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get()))
    return std::any_of(
        ev->eventProperties.begin(), ev->eventProperties.end(),
        [](const DungeonEvent::EventProperty& p) { return p.type == Property::cost; });
  return ownCost_ != -1;
}

int WheelMaster::Price() const {
  if (!HasPrice()) return 0;
  if (const DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get()))
    return ev->GetEventPropertyValue(Property::cost);
  return ownCost_;
}

void WheelMaster::UpdateText() {
  if (!spinButtonText) return;
  spinButtonText->text = HasPrice() ? engine::ReplaceAll(LanguageManager::TextOf(kTextMini1), "/x",
                                                         std::to_string(Price()))
                                    : LanguageManager::TextOf(kTextMini2);
}

void WheelMaster::Spin() {
  if (spinning) return;
  PlaySound(kBlipSound);
  const int price = Price();
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (price > 0) {
    if (!gm || gm->GetCurrentGold() < price) {
      // At exactly 20 the ad is still offered; from 21 up the player just gets the message.
      if (price > kAddCoinLimit)
        MiniGamePrize::PopUp(kTextGm27);
      else
        UIADAddCoin::Offer(nullptr);
      return;
    }
    gm->ChangeGold(-price);
  }
  power = engine::Random::Range(kMinPower, kMaxPower);
  spinning = true;
}

WheelSlice* WheelMaster::Closest(float* angle) const {
  WheelSlice* best = nullptr;
  // Above the largest OffPointer result of 180, so the first child replaces it; it is also the
  // angle reported for an empty wheel.
  float bestAngle = 999;
  if (wheelParent)
    for (engine::Transform* t : wheelParent->children()) {
      const float d = OffPointer(t->rotation());
      if (d < bestAngle) {
        bestAngle = d;
        best = t->gameObject()->GetComponent<WheelSlice>();
      }
    }
  if (angle) *angle = bestAngle;
  return best;
}

void WheelMaster::Turn(float dt, float closestAngle) {
  // An idle wheel ends here; otherwise, resting off a slice, it would be given creep power below
  // and start by itself.
  if (std::abs(power) <= 1) return;
  if (wheelParent) wheelParent->Rotate(power * dt);
  const float before = power;
  // The loss is two thirds of the power per second, but at least 100. With power 1200 and dt 0.02
  // the wheel turns 24 degrees and loses 800 x 0.02 = 16, leaving 1184; under 150 the loss stays
  // at 100 per second.
  if (power > 0)
    power -= std::max(power / 1.5f, 100.0f) * dt;
  else
    power -= std::min(power / 1.5f, -100.0f) * dt;
  // Braking past zero counts as a stop: power 2 with dt 0.05 would lose 5 and turn backwards.
  if ((before > 0 && power < 0) || (before < 0 && power > 0)) power = 0;
  // A slow wheel still too far from a slice is kept moving at kCreepPower until one comes within
  // kStopWindow; the power then runs out. The angle was measured before this frame's turn.
  if (power < 10 && closestAngle > kStopWindow) power = kCreepPower;
}

void WheelMaster::OnFrame() {
  GameManager* gm = gameManager.Get();
  if (goldText && gm) goldText->text = std::to_string(gm->GetCurrentGold());
  const float dt = engine::Time::deltaTime();
  if (time < 1) time += dt;
  float angle = 999;
  WheelSlice* closest = Closest(&angle);
  engine::Transform* closestT = closest ? closest->transform() : nullptr;
  // The first slice seen is only remembered, without a tick. A change inside the gap leaves
  // `lastClosest` as it was, so the tick comes late rather than being lost, unless the wheel is
  // back at that slice by then.
  if (!lastClosest) {
    lastClosest = closestT;
  } else if (closestT != lastClosest.Get() && time > kTickGap) {
    PlaySound(kTickSound);
    time = 0;
    lastClosest = closestT;
  }
  Turn(dt, angle);
  // Runs once per spin, since `spinning` is cleared below. The step is added after the spin it
  // follows: without an event `ownCost_` goes from -1 to kPriceStep, then to twice that.
  if (std::abs(power) <= 1 && spinning) {
    if (DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get()))
      ev->AddEventProperty(Property::cost, kPriceStep);
    else
      ownCost_ = (ownCost_ == -1 ? 0 : ownCost_) + kPriceStep;
    UpdateText();
    spinning = false;
    if (closest) closest->StartRoutine(closest->Flash());
  }
}

void WheelMaster::EndEvent() {
  RandomEventMaster* panel = randomEventMaster.Get();
  // Sent before the refusal below, so presses that are turned down are reported too.
  if (IAnalysis* analysis = Service<IAnalysis>())
    analysis->DebugEvent("wheel_master", {{"spinning", spinning ? "true" : "false"},
                                          {"finished", panel && panel->finished ? "true" : "false"},
                                          {"power", engine::FloatToText(power)}});
  // `finished` is set further down, so a second press can't close the panel and park the items
  // again.
  if (spinning || (panel && panel->finished)) return;
  if (IUI* ui = Service<IUI>()) ui->CloseUI("UIStoreDescriptionLayer");
  PlaySound(kBlipSound);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (gm) gm->viewingEvent = false;
  if (panel) panel->finished = true;
  if (gm) gm->ShowMapBtnTip();
  if (eventBoxAnimator) RandomEventMaster::PlayOut(eventBoxAnimator->gameObject());
  if (panel && panel->npc) panel->npc->isOpen = false;
  if (gm) gm->SetAllItemColliders(true);
  // Slices whose item is gone are passed over; SetUp gets the rest back through GetItems on a
  // return visit.
  if (DungeonEvent* ev = MiniGamePrize::EventOf(panel)) {
    std::vector<engine::GameObject*> items;
    if (wheelSliceParent)
      for (engine::Transform* t : wheelSliceParent->children())
        if (auto* slice = t->gameObject()->GetComponent<WheelSlice>(); slice && slice->item)
          items.push_back(slice->item.Get());
    ev->StoreItems(items);
  }
}

engine::Task<void> WheelMaster::CurseHide() {
  // Copied before the wait because the component may be gone after it; no member is used from then
  // on.
  engine::Ref<engine::Transform> slices = wheelSliceParent;
  co_await MiniGamePrize::HideForCurse(canvasGroup, engine::Ref<engine::GameObject>(gameObject()));
  if (!slices) co_return;
  for (engine::Transform* t : slices->children())
    if (t->childCount() > 0)
      if (auto* sprite = t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->color = engine::Color::White();
}

void WheelMaster::SetAllWheeltemsToLayer(int layer) {
  // Covers the slices of all wheels in the world, not only this one's.
  for (WheelSlice* slice : engine::World::FindObjectsOfType<WheelSlice>())
    if (auto* sprite = slice->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
      sprite->sortingOrder = layer;
}

engine::Transform* WheelMaster::EventBoxAnimator() const {
  return eventBoxAnimator ? eventBoxAnimator->transform() : nullptr;
}

void WheelMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "wheelParent", wheelParent);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "pointer", pointer);
  engine::Field(v, "wheelSliceParent", wheelSliceParent);
  engine::Field(v, "spinButtonText", spinButtonText);
  engine::Field(v, "goldText", goldText);
}

}  // namespace game
