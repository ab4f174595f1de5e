// Item2: the component's fields, its start-up and charges, the type and template queries of the
// item model, and the area methods it hands to ItemAreaSearch.
#include "items/Item2.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "backpack/Carving.h"
#include "backpack/ItemAreaSearch.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/data/TextKeyField.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/ItemTypeMatching.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;
using engine::FieldVisitor;
using engine::Ref;

PD_REGISTER_COMPONENT(Item2) {}

Item2::Item2() = default;
Item2::~Item2() = default;

// Which fields travel where: designer fields come from templates, and only the ones a saved run
// needs are saved; runtime fields never come from templates, and only some are saved. Handles to
// scene objects are found again at start-up and are not described.
// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kCreatedItemTextKey{"Item2", "createEffects/*/descriptor"};
const engine::TextKeyField kAddedModifierTextKey{"Item2", "addModifiers/*/descriptionKey"};

void Item2::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "isAvailableInDemo", isAvailableInDemo, engine::kNoSave);
  Field(v, "isStandard", isStandard, engine::kNoSave);
  // Derived again from the object's name in OnFirstFrame, which overwrites any value read here.
  Field(v, "displayName", displayName, engine::kRunTimeOnly);
  Field(v, "itemType", itemType);
  Field(v, "rarity", rarity);
  Field(v, "originalCost", originalCost);
  Field(v, "cost", cost, engine::kNoTemplate);
  Field(v, "isOwned", isOwned, engine::kRunTimeOnly);
  Field(v, "playType", playType);
  Field(v, "costs", costs);
  Field(v, "sigilEnergy", sigilEnergy, engine::kNoSave);
  Field(v, "charges", charges, engine::kNoSave);
  // OnFirstFrame sets this to 0, so a partly filled charge does not outlast start-up.
  Field(v, "currentCharges", currentCharges, engine::kRunTimeOnly);
  Field(v, "playerAnimation", playerAnimation);
  Field(v, "descriptions", descriptions);
  Field(v, "moveArea", moveArea, engine::kNoSave);
  Field(v, "moveDistance", moveDistance, engine::kNoSave);
  Field(v, "validForZones", validForZones, engine::kNoSave);
  Field(v, "validForCharacters", validForCharacters, engine::kNoSave);
  Field(v, "combatEffects", combatEffects);
  Field(v, "usesLimits", usesLimits);
  Field(v, "createEffects", createEffects);
  Field(v, "modifiers", modifiers);
  Field(v, "movementEffects", movementEffects);
  Field(v, "modifierModifiers", modifierModifiers, engine::kNoSave);
  Field(v, "addModifiers", addModifiers);
  Field(v, "activeItemStatusEffects", activeItemStatusEffects);
  Field(v, "contextMenuOptions", contextMenuOptions);
  Field(v, "modifierTotals", modifierTotals, engine::kRunTimeOnly);
  Field(v, "effectTotals", effectTotals, engine::kRunTimeOnly);
  Field(v, "appliedModifierModifiers", appliedModifierModifiers, engine::kNoTemplate);
  // OnFirstFrame relies on this list coming back with a saved item: it looks here for the "Run
  // modifier" entry and would otherwise add the run's bonus a second time.
  Field(v, "appliedModifiers", appliedModifiers, engine::kNoTemplate);
  Field(v, "isDiscounted", isDiscounted, engine::kNoTemplate);
  Field(v, "canBeComboed", canBeComboed, engine::kRunTimeOnly);
  Field(v, "isChosenAsComboRecepient", isChosenAsComboRecepient, engine::kRunTimeOnly);
  Field(v, "isForSale", isForSale, engine::kNoTemplate);
  Field(v, "destroyed", destroyed, engine::kNoTemplate);
  Field(v, "lastNumberOfModifiers", lastNumberOfModifiers, engine::kRunTimeOnly);
}

// ---- Areas around the item ----

void Item2::FindItemsAndGridsinArea(std::vector<Ref<Item2>>& items,
                                    std::vector<Ref<GridSquare>>& grids,
                                    const std::vector<Area>& areas, AreaDistance areaDistance,
                                    std::vector<Ref<Item2>>* connectingItems,
                                    const std::vector<ItemType>* validTypes) {
  // Methods that search around this item build a short-lived ItemAreaSearch on it, while those
  // that only sort, list or translate call its static functions. The search rules live there, so a
  // change to them belongs in that class.
  ItemAreaSearch(*this).FindItemsAndGrids(items, grids, areas, areaDistance, connectingItems,
                                          validTypes);
}

Item2::Area Item2::TranslateArea(Area area, const engine::Transform& transform) {
  return ItemAreaSearch::TranslateArea(area, transform);
}

std::vector<engine::GameObject*> Item2::FindGridSpaces() {
  return ItemAreaSearch(*this).FindGridSpaces();
}

std::vector<Ref<Item2>> Item2::GetAllItemsInGrid() { return ItemAreaSearch::GetAllItemsInGrid(); }

std::vector<Ref<Item2>> Item2::SortItemsByPosition(std::vector<Ref<Item2>> items) {
  // The list arrives by value and is moved on, so a caller that passes its own list by copy keeps
  // its order and works with the returned one.
  return ItemAreaSearch::SortItemsByPosition(std::move(items));
}

std::vector<Ref<Item2>> Item2::SortByDistance(std::vector<Ref<Item2>> items) {
  return ItemAreaSearch::SortByDistance(std::move(items));
}

std::vector<Ref<Item2>> Item2::SortByDistanceY(std::vector<Ref<Item2>> items) {
  return ItemAreaSearch::SortByDistanceY(std::move(items));
}

void Item2::TestAtVector(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids,
                         engine::Vec2 position) {
  ItemAreaSearch(*this).TestAtVector(items, grids, position);
}

void Item2::TestAtVectorPublic(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids,
                               engine::Vec2 position) {
  ItemAreaSearch::TestAtVectorPublic(items, grids, position);
}

void Item2::TestInLine(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids,
                       engine::Vec2 startPosition, engine::Vec2 direction,
                       AreaDistance areaDistance, const std::vector<ItemType>* itemTypes) {
  ItemAreaSearch(*this).TestInLine(items, grids, startPosition, direction, areaDistance, itemTypes);
}

// ---- Item life and queries ----

std::string Item2::GetDisplayName(const std::string& name) {
  // "Iron Sword Variant(Clone)" loses "(Clone)", is cut at 11 before "Variant", then trimmed and
  // put in capitals: "IRON SWORD". StartProperties uses the same result as the default modifier
  // name and as the origin of handed-over modifiers, so a change here alters those keys too.
  std::string base = name.substr(0, name.find('('));
  size_t lower = base.find("variant");
  size_t upper = base.find("Variant");
  // npos is the largest size_t, so a plain `max` of the two positions would choose "not found"
  // whenever one spelling is missing. The cases with none or one are therefore sorted out before
  // `max` is used.
  if (lower == std::string::npos && upper == std::string::npos)
    return engine::ToUpper(engine::Trim(base));
  // Of the two spellings, the one that first appears later decides the cut.
  size_t cut = lower == std::string::npos   ? upper
               : upper == std::string::npos ? lower
                                            : std::max(lower, upper);
  return engine::ToUpper(engine::Trim(base.substr(0, cut)));
}

void Item2::OnFirstFrame() {
  canBeComboed = true;
  player = engine::World::FindObjectOfType<Player>();
  // The registered instance comes first; the scene search serves only when none is set.
  gameManager = GameManager::Instance.Get() ? GameManager::Instance.Get()
                                            : engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sortingOrder = 14;
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  carving = gameObject()->GetComponent<Carving>();
  displayName = GetDisplayName(gameObject()->name());
  // Must come before GetEffectTotals, so that the item's modifiers already have their default
  // areas, types and names when the totals are taken.
  StartProperties();
  GetEffectTotals();
  currentCharges = 0;

  // The run variant's bonus damage; a reloaded item already carries its "Run modifier".
  auto bonus = RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::bonusDamage);
  // The match is by name alone, so this text and the name given to the new modifier below must
  // stay the same.
  bool hasRunModifier = std::any_of(appliedModifiers.begin(), appliedModifiers.end(),
                                    [](const auto& m) { return m && m->name == "Run modifier"; });
  if (bonus && ShareItemTypes(bonus->itemTypes, {ItemType::Weapon}) && !hasRunModifier) {
    auto modifier = std::make_shared<Modifier>();
    modifier->name = "Run modifier";
    modifier->length = Modifier::Length::permanent;
    auto effect = std::make_shared<Effect>();
    effect->type = Effect::Type::Damage;
    // The run property holds a percentage: 25 becomes 0.25. The cast comes before the division,
    // since whole-number division would turn 25 into 0.
    effect->value = static_cast<float>(bonus->value) / 100.0f;
    effect->mathematicalType = Effect::MathematicalType::multiplicative;
    effect->target = Effect::Target::unspecified;
    modifier->effects->push_back(effect);
    appliedModifiers.push_back(modifier);
  }

  if (auto* meta = engine::World::FindObjectOfType<MetaProgressSaveManager>())
    meta->FindNewItem(gameObject());
}

void Item2::StartProperties() {
  // Only an untouched counter is filled. A limit of 3 that comes back from a save with 1 use left
  // stays at 1, and one at 0 stays used up.
  for (const auto& uses : usesLimits)
    if (uses && uses->currentValue == kUnset) uses->currentValue = uses->value;
  // Shared by the loops below; a null trigger is let through, so they need to check only their own
  // entries.
  auto complete = [this](const std::shared_ptr<Trigger>& trigger) {
    if (trigger) SetTriggerToSelf(*trigger);
  };
  for (const auto& e : movementEffects)
    if (e) complete(e->trigger);
  for (const auto& e : combatEffects)
    if (e) complete(e->trigger);
  for (const auto& e : createEffects)
    if (e) complete(e->trigger);
  // Worked out from the object's name rather than read from `displayName`, so this method does not
  // depend on that field being set first.
  const std::string key = GetDisplayName(gameObject()->name());
  for (const auto& m : modifiers) {
    if (!m) continue;
    complete(m->trigger);
    // Empty lists mean the designer left them open: the modifier then targets this item itself and
    // any item type. Lists with entries are not touched.
    if (m->areasToModify.empty()) m->areasToModify = SharedList<Area>{Area::self};
    if (m->typesToModify.empty()) m->typesToModify = SharedList<ItemType>{ItemType::Any};
    if (m->name.empty()) m->name = key;
    // Only an item's own modifiers lack an origin; handed-over ones keep their giver's.
    if (m->origin.empty()) {
      // Setting the origin also closes this branch for later passes: once it is "self", a further
      // run leaves the length as it is.
      m->lengthForThisModifier = Modifier::Length::permanent;
      m->origin = "self";
    }
  }
  for (const auto& add : addModifiers) {
    if (!add) continue;
    complete(add->trigger);
    Modifier* m = add->modifier.get();
    // An entry without a modifier has still had its outer trigger completed above.
    if (!m) continue;
    complete(m->trigger);
    if (m->areasToModify.empty()) m->areasToModify = SharedList<Area>{Area::self};
    if (m->typesToModify.empty()) m->typesToModify = SharedList<ItemType>{ItemType::Any};
    if (m->name.empty()) m->name = key;
    // Unlike the loop above, length and origin are written on every pass. The length comes from
    // the surrounding record, and the origin names this item as the giver. Since that origin is
    // not empty, the receiver's own StartProperties does not turn the modifier into a permanent
    // one of its own.
    m->lengthForThisModifier = add->lengthForThisModifier;
    m->origin = key;
  }
}

void Item2::AddCharge(int32_t amount) {
  // An item without charges has nothing to fill; counting up to kUnset would fire at once.
  if (charges == kUnset) return;
  // Summed wide and held in range: an absurd gain must not overflow the counter.
  const int64_t sum = int64_t{currentCharges} + amount;
  currentCharges = static_cast<int32_t>(std::clamp<int64_t>(
      sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // With `charges` 5 and a counter at 4, a gain of 3 makes 7: the item fires and keeps 2 towards
  // the next charge. One call fires at most once.
  if (currentCharges >= charges) {
    // Taken off before the event is raised, so a reaction that adds charge to this item again
    // starts from the reduced counter and does not fire the same charge twice.
    currentCharges -= charges;
    GameFlowManager* flow = gameFlowManager.Get();
    // The handle may be empty, for instance before the first frame, so it is looked up and kept
    // for the next call. If the scene has no flow manager, the charge is spent without a reaction.
    if (!flow) {
      flow = engine::World::FindObjectOfType<GameFlowManager>();
      gameFlowManager = flow;
    }
    // The charged item is the cause, so only reactions watching this item fire.
    if (flow)
      flow->ConsiderAllEffectsPublic(Trigger::ActionTrigger::onFullCharge, Ref<Item2>(this));
  }
  // Comes last and reads the member again, so the display also gets any change that reactions made
  // to the counter. It runs whether or not the item fired.
  if (ItemMovement* handle = itemMovement.Get()) handle->SetCharges(currentCharges);
}

bool Item2::ShareItemTypes(const std::vector<ItemType>& a, const std::vector<ItemType>& b) {
  // The `game::` prefix is required: without it the name would find this member and the call would
  // recurse without end.
  return game::ShareItemTypes(a, b);
}

std::vector<Ref<Item2>> Item2::FilterByTypes(const std::vector<ItemType>& types,
                                             const std::vector<Ref<Item2>>& items) {
  std::vector<Ref<Item2>> out;
  // Keeps the order and any duplicates of the input; references whose item is gone are dropped.
  for (const Ref<Item2>& item : items)
    if (Item2* i = item.Get(); i && ShareItemTypes(i->itemType, types)) out.push_back(item);
  return out;
}

std::vector<Item2::ItemType> Item2::GetAllItemTypesExcluding(
    const std::vector<ItemType>* excluded) {
  std::vector<ItemType> out;
  // Steps through the numeric values from `Any` to `Core`, both included, so it depends on the
  // enum having no gaps and on `Core` staying last. A type added after `Core` would be left out.
  // `Any` itself is in the result unless the caller excludes it, and a null list excludes nothing.
  for (int32_t v = static_cast<int32_t>(ItemType::Any); v <= static_cast<int32_t>(ItemType::Core);
       ++v) {
    auto t = static_cast<ItemType>(v);
    if (!excluded || !Contains(*excluded, t)) out.push_back(t);
  }
  return out;
}

namespace {

using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

// Returns a pointer to the director's own list, not a copy, or null when the scene has no
// director. Use it at once and do not keep it, as it is valid only while the director lives.
const TemplateList* SpawnPool() {
  GameManager* director = GameManager::Instance.Get();
  if (!director) director = engine::World::FindObjectOfType<GameManager>();
  return director ? &director->itemsToSpawn : nullptr;
}

}  // namespace

std::shared_ptr<engine::Template> Item2::ChooseRandomFromList(const TemplateList& list) {
  // A pointer lets the draw switch to the spawn pool without copying either list.
  const TemplateList* from = &list;
  if (from->empty()) from = SpawnPool();
  // Nothing to draw from anywhere: the caller makes nothing rather than indexing an empty list.
  if (!from || from->empty()) return nullptr;
  // The result is used directly as an index, so this relies on the upper bound of Range being
  // exclusive: a list of 3 gives 0, 1 or 2.
  return (*from)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from->size())))];
}

std::shared_ptr<engine::Template> Item2::ChooseRandomAndRemoveFromList(TemplateList& list) {
  // An emptied list falls back to the spawn pool through the method above. That draw removes
  // nothing, so the pool stays whole and the same template can come up again.
  if (list.empty()) return ChooseRandomFromList({});
  auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  // Copied out before the erase, which moves the later entries down over this slot. The copy keeps
  // the template alive for the caller.
  std::shared_ptr<engine::Template> chosen = list[index];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return chosen;
}

GameManager* Item2::RunDirector() {
  // Looks the director up only when the handle is empty, first by instance and then by scene
  // search, and keeps what it finds. This lets it work before OnFirstFrame has run. The result can
  // still be null, so callers must check it.
  if (!gameManager) gameManager = GameManager::Instance;
  if (!gameManager) gameManager = engine::World::FindObjectOfType<GameManager>();
  return gameManager.Get();
}

GameFlowManager* Item2::CombatFlow() {
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  return gameFlowManager.Get();
}

}  // namespace game
