/*
 * Lists the older item's data for the field visitor and builds its run-time state at the first
 * frame: counters are refilled, handles looked up, the name derived and the designer lists copied.
 * The two static sweeps work on the live items of the scene from outside, one for the combat
 * counters and one for the sprite colour. Values set in the first frame replace whatever the
 * visitor put in those fields before.
 */
#include "items/Item.h"

#include <algorithm>
#include <utility>

#include "backpack/ItemMovement.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;

PD_REGISTER_COMPONENT(Item) {}

// The lists and the name are taken by value and moved in. Fields without a parameter keep their
// header defaults, so a modifier built this way is stackable, applies `inGrid` and lasts
// `whileActive`.
Item::Modifier::Modifier(std::vector<EffectArea> effectAreas_,
                         std::vector<ItemType> itemTypesToModify_, Type type_, std::string name_,
                         int32_t amount_)
    : effectAreas(std::move(effectAreas_)),
      itemTypesToModify(std::move(itemTypesToModify_)),
      type(type_),
      name(std::move(name_)),
      amount(amount_) {}

std::shared_ptr<Item::Modifier> Item::Modifier::Clone() const {
  // The area and type lists are copied with their elements, so editing the clone's lists leaves
  // this modifier's alone.
  return std::make_shared<Modifier>(*this);
}

void Item::Modifier::Describe(engine::FieldVisitor& v) {
  Field(v, "effectAreas", effectAreas);
  Field(v, "itemTypesToModify", itemTypesToModify);
  Field(v, "stackable", stackable);
  Field(v, "inverseModifier", inverseModifier);
  Field(v, "type", type);
  Field(v, "name", name);
  Field(v, "amount", amount);
  Field(v, "whenApplied", whenApplied);
  Field(v, "lasts", lasts);
  Field(v, "statusEffectToAddThroughModifier", statusEffectToAddThroughModifier);
}

Item::Combo::Combo(std::vector<EffectArea> effectAreas_, std::vector<ItemType> itemTypesToModify_,
                   ComboType comboType_)
    : effectAreas(std::move(effectAreas_)),
      itemTypesToModify(std::move(itemTypesToModify_)),
      comboType(comboType_) {}

void Item::Combo::Describe(engine::FieldVisitor& v) {
  Field(v, "effectAreas", effectAreas);
  Field(v, "itemTypesToModify", itemTypesToModify);
  Field(v, "comboType", comboType);
}

Item::Item() = default;
Item::~Item() = default;

// Designer data and the counters a save keeps; the handles are taken from the object again at
// the first frame.
void Item::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "rarity", rarity);
  Field(v, "displayName", displayName);
  Field(v, "itemType", itemType);
  Field(v, "playType", playType);
  Field(v, "displayDesc", displayDesc);
  Field(v, "startingDisplayDescriptors", startingDisplayDescriptors);
  Field(v, "willLock", willLock);
  Field(v, "isLocked", isLocked);
  Field(v, "cost", cost);
  Field(v, "isForSale", isForSale);
  Field(v, "damageOnPickUp", damageOnPickUp);
  Field(v, "destroyOnDrop", destroyOnDrop);
  Field(v, "damage", damage);
  Field(v, "currentDamage", currentDamage);
  Field(v, "damageAll", damageAll);
  Field(v, "currentDamageAll", currentDamageAll);
  Field(v, "APCost", APCost);
  Field(v, "uses", uses);
  Field(v, "usesPerCombat", usesPerCombat);
  Field(v, "currentUsesPerCombat", currentUsesPerCombat);
  Field(v, "healthRecovery", healthRecovery);
  Field(v, "currentHealthRecovery", currentHealthRecovery);
  Field(v, "maxHPAdd", maxHPAdd);
  Field(v, "currentMaxHPAdd", currentMaxHPAdd);
  Field(v, "addArmorActive", addArmorActive);
  Field(v, "currentaddArmorActive", currentaddArmorActive);
  Field(v, "addArmorPassive", addArmorPassive);
  Field(v, "currentaddArmorPassive", currentaddArmorPassive);
  Field(v, "currentUses", currentUses);
  Field(v, "increaseAP", increaseAP);
  Field(v, "increaseAPCurrent", increaseAPCurrent);
  Field(v, "coolDown", coolDown);
  Field(v, "currentCoolDown", currentCoolDown);
  Field(v, "currentCoolingDown", currentCoolingDown);
  Field(v, "chanceOfRareItems", chanceOfRareItems);
  Field(v, "replaceWithGameObject", replaceWithGameObject);
  Field(v, "statusEffectsToAdd", statusEffectsToAdd);
  Field(v, "startingStatusEffectsToAdd", startingStatusEffectsToAdd);
  Field(v, "itemMovement", itemMovement, engine::kRunTimeOnly);
  Field(v, "changeSprites", changeSprites);
  Field(v, "canBeRotated", canBeRotated);
  Field(v, "spriteRenderer", spriteRenderer, engine::kRunTimeOnly);
  Field(v, "playerAnimation", playerAnimation);
  Field(v, "comboProperties", comboProperties);
  Field(v, "myModifiers", myModifiers);
  Field(v, "myStartingModifiers", myStartingModifiers);
  Field(v, "modifiers", modifiers);
  Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  Field(v, "boxCollider2D", boxCollider2D, engine::kRunTimeOnly);
  Field(v, "canBeComboed", canBeComboed);
}

std::string Item::DisplayNameOf(const std::string& objectName) {
  // Without a "(", `find` gives npos and `substr` takes the whole name.
  std::string name = objectName.substr(0, objectName.find('('));
  const size_t lower = name.find("variant");
  const size_t upper = name.find("Variant");
  // Cut before the later of the two, where only one occurs that one.
  size_t cut = std::string::npos;
  // With both spellings, "variant Axe Variant(Clone)" has them at 0 and 12; the cut at 12 leaves
  // "variant Axe ".
  if (lower != std::string::npos && upper != std::string::npos)
    cut = std::max(lower, upper);
  else if (lower != std::string::npos)
    cut = lower;
  else
    cut = upper;
  // When neither spelling occurs, `cut` took npos from `upper` and the name stays whole. The test
  // is needed, as `erase` throws on a position past the end.
  if (cut != std::string::npos) name.erase(cut);
  return name;
}

void Item::OnFirstFrame() {
  ResetBeforeAndAfterCombat();
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  // Replaces any described name, so renaming an item means renaming its object.
  displayName = DisplayNameOf(gameObject()->name());
  currentUses = uses;
  // This copies pointers, not modifiers. Adding to or removing from one list leaves the other as
  // it was, but a change inside a modifier shows through both.
  myStartingModifiers = myModifiers;
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  boxCollider2D = gameObject()->GetComponent<engine::BoxCollider2D>();
  gameManager = engine::World::FindObjectOfType<GameManager>();
  modifiers.clear();
  startingDisplayDescriptors = displayDesc;
  startingStatusEffectsToAdd = statusEffectsToAdd;
  // The list copied just above shares its effects with this one and so cannot preserve their
  // values. Each effect therefore stores its own starting value, which stays readable after
  // `value` changes. Null entries are passed over.
  for (const auto& effect : statusEffectsToAdd)
    if (effect) effect->startingValue = effect->value;
}

void Item::ResetBeforeAndAfterCombat() {
  // Only the running countdown is cleared; the `coolDown` length stays. Uses are set rather than
  // added, so calling this twice, before and after a fight, gives the same result as once.
  currentCoolingDown = 0;
  currentUsesPerCombat = usesPerCombat;
}

void Item::ResetAllBeforeAndAfterCombat() {
  for (Item* item : engine::World::FindObjectsOfType<Item>()) item->ResetBeforeAndAfterCombat();
}

void Item::WhitenAll() {
  for (Item* item : engine::World::FindObjectsOfType<Item>()) {
    // The kept handle is empty until the item's first frame has run, so the renderer is then
    // looked up on the object for this call without being stored. An item with no renderer is
    // skipped.
    engine::SpriteRenderer* sprite =
        item->spriteRenderer ? item->spriteRenderer.Get()
                             : item->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (sprite) sprite->color = engine::Color::White();
  }
}

}  // namespace game
