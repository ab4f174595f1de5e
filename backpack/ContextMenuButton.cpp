#include "backpack/ContextMenuButton.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;
using CostType = Item2::Cost::Type;

namespace {

// Text keys used here; --check-content looks each one up in the text table. The labels are in
// the order of the option kinds' values.
const engine::ContentName kLabelKeys[] = {
    {engine::ContentKind::TextKey, "cm2"},  {engine::ContentKind::TextKey, "cm1"},
    {engine::ContentKind::TextKey, "cm3"},  {engine::ContentKind::TextKey, "cm4"},
    {engine::ContentKind::TextKey, "cm5"},  {engine::ContentKind::TextKey, "cm6"},
    {engine::ContentKind::TextKey, "cm7"},  {engine::ContentKind::TextKey, "cm8"},
    {engine::ContentKind::TextKey, "cm9"},  {engine::ContentKind::TextKey, "cm10"},
    {engine::ContentKind::TextKey, "b10"},  {engine::ContentKind::TextKey, "cm11"},
    {engine::ContentKind::TextKey, "cm12"},
};
const engine::ContentName kTextGm27{engine::ContentKind::TextKey, "gm27"};

int Price(const Item2::Cost& cost) { return std::max(cost.currentValue, 0); }

}  // namespace

PD_REGISTER_COMPONENT(ContextMenuButton) {
  engine::TypeRegistry::Method<ContextMenuButton>("Press", &ContextMenuButton::Press);
}

std::string ContextMenuButton::LabelKey(Type type) {
  const auto index = static_cast<size_t>(type);
  return index < std::size(kLabelKeys) ? kLabelKeys[index].str() : "";
}

void ContextMenuButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "goldCost", goldCost, engine::kNoSave);
  Field(v, "myTypeAndCost", myTypeAndCost, engine::kRunTimeOnly);
  Field(v, "name", name, engine::kNoSave);
  Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
}

void ContextMenuButton::OnFirstFrame() {
  gameManager = GameManager::Instance ? GameManager::Instance.Get()
                                      : engine::World::FindObjectOfType<GameManager>();
  if (!myTypeAndCost) return;
  for (const auto& cost : myTypeAndCost->costs) {
    if (!cost) continue;
    cost->GetCurrentValue();
    if (cost->type != CostType::gold || !goldCost) continue;
    goldCost->SetActive(true);
    if (auto* price = goldCost->GetComponentInChildren<engine::Label>(true))
      price->text = std::to_string(cost->currentValue);
  }
  // The label is the button's own text, not the price's.
  for (engine::Label* label : gameObject()->GetComponentsInChildren<engine::Label>(true)) {
    if (goldCost && label->transform()->IsChildOf(goldCost->transform())) continue;
    label->text = LanguageManager::TextOf(LabelKey(myTypeAndCost->type));
    break;
  }
}

void ContextMenuButton::Press() {
  if (!myTypeAndCost) return;
  GameManager* director = gameManager.Get();
  // The gate weighs every gold cost together, so that two prices never overdraw the gold. A
  // cost below zero (unset or made free) takes nothing and gives nothing.
  int gold = 0;
  for (const auto& cost : myTypeAndCost->costs)
    if (cost && cost->type == CostType::gold) {
      cost->GetCurrentValue();
      gold += Price(*cost);
    }
  if (gold > 0 && (!director || gold > director->GetCurrentGold())) {
    if (director) director->CreatePopUp(LanguageManager::TextOf(kTextGm27));
    return;
  }
  for (const auto& cost : myTypeAndCost->costs)
    if (cost && cost->type == CostType::gold && director && Price(*cost) > 0)
      director->ChangeGold(-Price(*cost));
  ContextMenuManager* manager = ContextMenuManager::main();
  if (!manager) return;
  // The button dies with the panel, so nothing of it is read after the command.
  const Type type = myTypeAndCost->type;
  manager->Command(type);
  manager->CloseMenu();
}

}  // namespace game
