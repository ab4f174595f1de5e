/*
 * Applies the energy circuit's rules to scene objects. Action gathers an entering charge's data
 * into plain values, asks EnergyEmitterRules for an outcome and carries it out on the charge, the
 * emitter and any ground items. New charges, whether from Action or CreateEnergy, are all built in
 * MakeCharge. The toggle state and the accepted side entrance change together in TurnToggleOn and
 * TurnToggleOff, so toggle should not be written on its own.
 */
#include "backpack/EnergyEmitter.h"

#include <algorithm>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyBall.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "items/Item2.h"

namespace game {

using Rules = EnergyEmitterRules;

PD_REGISTER_COMPONENT(EnergyEmitter) {}

EnergyEmitter::EnergyEmitter() = default;
EnergyEmitter::~EnergyEmitter() = default;

void EnergyEmitter::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
  engine::Field(v, "energyBallPrefab", energyBallPrefab);
  engine::Field(v, "filteredItemTypes", filteredItemTypes);
  engine::Field(v, "value", value);
  engine::Field(v, "acceptableEntraces", acceptableEntraces);
  engine::Field(v, "time", time, engine::kNoSave);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "spriteNumber", spriteNumber, engine::kNoSave);
  engine::Field(v, "heldCharge", heldCharge);
  engine::Field(v, "playable", playable);
  engine::Field(v, "toggle", toggle);
  engine::Field(v, "requiredDistance", requiredDistance);
  engine::Field(v, "usesPerCharge", usesPerCharge);
}

Item2* EnergyEmitter::MyItem() {
  if (!myItem) myItem = gameObject()->GetComponent<Item2>();
  return myItem.Get();
}

bool EnergyEmitter::AnyCreatorOutsideGrid() {
  for (EnergyEmitter* emitter : engine::World::FindObjectsOfType<EnergyEmitter>()) {
    if (emitter->type != Type::creator) continue;
    auto* handle = emitter->gameObject()->GetComponent<ItemMovement>();
    if (!handle || !handle->inGrid) return true;
  }
  return false;
}

void EnergyEmitter::OnFirstFrame() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  MyItem();
  if (!cR8Manager) cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
  // Turning off also resets the side entrance, so a toggle value and an entrance list restored by
  // a load agree again.
  if (type == Type::switcher || type == Type::toggle) TurnToggleOff();
}

// The look follows toggle every frame, so code that changes the state need not set the sprite. A
// charger's look is instead set where its store changes.
void EnergyEmitter::OnFrame() {
  if ((type == Type::switcher || type == Type::toggle) && !sprites.empty())
    SetSprite(toggle != 0 ? 1 : 0);
}

void EnergyEmitter::SetSprite(size_t index) {
  if (index >= sprites.size()) return;
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer && spriteRenderer->sprite != sprites[index])
    spriteRenderer->sprite = sprites[index];
}

// Undoes the emitter's rotation, so one set of rules serves every orientation: with the emitter
// turned by 90, a charge travelling left in the world, (-1, 0), enters as up, (0, 1).
engine::Vec2 EnergyEmitter::Entrance(engine::Vec2 worldDirection) const {
  return transform()->InverseTransformDirection(worldDirection);
}

bool EnergyEmitter::CorrectDirection(engine::Vec2 entranceDirection) const {
  const engine::Vec2 v = Entrance(entranceDirection);
  return std::any_of(acceptableEntraces.begin(), acceptableEntraces.end(),
                     [v](engine::Vec2 a) { return Rules::SameDirection(v, a); });
}

// An allowed call under a limit records a use, so ask once per use; without a limit nothing is
// recorded on the charge.
bool EnergyEmitter::ConsiderChargeUseLimit(EnergyBall& energyBall) {
  if (!Rules::UseAllowed(usesPerCharge, energyBall.CheckForEnergyEmitter(this))) return false;
  if (usesPerCharge != Rules::kNone) energyBall.AddEnergyEmitter(this);
  return true;
}

void EnergyEmitter::MakeCharge(const Rules::NewCharge& made, EnergyBall* source,
                               float sourceRotation) {
  engine::Vec3 at = transform()->position();
  at.z -= made.depth;
  const float rotation = (made.fromEmitter ? transform()->rotation() : sourceRotation) + made.turn;
  engine::Transform* parent = transform()->parent();
  engine::GameObject* object = nullptr;
  if (made.copy && source) {
    object = engine::Instantiate(source->gameObject(), at, rotation, parent);
  } else if (energyBallPrefab) {
    object = engine::Instantiate(*energyBallPrefab, at, rotation, parent);
  }
  if (!object) return;
  if (made.copy) object->transform()->SetAsFirstSibling();
  EnergyBall* charge = object->GetComponent<EnergyBall>();
  if (!charge) return;
  // A copy starts with what its source carried, so its energy, timer, filter and use counts are
  // set anew here.
  charge->energyValue = made.energy;
  charge->timer = 0;
  charge->filteredItemTypes.clear();
  charge->energyEmittersUsed.clear();
  // A copy keeps its source's distance, so cells covered before a split still count towards a
  // later emitter's requiredDistance.
  if (!made.copy) charge->spacesTraveled = 0;
}

void EnergyEmitter::CreateEnergy() {
  for (const Rules::NewCharge& made : Rules::Create(type, value)) MakeCharge(made, nullptr, 0);
}

void EnergyEmitter::AutoCreateEnergy() {
  Item2* item = MyItem();
  if (item && item->CheckForStatusEffect(Item2::ItemStatusEffect::Type::runsAutomaticallyOnCoreUse))
    CreateEnergy();
}

void EnergyEmitter::LaunchDuringAction() {
  // The charges are made before the routine that runs them is started; without a manager or flow
  // object they are made but not run here.
  CreateEnergy();
  if (!cR8Manager) cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
  GameFlowManager* flow = engine::World::FindObjectOfType<GameFlowManager>();
  if (cR8Manager && flow) flow->StartRoutine(cR8Manager->RunCharges(false));
}

void EnergyEmitter::Action(EnergyBall& energyBall, engine::Vec2 entranceDirection) {
  if (!CorrectDirection(entranceDirection) || energyBall.spacesTraveled < requiredDistance) return;
  Rules::Input in;
  in.type = type;
  in.entrance = Entrance(entranceDirection);
  in.energy = energyBall.energyValue;
  in.state = {toggle, heldCharge};
  in.value = value;
  if (!cR8Manager) cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
  in.testing = cR8Manager && cR8Manager->isTesting;
  // The booster's limit counts a use, so it is asked only where the booster acts.
  if (type == Type::booster && in.testing) in.useAllowed = ConsiderChargeUseLimit(energyBall);
  std::vector<engine::Ref<Item2>> ground;
  if (type == Type::grinder) {
    if (Item2* item = MyItem()) {
      std::vector<engine::Ref<GridSquare>> grids;
      item->FindItemsAndGridsinArea(ground, grids, {Item2::Area::topRotational},
                                    Item2::AreaDistance::adjacent);
    }
    for (const engine::Ref<Item2>& found : ground)
      in.groundCells.push_back(found ? static_cast<int32_t>(found->FindGridSpaces().size()) : 0);
  }

  // The rules decide from the gathered values alone, so the steps below may change the charge and
  // the emitter without affecting the decision.
  const Rules::Outcome out = Rules::Act(in);
  // New charges are made while the entering one is still unchanged, so no copy is taken from a
  // charge already dissipating, and turns relative to it use its rotation on entry.
  const float chargeRotation = energyBall.transform()->rotation();
  for (const Rules::NewCharge& made : out.made) MakeCharge(made, &energyBall, chargeRotation);
  if (out.grind)
    for (const engine::Ref<Item2>& found : ground)
      if (ItemMovement* handle = found ? found->itemMovement.Get() : nullptr)
        handle->DelayDestroy();
  if (out.setFilter) energyBall.filteredItemTypes = filteredItemTypes;
  if (out.createEnergy) CreateEnergy();
  if (out.turn != 0) energyBall.transform()->SetRotation(chargeRotation + out.turn);
  energyBall.energyValue = out.energy;

  // Storing and releasing both show as a changed store: -1 to 5 sets the holding sprite, while 5
  // to -1 goes through ClearCharge for the empty one.
  if (out.state.heldCharge != heldCharge) {
    if (out.state.heldCharge == Rules::kNone) {
      ClearCharge();
    } else {
      SetSprite(1);
      heldCharge = out.state.heldCharge;
    }
  }
  if (out.state.toggle != toggle) {
    if (out.state.toggle == 1)
      TurnToggleOn();
    else
      TurnToggleOff();
  }
  if (out.destroyed) {
    energyBall.DestroyEnergy();
  } else if (out.energy != in.energy) {
    energyBall.DisplayEnergy();
  }
}

// Swaps one side for the other and leaves further entrances alone: turning on makes {up, left}
// into {up, right}. The kept side is added only when missing, so repeated calls do not pile up
// duplicates.
void EnergyEmitter::SetSideEntrance(engine::Vec2 keep, engine::Vec2 drop) {
  auto& e = acceptableEntraces;
  e.erase(std::remove_if(e.begin(), e.end(),
                         [drop](engine::Vec2 a) { return Rules::SameDirection(a, drop); }),
          e.end());
  if (std::none_of(e.begin(), e.end(),
                   [keep](engine::Vec2 a) { return Rules::SameDirection(a, keep); }))
    e.push_back(keep);
}

void EnergyEmitter::TurnToggleOn() {
  SetSideEntrance(Rules::kRight, Rules::kLeft);
  toggle = 1;
}

void EnergyEmitter::TurnToggleOff() {
  SetSideEntrance(Rules::kLeft, Rules::kRight);
  toggle = 0;
}

void EnergyEmitter::FlipToggle() {
  if (toggle == 1)
    TurnToggleOff();
  else
    TurnToggleOn();
}

void EnergyEmitter::StartCombat() {
  // Runs for every kind, so a switcher that is on gets its off sprite here; OnFrame then puts back
  // the look of its state.
  ClearCharge();
  if (type == Type::toggle) TurnToggleOff();
}

void EnergyEmitter::ClearCharge() {
  if (!sprites.empty()) SetSprite(0);
  heldCharge = Rules::kNone;
}

}  // namespace game
