// Item2: costs, use limits and the usability checks run before an item acts, with the refusal
// messages they show.
#include <algorithm>
#include <string>
#include <utility>

#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/UIADEnergy.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm26{engine::ContentKind::TextKey, "gm26"};
const engine::ContentName kTextGm27{engine::ContentKind::TextKey, "gm27"};
// CanBeUsed shows gm26 when mana falls short, gm27 when gold does and gm31 for a disabled item.
// CanBeUsedActive adds gm24 while another item is selected, gm25 for an item without costs and
// gm15 for too little energy.
const engine::ContentName kTextGm31{engine::ContentKind::TextKey, "gm31"};
const engine::ContentName kTextGm24{engine::ContentKind::TextKey, "gm24"};
const engine::ContentName kTextGm25{engine::ContentKind::TextKey, "gm25"};
const engine::ContentName kTextGm15{engine::ContentKind::TextKey, "gm15"};
const engine::ContentName kTextGm28{engine::ContentKind::TextKey, "gm28"};
const engine::ContentName kTextGm29{engine::ContentKind::TextKey, "gm29"};
const engine::ContentName kTextGm30{engine::ContentKind::TextKey, "gm30"};

using CostType = Item2::Cost::Type;

// A cost change below this makes the cost free.
constexpr int kFreeBelow = -900;
// The energy-ad window of the publisher layer, by its name.
constexpr const char* kEnergyAdWindow = "Prefabs/UI/UIADEnergy";

IUI* WindowManager() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IUI>() : nullptr;
}

// Opens the window by type, while the callers test by the name in kEnergyAdWindow whether it is
// open. Both must mean the same window, or the guard against opening it twice stops working.
void OpenEnergyAdWindow(IUI& ui) { ui.OpenUI<UIADEnergy>(); }

// The cached scene objects of an item, looked up again when missing.
GameManager* DirectorOf(Item2& item) {
  if (!item.gameManager) {
    item.gameManager = GameManager::Instance.Get() ? GameManager::Instance.Get()
                                                   : engine::World::FindObjectOfType<GameManager>();
  }
  return item.gameManager.Get();
}

Player* PlayerOf(Item2& item) {
  if (!item.player) item.player = engine::World::FindObjectOfType<Player>();
  return item.player.Get();
}

// One refusal pop-up with the text of the key; nothing without a run director to show it.
void ShowRefusal(Item2& item, const char* key) {
  GameManager* director = DirectorOf(item);
  if (!director) return;
  director->CreatePopUp(LanguageManager::TextOf(key));
}

// The total limit has no case text of its own: it leaves the switch and shares gm30 with any value
// not listed.
const char* LimitMessage(Item2::LimitedUses::Type type) {
  switch (type) {
    case Item2::LimitedUses::Type::perCombat:
      return kTextGm28.c_str();
    case Item2::LimitedUses::Type::perTurn:
      return kTextGm29.c_str();
    case Item2::LimitedUses::Type::total:
      break;
  }
  return kTextGm30.c_str();
}

bool AnyEnemyAlive() {
  for (Enemy* enemy : engine::World::FindObjectsOfType<Enemy>()) {
    // The health in Status counts when the enemy has one; the enemy's own field is only the
    // fallback. An enemy at 0 health may still be in the scene, so its presence alone proves
    // nothing.
    const Status* status = enemy->stats.Get();
    if ((status ? status->health : enemy->health) >= 1) return true;
  }
  return false;
}

}  // namespace

void Item2::Cost::GetCurrentValue() {
  if (baseValue == kUnset && costModifiers.empty()) {
    currentValue = kUnset;
    return;
  }
  // Modifiers apply in list order, so order can matter. Base 2 with a combat change of -3 falls to
  // -1 and is lifted to 1; a shorter -1 after it then gives 0. In reverse order the result is 1. A
  // change below -900 is not added but sets `free`, which wins over everything else; -900 itself
  // is still added as a number.
  int amount = std::max(baseValue, 0);
  bool free = false;
  for (const auto& modifier : costModifiers) {
    if (!modifier) continue;
    if (modifier->value < kFreeBelow)
      free = true;
    else
      amount += modifier->value;
    // A reduction for the combat never makes a cost with a base amount free; shorter ones may.
    if (baseValue >= 1 && amount < 1 && modifier->length == Modifier::Length::forCombat) amount = 1;
  }
  currentValue = free ? 0 : std::max(amount, 0);
}

// Refreshes currentValue throughout and drops spent run-time costs, changing the caller's list in
// place and returning that same list. The index moves on only when nothing was erased, because the
// next entry slides into the freed position. Null entries stay.
Item2::CostList& Item2::GetCosts(CostList& costs) {
  for (size_t i = 0; i < costs.size();) {
    Cost* cost = costs[i].get();
    if (!cost) {
      ++i;
      continue;
    }
    cost->GetCurrentValue();
    // Run-time costs go once their last modifier is gone; designer costs of 0 stay.
    if (cost->currentValue == 0 && cost->costModifiers.empty() && !cost->originalCost)
      costs.erase(costs.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  return costs;
}

// Going through GetCosts means the value is computed afresh on each call. If a type occurs twice,
// the first entry decides. kUnset says there is no cost of this type, which differs from a cost of
// 0.
int Item2::GetCurrentCost(Cost::Type costType, CostList& costs) {
  for (const auto& cost : GetCosts(costs))
    if (cost && cost->type == costType) return cost->currentValue;
  return kUnset;
}

void Item2::AddCost(Cost::Type costType, int value, Modifier::Length length, CostList& costs) {
  auto modifier = std::make_shared<Cost::CostModifier>();
  modifier->length = length;
  modifier->value = value;
  for (const auto& cost : GetCosts(costs)) {
    if (cost && cost->type == costType) {
      cost->costModifiers.push_back(std::move(modifier));
      return;
    }
  }
  // With no entry of this type, a run-time cost of base 0 carries the modifier: adding 2 energy
  // gives a cost of 2. As originalCost is false, GetCosts removes the entry once its modifiers are
  // gone and its value is back to 0.
  auto added = std::make_shared<Cost>();
  added->type = costType;
  added->baseValue = 0;
  added->originalCost = false;
  added->costModifiers.push_back(std::move(modifier));
  costs.push_back(std::move(added));
}

void Item2::RemoveCost() {}

void Item2::DetractCosts(Item2* activeItem, CostList& costs,
                         const std::vector<Cost::Type>* costTypes) {
  static const std::vector<CostType> kAll{CostType::energy, CostType::mana, CostType::gold};
  // A null costTypes means energy, mana and gold; otherwise only the kinds listed are paid.
  // Nothing here checks that the player can afford them, so the usability checks have to come
  // first. Mana is taken through the flow, which needs the item to draw it for.
  const std::vector<CostType>& kinds = costTypes ? *costTypes : kAll;
  GameManager* director = GameManager::Instance.Get()
                              ? GameManager::Instance.Get()
                              : engine::World::FindObjectOfType<GameManager>();
  auto* flow = engine::World::FindObjectOfType<GameFlowManager>();
  auto* player = engine::World::FindObjectOfType<Player>();

  const int energy = GetCurrentCost(CostType::energy, costs);
  if (energy > 0 && Contains(kinds, CostType::energy) && player) player->ChangeAP(-energy);
  const int gold = GetCurrentCost(CostType::gold, costs);
  if (gold > 0 && Contains(kinds, CostType::gold) && director) director->ChangeGold(-gold);
  const int mana = GetCurrentCost(CostType::mana, costs);
  if (mana > 0 && Contains(kinds, CostType::mana) && flow) flow->FlowMana(activeItem, mana);
}

bool Item2::CanBeUsed(bool showReason, CostList& costs, bool includeItemLimites) {
  auto refuse = [&](const char* key) {
    if (showReason) ShowRefusal(*this, key);
    return false;
  };
  // Checks run as mana, gold, use limits, disabled, and the first failure ends them, so one
  // refusal shows one message. Mana needs a combat flow to test it; without one a mana cost of 1
  // or more is refused.
  const int mana = GetCurrentCost(CostType::mana, costs);
  if (mana >= 1) {
    GameFlowManager* flow = CombatFlow();
    if (!flow || !flow->TestForMana(this, mana)) return refuse(kTextGm26.c_str());
  }
  const int gold = GetCurrentCost(CostType::gold, costs);
  if (gold >= 1) {
    GameManager* director = DirectorOf(*this);
    if (!director || gold > director->GetCurrentGold()) return refuse(kTextGm27.c_str());
  }
  if (includeItemLimites) {
    for (const auto& limit : usesLimits)
      if (limit && limit->currentValue <= 0) return refuse(LimitMessage(limit->type));
  }
  if (CheckForStatusEffect(ItemStatusEffect::Type::disabled)) return refuse(kTextGm31.c_str());
  return true;
}

bool Item2::CanBeUsedActive(bool showReason, CostList& costs, bool includeItemLimits) {
  auto refuse = [&](const char* key) {
    if (showReason) ShowRefusal(*this, key);
    return false;
  };
  GameFlowManager* flow = CombatFlow();
  if (flow && flow->selectedItem && !canBeComboed) return refuse(kTextGm24.c_str());
  // An item with an empty cost list cannot be used actively. A designer cost of 0 survives
  // GetCosts, so such an item is still usable and simply free.
  if (GetCosts(costs).empty()) return refuse(kTextGm25.c_str());
  Player* p = PlayerOf(*this);
  // Without a player there are no action points to pay with.
  const int actionPoints = p ? p->AP : 0;
  if (GetCurrentCost(CostType::energy, costs) <= actionPoints)
    return CanBeUsed(showReason, costs, includeItemLimits);
  // A silent query must end here, before the ad window, or merely asking whether an item is usable
  // would open it.
  if (!showReason) return false;
  if (p && p->APAdChance >= 1) {
    // The ad window answers instead of a message; a tap while it is open adds nothing.
    if (IUI* ui = WindowManager(); ui && !ui->IsExistUI(kEnergyAdWindow)) OpenEnergyAdWindow(*ui);
    return false;
  }
  return refuse(kTextGm15.c_str());
}

// True means the tap is used up by the energy refill. It takes a player short of energy, at least
// one ad chance left and a living enemy. With cost 2 and 1 AP the window is opened; with 2 AP the
// result is false and the item acts. The result stays true when the window is already open or
// waiting, so repeated taps neither stack windows nor use the item.
bool Item2::CheckFillAP() {
  Player* p = PlayerOf(*this);
  if (!p) return false;
  if (GetCurrentCost(CostType::energy, costs) <= p->AP) return false;
  GameManager* director = DirectorOf(*this);
  const Player* chances = director && director->player ? director->player.Get() : p;
  if (chances->APAdChance < 1) return false;
  if (!AnyEnemyAlive()) return false;
  IUI* ui = WindowManager();
  if (ui && !ui->IsExistUI(kEnergyAdWindow) && !ui->IsExistWaitUI(kEnergyAdWindow))
    OpenEnergyAdWindow(*ui);
  return true;
}

bool Item2::IsLocked() const { return CheckForStatusEffect(ItemStatusEffect::Type::locked); }

}  // namespace game
