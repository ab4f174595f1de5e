/*
 * Moves a charge cell by cell over the item grid and lets it pay for and trigger the items it
 * meets. MoveEnergyBall hands out Route, which glides one unit, probes the place it reaches and
 * passes each item found to HandleItem; that takes the energy, runs the use and reports whether
 * the route goes on. These routines are free functions holding a Ref, which they test again after
 * waiting, because the charge can vanish meanwhile. DestroyEnergy ends a charge: it raises
 * isDestroying, which stops the route, and Dissipate deletes the object after a short effect.
 */
#include "backpack/EnergyBall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Mark = Item2::ItemStatusEffect::Type;

const engine::ContentName kHumSound{engine::ContentKind::Sound, "elecHum"};
const engine::ContentName kActivateItemSound{engine::ContentKind::Sound, "elecActivateItem"};
const engine::ContentName kActivateComponentSound{engine::ContentKind::Sound,
                                                  "elecActivateComponent"};
const engine::ContentName kDissipateSound{engine::ContentKind::Sound, "elecDissipate"};
const engine::ContentName kNoEnergyText{engine::ContentKind::TextKey, "gm15"};

// A charge that has travelled this long dies at the first cell where it uses nothing.
constexpr float kTimerLimit = 10;
constexpr float kDissipateSeconds = 0.5f;

void Play(const engine::ContentName& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name.str());
}

float AnimationSpeed() {
  const Singleton* settings = Singleton::Instance();
  return settings ? settings->itemAnimationSpeed : 1.0f;
}

bool ShowingOptions() {
  const Singleton* settings = Singleton::Instance();
  return settings && settings->showingOptions;
}

// A fight with enemies but no live target holds the charges until the player picks one.
bool WaitingForTarget() {
  // Without any enemies there is nothing to wait for; with enemies, a dead target counts as no
  // target.
  if (engine::World::FindObjectsOfType<Enemy>().empty()) return false;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return false;
  const Enemy* target = gm->targetedEnemy.Get();
  return !target || target->dead;
}

// Covers both a deleted charge and one still in its half second of dissipating, which must not act
// any more.
bool Gone(const Ref<EnergyBall>& ball) { return !ball || ball->isDestroying; }

// Lands exactly on the goal once it is within one step, so it never overshoots. From (0, 0, 0)
// towards (1, 0, 0) with a step of 0.25 the result is (0.25, 0, 0).
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= maxStep || length == 0) return to;
  const float f = maxStep / length;
  return {from.x + d.x * f, from.y + d.y * f, from.z + d.z * f};
}

// Zero-valued combat effects of a distance-scaled item take the distance for one use. The
// designer values come back when the guard goes, so a use that is stopped half way (the turn or
// the combat ends, the player leaves battle) leaves no scaled value behind in the item or a save.
class DistanceScaledEffects {
 public:
  DistanceScaledEffects(Item2& item, int32_t spacesTraveled) {
    if (!item.CheckForStatusEffect(Mark::strengthBasedOnDistance)) return;
    // After 3 spaces with a mark value of 2, each zero effect becomes 6. Effects with a value of
    // their own are left alone.
    const float scaled = static_cast<float>(
        spacesTraveled * item.GetStatusEffectValue(Mark::strengthBasedOnDistance));
    for (const auto& combatEffect : item.combatEffects) {
      if (!combatEffect || !combatEffect->effect || combatEffect->effect->value != 0) continue;
      combatEffect->effect->value = scaled;
      // Only changed effects are recorded, all of which were zero before, so the destructor can
      // restore them by writing 0.
      effects_.push_back(combatEffect->effect);
    }
  }
  ~DistanceScaledEffects() {
    for (const auto& effect : effects_) effect->value = 0;
  }
  // A copy would reset the effects when it is destroyed, while the original is still in use.
  DistanceScaledEffects(const DistanceScaledEffects&) = delete;
  DistanceScaledEffects& operator=(const DistanceScaledEffects&) = delete;

 private:
  // Shared ownership keeps the effects alive until they are reset, even if the item is destroyed
  // during its use.
  std::vector<std::shared_ptr<Item2Types::Effect>> effects_;
};

// The combat flow's use of the item, paid again from the action points.
engine::Routine UseThroughCombatFlow(Ref<Item2> item, Ref<EnergyBall> self) {
  Item2* it = item.Get();
  GameFlowManager* flow = self ? self->gameFlowManager.Get() : nullptr;
  if (!it || !flow) co_return;
  // The guard lives in the coroutine's frame, so it lasts through the awaited use and is also
  // released when a suspended routine is dropped.
  const DistanceScaledEffects scaled(*it, self->spacesTraveled);
  Ref<EnergyEmitter> emitter = it->gameObject()->GetComponent<EnergyEmitter>();
  // An emitter that refuses the charge only prevents this use; HandleItem still goes on to the
  // emitter's action.
  if (!emitter || emitter->ConsiderChargeUseLimit(*self)) co_await flow->UseItem(item);
}

// A missing player counts as 0 both before and after a use, which gives no gain.
int32_t PlayerAP(const Ref<Player>& player) { return player ? player->AP : 0; }

// One probed item: paid, used and let act. False when the charge's route ends here.
engine::Routine HandleItem(Ref<EnergyBall> self, Ref<Item2> item, bool test, bool* goOn) {
  *goOn = false;
  if (Gone(self)) co_return;
  *goOn = true;
  Item2* it = item.Get();
  // From here to the direction test, leaving early means the charge passes over the item: goOn is
  // already true and no energy has been taken.
  if (!it) co_return;
  ItemMovement* handle = ItemMovement::Of(it);
  if (!handle || !handle->inGrid) co_return;
  GameFlowManager* flow = self->gameFlowManager.Get();
  if (!test && flow) flow->battlePhase = GameFlowManager::BattlePhase::playerTurn;
  // An empty filter fits every item.
  const bool typesFit = self->filteredItemTypes.empty() ||
                        Item2::ShareItemTypes(self->filteredItemTypes, it->itemType);
  if (!typesFit || !it->CanBeUsedActive(false, it->costs, true)) co_return;
  Ref<EnergyEmitter> emitter = it->gameObject()->GetComponent<EnergyEmitter>();
  if (emitter && !emitter->CorrectDirection(self->Up())) co_return;

  int32_t cost = Item2::GetCurrentCost(Item2::Cost::Type::energy, it->costs);
  // An item with no energy cost set is free for the charge.
  if (cost == kUnset) cost = 0;
  // This only shows the message. With energy 2 and cost 3 the subtraction below leaves -1, and the
  // test for a negative value then ends the charge before the item is used.
  if (self->energyValue < cost) {
    const Vec3 at = self->transform()->position();
    if (GameManager* gm = GameManager::Instance.Get())
      gm->CreatePopUpWorld(LanguageManager::TextOf(kNoEnergyText.str()), {at.x, at.y});
  }
  // A charge may spend its last energy: with energy 3 and cost 3 it drops to 0, the item is still
  // used, and the charge ends afterwards unless the use gains points.
  if (cost >= 1) {
    self->energyValue -= cost;
    self->DisplayEnergy();
  }
  if (self->energyValue < 0) {
    self->DestroyEnergy();
    *goOn = false;
    co_return;
  }
  // The points are noted before the use, so that those an item grants can be turned into energy.
  // The difference is net of what the use spends: from 999 to 1001 adds 2 energy, and a drop adds
  // nothing.
  const int32_t pointsBefore = PlayerAP(self->player);
  if (!emitter || emitter->playable) {
    Play(kActivateItemSound);
    // A test run plays the item's animation only and does not go through the combat flow.
    if (test) {
      Ref<ItemMovement> h(handle);
      co_await h->PlayAnimation();
    } else {
      co_await UseThroughCombatFlow(item, self);
    }
    // The charge may have been deleted during the use, and everything below reads it.
    if (!self) {
      *goOn = false;
      co_return;
    }
  }
  const int32_t gained = PlayerAP(self->player) - pointsBefore;
  if (gained > 0) {
    self->energyValue += gained;
    self->DisplayEnergy();
  }
  if (self->energyValue < 1) {
    self->DestroyEnergy();
    *goOn = false;
    co_return;
  }
  if (emitter) {
    Play(kActivateComponentSound);
    // The emitter acts last, on a charge that still has energy. The result is read from
    // isDestroying afterwards, in case the action has ended the charge.
    emitter->Action(*self, self->Up());
  }
  *goOn = !self->isDestroying;
}

engine::Routine Route(Ref<EnergyBall> self, bool test) {
  if (!self) co_return;
  // The route may start before the charge's first frame, so the references are made sure of here.
  self->MakeAssociations();
  while (!Gone(self)) {
    if (SoundManager* sound = SoundManager::main())
      sound->PlaySFXPitched(kHumSound.str(), engine::Random::Range(0.95f, 1.05f));
    engine::Transform* t = self->transform();
    // Up() is a direction in the world, but the steps are made in the parent's space, so it is
    // converted for a parent that may be turned.
    const Vec2 up = t->parent() ? t->parent()->InverseTransformDirection(self->Up()) : self->Up();
    const Vec3 from = t->localPosition();
    const Vec3 destination{from.x + up.x, from.y + up.y, from.z};
    auto far = [&self, destination] {
      const Vec3 p = self->transform()->localPosition();
      return std::hypot(p.x - destination.x, p.y - destination.y) > 0.1f;
    };
    while (far()) {
      // Clearing this during the glide lets OnFrame advance the timer, so pauses inside a cell
      // don't use up the charge's time.
      self->isSpinning = false;
      // The floor of 0.1 keeps the charge moving at an animation speed of 0. With speed 5,
      // animation speed 1 and 0.02 s a frame, a step is 0.1, or about nine frames a cell.
      const float step = engine::Time::deltaTime() * self->speed * std::max(AnimationSpeed(), 0.1f);
      self->transform()->SetLocalPosition(
          MoveTowards(self->transform()->localPosition(), destination, step));
      co_await engine::NextFrame{};
      if (Gone(self)) co_return;
    }
    self->isSpinning = true;
    // Counted before the items are handled, so an item in the first cell reached sees a distance
    // of 1.
    self->spacesTraveled += 1;
    // The glide stops up to 0.1 short; snapping to the destination keeps that error from adding up
    // over many cells.
    self->transform()->SetLocalPosition(destination);
    co_await engine::NextFixedStep{};
    if (Gone(self)) co_return;
    co_await engine::WaitWhile{[] { return ShowingOptions(); }};
    if (Gone(self)) co_return;
    const bool testing = self->cR8Manager && self->cR8Manager->isTesting;
    if (!testing) {
      co_await engine::WaitWhile{[] { return WaitingForTarget(); }};
      if (Gone(self)) co_return;
    }
    // Refilled at each cell, so that the points don't run out during item uses; what really limits
    // the charge is its energyValue.
    if (Player* p = self->player.Get()) p->SetAP(999);

    std::vector<Ref<Item2>> items;
    std::vector<Ref<GridSquare>> cells;
    const Vec3 at = self->transform()->position();
    Item2::TestAtVectorPublic(items, cells, {at.x, at.y});
    for (const Ref<Item2>& item : items) {
      bool goOn = true;
      // The pointer to goOn stays valid because this routine's frame remains suspended until
      // HandleItem is done.
      co_await HandleItem(self, item, test, &goOn);
      // No DestroyEnergy is needed here: whenever HandleItem reports false, the charge is already
      // gone or dissipating.
      if (!goOn || Gone(self)) co_return;
    }

    // Tested after the cell's items have been handled, so a charge past its limit still reaches
    // the items of this cell.
    if (self->timer >= kTimerLimit || (self->cR8Manager && self->cR8Manager->exit)) {
      self->DestroyEnergy();
      co_return;
    }
    co_await engine::WaitWhile{[] {
      const GameManager* gm = GameManager::Instance.Get();
      return gm && gm->inSpecialReorg;
    }};
    if (Gone(self)) co_return;
    bool onGrid = !cells.empty();
    // The turn happens one cell outside the grid and costs 1 energy, so the next step leads back
    // to the cell just left. A charge with 3 goes on with 2; one with its last 1 drops to 0 and
    // ends.
    if (!onGrid && Item2::GetItemStatusEffectBool(Mark::CR8ChargesReverseWhenOffGrid)) {
      self->transform()->SetRotation(self->transform()->rotation() + 180);
      self->energyValue -= 1;
      self->DisplayEnergy();
      onGrid = self->energyValue >= 1;
    }
    if (!onGrid) {
      self->DestroyEnergy();
      co_return;
    }
  }
}

engine::Routine Dissipate(Ref<EnergyBall> self) {
  if (!self) co_return;
  if (engine::WorldLabel* label = self->text.Get()) label->gameObject()->SetActive(false);
  Play(kDissipateSound);
  // OnFrame then draws the glow in to the centre while the charge waits to be deleted.
  self->isSpinning = false;
  // Placed under the charge's parent, so the puff is not deleted with the charge.
  if (self->particleEffectPuffPrefab)
    engine::Instantiate(*self->particleEffectPuffPrefab, self->transform()->position(), 0.0f,
                        self->transform()->parent());
  co_await engine::WaitSeconds{kDissipateSeconds};
  // The charge may have been deleted by something else during the wait.
  if (self) engine::Destroy(self->gameObject());
}

}  // namespace

PD_REGISTER_COMPONENT(EnergyBall) {}

EnergyBall::EnergyBall() = default;
EnergyBall::~EnergyBall() = default;

// Charges are never saved: every field serves templates and copies only. A copy keeps the
// designer settings and the distance travelled; the rest starts afresh.
void EnergyBall::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "speed", speed, engine::kNoSave);
  engine::Field(v, "particleEffect", particleEffect, engine::kNoSave);
  engine::Field(v, "particleEffectParent", particleEffectParent, engine::kNoSave);
  engine::Field(v, "particleEffectPuffPrefab", particleEffectPuffPrefab, engine::kNoSave);
  engine::Field(v, "text", text, engine::kNoSave);
  engine::Field(v, "energyValue", energyValue, engine::kNoSave);
  engine::Field(v, "textPrefab", textPrefab, engine::kNoSave);
  engine::Field(v, "spacesTraveled", spacesTraveled, engine::kNoSave);
  engine::Field(v, "maxTime", maxTime, engine::kNoSave);
  engine::Field(v, "energyBallNum", energyBallNum, engine::kNoSave);
  engine::Field(v, "isDestroying", isDestroying, engine::kRunTimeOnly);
  engine::Field(v, "madeAssociations", madeAssociations, engine::kRunTimeOnly);
  engine::Field(v, "timer", timer, engine::kRunTimeOnly);
}

// With test set, items only play their animation and the battle phase is left as it is.
engine::Routine EnergyBall::MoveEnergyBall(bool test) { return Route(Ref<EnergyBall>(this), test); }

Vec2 EnergyBall::Up() const {
  // At 90 degrees the cosine comes out as a tiny nonzero number; rounding to five decimals makes
  // the result exactly (-1, 0).
  const float radians = transform()->rotation() * 3.14159265358979f / 180.0f;
  // Rotations are counter-clockwise: at 90 degrees the charge travels left.
  const Vec2 up{-std::sin(radians), std::cos(radians)};
  // Quarter turns give exact axes, so comparisons of directions hold.
  return {std::round(up.x * 1e5f) / 1e5f, std::round(up.y * 1e5f) / 1e5f};
}

void EnergyBall::OnFirstFrame() {
  timer = 0;
  MakeAssociations();
}

void EnergyBall::MakeAssociations() {
  // Both OnFirstFrame and Route call this, and the first one does the work. A second pass would
  // empty the type filter, show the number twice and clear isDestroying on a charge that is
  // ending.
  if (madeAssociations) return;
  madeAssociations = true;
  DisplayEnergy();
  filteredItemTypes.clear();
  isDestroying = false;
  isSpinning = true;
  if (engine::GameObject* glow = particleEffectParent.Get())
    glow->transform()->SetLocalRotation(static_cast<float>(engine::Random::Range(0, 360)));
  if (!gameManager) gameManager = GameManager::Instance;
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (!player) player = engine::World::FindObjectOfType<Player>();
  if (!cR8Manager) {
    cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
    // Charges are numbered in the order they get here: with the counter at 4 this one becomes 4
    // and the next 5. A charge whose cR8Manager is already set keeps its number.
    if (CR8Manager* driver = cR8Manager.Get()) energyBallNum = driver->energyBallNum++;
  }
}

void EnergyBall::DisplayEnergy() {
  if (energyValue <= 0 || !textPrefab) return;
  Vec3 at = transform()->position();
  at.z -= 1;
  // Each change makes a separate number under the charge's parent, so it doesn't travel with the
  // charge. Zero and negative values show nothing.
  engine::GameObject* number = engine::Instantiate(*textPrefab, at, 0.0f, transform()->parent());
  if (!number) return;
  if (auto* label = number->GetComponentInChildren<engine::WorldLabel>(true))
    label->text = std::to_string(energyValue);
}

void EnergyBall::DestroyEnergy() {
  if (isDestroying) return;
  // Raised before the routine starts, so that Gone holds at once and a repeated call can't start a
  // second dissipation.
  isDestroying = true;
  StartRoutine(Dissipate(Ref<EnergyBall>(this)));
}

int32_t EnergyBall::CheckForEnergyEmitter(const EnergyEmitter* energyEmitter) const {
  for (const EnergyEmitterUsed& used : energyEmittersUsed)
    if (used.energyEmitter.Get() == energyEmitter) return used.timesUsed;
  // Tells an emitter never used by this charge from a used one, whose count starts at 1.
  return -1;
}

void EnergyBall::AddEnergyEmitter(EnergyEmitter* energyEmitter) {
  for (EnergyEmitterUsed& used : energyEmittersUsed)
    if (used.energyEmitter.Get() == energyEmitter) {
      ++used.timesUsed;
      return;
    }
  energyEmittersUsed.push_back({engine::Ref<EnergyEmitter>(energyEmitter), 1});
}

void EnergyBall::OnFrame() {
  const float dt = engine::Time::deltaTime();
  if (engine::WorldLabel* label = text.Get()) {
    // The countdown appears for the last 3 units: with maxTime 10 it starts once the timer passes
    // 7.
    const bool show = timer > maxTime - 3;
    label->gameObject()->SetActive(show);
    if (show) {
      // Keeps the text upright whichever way the charge is heading.
      label->transform()->SetRotation(0);
      // Cut to four characters, not rounded: 2.4567 reads 2.45. Past maxTime the value is held at
      // 0.
      const std::string remaining =
          engine::FloatToText(std::max(maxTime - timer, 0.0f)).substr(0, 4);
      label->text = remaining + "    ";
    }
  }
  engine::GameObject* glow = particleEffect.Get();
  engine::GameObject* glowParent = particleEffectParent.Get();
  // At rest in a cell the glow moves out to 0.35 and circles as its parent turns; while travelling
  // it is drawn back to the centre at half that rate.
  if (isSpinning) {
    if (glow)
      glow->transform()->SetLocalPosition(
          MoveTowards(glow->transform()->localPosition(), {0.35f, 0, 0}, 0.5f * speed * dt));
    if (glowParent) glowParent->transform()->Rotate(90 * speed * dt);
  } else {
    // Runs five times faster than the clock, so at animation speed 1 the limit of 10 is reached
    // after 2 seconds of gliding.
    timer += dt * AnimationSpeed() * 5;
    if (glow)
      glow->transform()->SetLocalPosition(
          MoveTowards(glow->transform()->localPosition(), {0, 0, 0}, 0.25f * speed * dt));
  }
}

}  // namespace game
