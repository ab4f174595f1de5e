// The item model: constructor defaults, shallow clones and what they share, and how an item
// travels through templates and saves.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/Template.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/Item2.h"

using game::Item2;
using nlohmann::json;
using Keys = std::set<std::string>;
using Lines = std::vector<std::string>;

namespace {

using Area = Item2::Area;
using ItemType = Item2::ItemType;
using Length = Item2::Modifier::Length;

// Creates the object in the current world, so the calling test must have an Engine alive before
// it. The tests here declare one locally or get it from the save fixture. The pointer is not owned
// by the caller.
Item2* NewItem(const std::string& name = "Sword") {
  return engine::GameObject::Create(name)->AddComponent<Item2>();
}

// Collects names only, without order or values, so comparing two sets shows both missing and
// surplus keys. The argument has to be an object: key() throws for the elements of an array.
Keys KeysOf(const json& object) {
  Keys keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

// ---- Constructor defaults ----

TEST(Item2Defaults, FreshItem) {
  // Has to come before the item, which is created inside the engine's world, and outlives it as
  // the first local of the test.
  engine::Engine e;
  Item2* item = NewItem();
  EXPECT_FALSE(item->isAvailableInDemo);
  EXPECT_TRUE(item->isStandard);
  EXPECT_EQ(item->displayName, "");
  EXPECT_EQ(item->itemType, std::vector<ItemType>{ItemType::Weapon});
  EXPECT_EQ(item->rarity, Item2::Rarity::Common);
  // originalCost, charges and currentCharges all start at -999 and not at 0, so code that reads
  // them must be ready for a negative number. Only cost starts at a usable amount, 10.
  EXPECT_EQ(item->originalCost, -999);
  EXPECT_EQ(item->cost, 10);
  EXPECT_FALSE(item->isOwned);
  EXPECT_EQ(item->playType, Item2::PlayType::Active);
  EXPECT_TRUE(item->costs.empty());
  EXPECT_EQ(item->sigilEnergy, 0);
  EXPECT_EQ(item->charges, -999);
  EXPECT_EQ(item->currentCharges, -999);
  EXPECT_EQ(item->playerAnimation, Item2::PlayerAnimation::Attack);
  EXPECT_EQ(item->moveArea, Area::self);
  EXPECT_EQ(item->moveDistance, Item2::AreaDistance::all);
  EXPECT_TRUE(item->validForZones.empty());
  EXPECT_TRUE(item->validForCharacters.empty());
  EXPECT_TRUE(item->combatEffects.empty() && item->usesLimits.empty() &&
              item->createEffects.empty() && item->modifiers.empty() &&
              item->movementEffects.empty() && item->modifierModifiers.empty() &&
              item->addModifiers.empty() && item->activeItemStatusEffects.empty() &&
              item->contextMenuOptions.empty() && item->modifierTotals.empty() &&
              item->effectTotals.empty() && item->appliedModifierModifiers.empty() &&
              item->appliedModifiers.empty());
  // The flags are joined in one check, so a failure says that one of them started as true but not
  // which one. The list check above works the same way.
  EXPECT_FALSE(item->isDiscounted || item->canBeComboed || item->isChosenAsComboRecepient ||
               item->isForSale || item->destroyed || item->CreateFromBox);
  EXPECT_EQ(item->lastNumberOfModifiers, 0);
  // Adding the component does not look up managers or neighbouring components. Code that runs on a
  // fresh item has to expect each of these links to be unset.
  EXPECT_FALSE(item->itemMovement.WasSet() || item->player.WasSet() || item->gameManager.WasSet() ||
               item->gameFlowManager.WasSet() || item->cR8Manager.WasSet() ||
               item->tutorialManager.WasSet() || item->carving.WasSet() ||
               item->spriteRenderer.WasSet());
}

TEST(Item2Defaults, Records) {
  // The records are plain objects and need no engine. A default trigger is not empty: it fires
  // onUse, for type Any, in the item's own area, so content may leave these out and still get a
  // working trigger.
  Item2::Trigger trigger;
  EXPECT_EQ(trigger.trigger, Item2::Trigger::ActionTrigger::onUse);
  EXPECT_EQ(trigger.types, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(trigger.areas, std::vector<Area>{Area::self});
  EXPECT_EQ(trigger.areaDistance, Item2::AreaDistance::all);

  Item2::Effect effect;
  EXPECT_EQ(effect.type, Item2::Effect::Type::Damage);
  EXPECT_EQ(effect.value, 0.0f);
  EXPECT_EQ(effect.target, Item2::Effect::Target::unspecified);
  EXPECT_EQ(effect.mathematicalType, Item2::Effect::MathematicalType::summative);
  EXPECT_TRUE(effect.itemStatusEffect.empty());

  Item2::EffectTotal total;
  // Records point to their parts through pointers that start null, so code that walks a new total,
  // combat effect or add-modifier must check them before use.
  EXPECT_FALSE(total.trigger || total.effect);
  EXPECT_TRUE(total.effectPieces.empty());
  EXPECT_EQ(total.multiplier, 0.0f);

  Item2::EffectTotal::EffectPiece piece;
  EXPECT_EQ(piece.name, "");
  EXPECT_EQ(piece.value, 0.0f);
  // A piece counts once by default, not zero times. The piece of a ModifierTotal, checked further
  // down, is tested without such a count.
  EXPECT_EQ(piece.numberOfTimes, 1);
  EXPECT_EQ(piece.mathematicalType, Item2::Effect::MathematicalType::summative);

  Item2::ItemStatusEffect mark;
  EXPECT_EQ(mark.type, Item2::ItemStatusEffect::Type::disabled);
  EXPECT_EQ(mark.length, Item2::ItemStatusEffect::Length::whileActive);
  EXPECT_EQ(mark.num, 0);
  EXPECT_EQ(mark.source, "");
  EXPECT_TRUE(mark.prefabs.empty());

  Item2::LimitedUses uses;
  EXPECT_EQ(uses.type, Item2::LimitedUses::Type::total);
  EXPECT_EQ(uses.value, 0.0f);
  // The remaining uses start at -999 while the limit itself starts at 0, so a limit that was never
  // set up differs from one that is used up.
  EXPECT_EQ(uses.currentValue, -999.0f);

  Item2::CombattEffect combat;
  EXPECT_FALSE(combat.trigger || combat.effect);

  Item2::MovementEffect move;
  EXPECT_FALSE(move.trigger);
  EXPECT_TRUE(move.itemsToMove.empty());
  EXPECT_EQ(move.movementAmount.x, 0.0f);
  EXPECT_EQ(move.movementAmount.y, 0.0f);
  EXPECT_EQ(move.rotationAmount, 0.0f);
  EXPECT_EQ(move.movementType, Item2::MovementEffect::MovementType::global);
  EXPECT_EQ(move.movementLength, Item2::MovementEffect::MovementLength::oneSpace);

  Item2::Modifier modifier;
  EXPECT_EQ(modifier.descriptionKey, "");
  EXPECT_EQ(modifier.triggerKey, "");
  EXPECT_EQ(modifier.name, "");
  EXPECT_EQ(modifier.origin, "");
  EXPECT_EQ(modifier.replaceXOverrideValue, -999.0f);
  EXPECT_FALSE(modifier.trigger);
  EXPECT_TRUE(modifier.effects.empty() && modifier.typesToModify.empty() &&
              modifier.areasToModify.empty());
  EXPECT_EQ(modifier.areaDistance, Item2::AreaDistance::all);
  // The two durations of a modifier have different defaults: length is whileActive and
  // lengthForThisModifier is permanent. An AddModifier starts its field of that same name at
  // whileActive, so neither default can be inferred from the other.
  EXPECT_EQ(modifier.length, Length::whileActive);
  EXPECT_FALSE(modifier.stackable);
  EXPECT_EQ(modifier.lengthForThisModifier, Length::permanent);

  Item2::ModifierTotal modifierTotal;
  EXPECT_FALSE(modifierTotal.trigger || modifierTotal.modifier);
  EXPECT_TRUE(modifierTotal.effectPieces.empty());
  Item2::ModifierTotal::EffectPiece modifierPiece;
  EXPECT_EQ(modifierPiece.name, "");
  EXPECT_EQ(modifierPiece.value, 0.0f);
  EXPECT_EQ(modifierPiece.mathematicalType, Item2::Effect::MathematicalType::summative);

  Item2::AddModifier add;
  EXPECT_EQ(add.descriptionKey, "");
  EXPECT_FALSE(add.trigger || add.modifier);
  EXPECT_TRUE(add.typesToModify.empty() && add.areasToModify.empty());
  EXPECT_EQ(add.areaDistance, Item2::AreaDistance::all);
  EXPECT_EQ(add.lengthForThisModifier, Length::whileActive);

  Item2::CreateEffect create;
  EXPECT_FALSE(create.trigger);
  EXPECT_EQ(create.createType, Item2::CreateEffect::CreateType::set);
  EXPECT_TRUE(create.areasToCreateTheItem.empty() && create.itemsToCreate.empty() &&
              create.typesToCreate.empty() && create.raritiesToCreate.empty());
  EXPECT_EQ(create.descriptor, "");

  Item2::Cost cost;
  // A new cost counts as an original one; FillItem has to switch this off to move it away from the
  // default.
  EXPECT_TRUE(cost.originalCost);
  EXPECT_EQ(cost.type, Item2::Cost::Type::energy);
  EXPECT_EQ(cost.baseValue, 0);
  EXPECT_EQ(cost.currentValue, 0);
  EXPECT_EQ(cost.source, "");
  EXPECT_TRUE(cost.costModifiers.empty());

  Item2::Cost::CostModifier costModifier;
  EXPECT_EQ(costModifier.length, Length::whileActive);
  EXPECT_EQ(costModifier.value, 0);

  game::ContextMenuButtonAndCost option;
  EXPECT_EQ(option.type, game::ContextMenuButtonType::useItem);
  EXPECT_TRUE(option.costs.empty());
}

// Each new record gets lists of its own; only clones share.
TEST(Item2Defaults, NewRecordsShareNoLists) {
  // These lists are shared when copied, so an empty list that all new records had in common would
  // be easy to create by accident. Then adding Gem to one modifier would add it to every other;
  // the push below shows that the second list stays empty.
  Item2::Modifier a, b;
  EXPECT_FALSE(a.effects.SharesWith(b.effects));
  EXPECT_FALSE(a.typesToModify.SharesWith(b.typesToModify));
  a.typesToModify->push_back(ItemType::Gem);
  EXPECT_TRUE(b.typesToModify.empty());
  Item2::Effect e1, e2;
  EXPECT_FALSE(e1.itemStatusEffect.SharesWith(e2.itemStatusEffect));
  Item2::ItemStatusEffect m1, m2;
  EXPECT_FALSE(m1.prefabs.SharesWith(m2.prefabs));
}

TEST(Item2Defaults, QueueEntriesTakeItemThenEffect) {
  engine::Engine e;
  Item2* item = NewItem();
  auto total = std::make_shared<Item2::EffectTotal>();
  // The constructor takes the item first and the effect second. The entry holds the same total and
  // not a copy, so changes made to the total afterwards are seen through the queue.
  Item2::ActiveEffect entry(item, total);
  EXPECT_EQ(entry.item.Get(), item);
  EXPECT_EQ(entry.effect, total);
  auto modifier = std::make_shared<Item2::Modifier>();
  // The second member is called effect here as well, although it holds a Modifier.
  Item2::ActiveModifiers modifierEntry(item, modifier);
  EXPECT_EQ(modifierEntry.item.Get(), item);
  EXPECT_EQ(modifierEntry.effect, modifier);
}

// ---- Clones and sharing ----

TEST(Item2Clone, EffectCopiesScalarsAndSharesItsMarks) {
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  // Each scalar below is set to something other than its default, so a field that Clone forgets
  // shows up as a difference.
  Item2::Effect source;
  source.type = Item2::Effect::Type::ItemStatusEffect;
  source.value = 3.5f;
  source.target = Item2::Effect::Target::allEnemies;
  source.mathematicalType = Item2::Effect::MathematicalType::multiplicative;
  source.itemStatusEffect->push_back(mark);

  std::shared_ptr<Item2::Effect> clone = source.Clone();
  ASSERT_TRUE(clone);
  EXPECT_NE(clone.get(), &source);
  EXPECT_EQ(clone->type, source.type);
  EXPECT_EQ(clone->value, 3.5f);
  EXPECT_EQ(clone->target, source.target);
  EXPECT_EQ(clone->mathematicalType, source.mathematicalType);
  ASSERT_EQ(clone->itemStatusEffect.size(), 1u);
  // The copy is shallow: the list entry is the very same mark object, not an equal one.
  EXPECT_EQ(clone->itemStatusEffect[0], mark);

  // A total's amount changes on its own clone, never on the designer's effect...
  clone->value = 10;
  clone->target = Item2::Effect::Target::player;
  EXPECT_EQ(source.value, 3.5f);
  EXPECT_EQ(source.target, Item2::Effect::Target::allEnemies);
  // ...while the list of marks is one list.
  EXPECT_TRUE(clone->itemStatusEffect.SharesWith(source.itemStatusEffect));
  // Adding through the clone makes the source's list grow from one entry to two. Code that wants
  // to change the marks of a single total must give it a list of its own first, or every clone
  // changes along with it.
  clone->itemStatusEffect->push_back(std::make_shared<Item2::ItemStatusEffect>());
  EXPECT_EQ(source.itemStatusEffect.size(), 2u);
}

TEST(Item2Clone, ItemStatusEffectSharesItsTemplates) {
  Item2::ItemStatusEffect source;
  source.type = Item2::ItemStatusEffect::Type::spawnsEvent;
  source.length = Item2::ItemStatusEffect::Length::combats;
  source.num = 2;
  source.source = "Lantern";
  // A null entry is enough, because the test asks only whether both sides use one list and never
  // looks into a template.
  source.prefabs->push_back(nullptr);

  auto clone = source.Clone();
  EXPECT_EQ(clone->type, source.type);
  EXPECT_EQ(clone->length, source.length);
  EXPECT_EQ(clone->num, 2);
  EXPECT_EQ(clone->source, "Lantern");
  clone->num = 1;
  clone->source = "Other";
  EXPECT_EQ(source.num, 2);
  EXPECT_EQ(source.source, "Lantern");
  EXPECT_TRUE(clone->prefabs.SharesWith(source.prefabs));
  // Removal goes through to the source just as adding does: clearing the clone's list leaves the
  // source without templates.
  clone->prefabs->clear();
  EXPECT_TRUE(source.prefabs.empty());
}

TEST(Item2Clone, ModifierSharesTriggerAndLists) {
  Item2::Modifier source;
  source.descriptionKey = "d1";
  source.triggerKey = "t1";
  source.replaceXOverrideValue = 4;
  // The trigger is a shared pointer and the three lists are shared lists; everything else set here
  // is copied by value. The checks after Clone follow that split.
  source.trigger = std::make_shared<Item2::Trigger>();
  source.effects->push_back(std::make_shared<Item2::Effect>());
  source.typesToModify->push_back(ItemType::Weapon);
  source.areasToModify->push_back(Area::adjacent);
  source.areaDistance = Item2::AreaDistance::closest;
  source.length = Length::forCombat;
  source.name = "Whetstone";
  source.stackable = true;
  source.origin = "self";
  source.lengthForThisModifier = Length::forTurn;

  auto clone = source.Clone();
  EXPECT_EQ(clone->descriptionKey, "d1");
  EXPECT_EQ(clone->triggerKey, "t1");
  EXPECT_EQ(clone->replaceXOverrideValue, 4.0f);
  EXPECT_EQ(clone->areaDistance, Item2::AreaDistance::closest);
  EXPECT_EQ(clone->length, Length::forCombat);
  EXPECT_EQ(clone->name, "Whetstone");
  EXPECT_TRUE(clone->stackable);
  EXPECT_EQ(clone->origin, "self");
  EXPECT_EQ(clone->lengthForThisModifier, Length::forTurn);

  EXPECT_EQ(clone->trigger, source.trigger);
  EXPECT_EQ(clone->effects[0], source.effects[0]);
  EXPECT_TRUE(clone->effects.SharesWith(source.effects));
  EXPECT_TRUE(clone->typesToModify.SharesWith(source.typesToModify));
  EXPECT_TRUE(clone->areasToModify.SharesWith(source.areasToModify));

  // Renaming the clone or changing its duration must not reach the source, because applied copies
  // of one modifier carry their own values for these fields.
  clone->name = "Copy";
  clone->lengthForThisModifier = Length::permanent;
  EXPECT_EQ(source.name, "Whetstone");
  EXPECT_EQ(source.lengthForThisModifier, Length::forTurn);
  // Lists behave the other way round: the source had adjacent only and now reads adjacent, row,
  // although just the clone was touched.
  clone->areasToModify->push_back(Area::row);
  EXPECT_EQ(*source.areasToModify, (std::vector<Area>{Area::adjacent, Area::row}));
}

TEST(Item2Clone, SharedListStaysSharedThroughMovesAndAssignment) {
  game::SharedList<int> a{1, 2};
  game::SharedList<int> b;
  b = a;
  EXPECT_TRUE(b.SharesWith(a));
  // Moving acts like sharing: the source is not emptied, which differs from what a standard
  // container does. Reading a afterwards is therefore intended, and its size is still 2.
  game::SharedList<int> c = std::move(a);
  // A moved-from list must still be usable: it keeps holding the same list.
  EXPECT_TRUE(c.SharesWith(b));
  EXPECT_EQ(a.size(), 2u);
  // After the copy and the move, all three names refer to one list, so a push through c takes the
  // size seen through b from 2 to 3.
  c->push_back(3);
  EXPECT_EQ(b.size(), 3u);
}

// ---- Templates and saves ----

// An item with at least one of every saved record, every field away from its default.
void FillItem(Item2& item, const std::shared_ptr<engine::Template>& gem) {
  // Both save tests build on this item. Values are kept away from the defaults so that a field
  // lost on the way reads back differently; an entry that happened to equal its default would hide
  // the loss.
  item.itemType = {ItemType::Potion, ItemType::Consumable};
  item.rarity = Item2::Rarity::Rare;
  item.originalCost = 12;
  item.cost = 7;
  item.playType = Item2::PlayType::Movable;
  item.playerAnimation = Item2::PlayerAnimation::FireArrow;
  item.descriptions = {"desc1", "desc2"};
  item.isForSale = true;
  item.isDiscounted = true;
  item.destroyed = true;

  auto cost = std::make_shared<Item2::Cost>();
  cost->originalCost = false;
  cost->type = Item2::Cost::Type::mana;
  cost->baseValue = 2;
  cost->currentValue = 1;
  cost->source = "designer";
  auto costModifier = std::make_shared<Item2::Cost::CostModifier>();
  costModifier->length = Length::untilUse;
  // A negative amount, read back after the reload to show that the sign survives.
  costModifier->value = -1000;
  cost->costModifiers.push_back(costModifier);
  item.costs.push_back(cost);

  auto trigger = std::make_shared<Item2::Trigger>();
  trigger->trigger = Item2::Trigger::ActionTrigger::whenAttacked;
  trigger->types = {ItemType::Shield};
  trigger->areas = {Area::row, Area::column};
  trigger->areaDistance = Item2::AreaDistance::adjacent;
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::heavy;
  mark->length = Item2::ItemStatusEffect::Length::turns;
  mark->num = 3;
  mark->source = "Anvil";
  // The mark refers to a template, and so does the create effect below. Such references go through
  // the asset table, which is why the writer and the reader must be given the same one.
  mark->prefabs->push_back(gem);
  auto effect = std::make_shared<Item2::Effect>();
  effect->type = Item2::Effect::Type::ItemStatusEffect;
  // 0.1 has no exact binary form, so the exact comparison after reloading also tests that the
  // number loses no precision as JSON.
  effect->value = 0.1f;
  effect->target = Item2::Effect::Target::reactiveEnemy;
  effect->mathematicalType = Item2::Effect::MathematicalType::multiplicative;
  effect->itemStatusEffect->push_back(mark);
  auto combat = std::make_shared<Item2::CombattEffect>();
  combat->trigger = trigger;
  combat->effect = effect;
  item.combatEffects.push_back(combat);

  auto uses = std::make_shared<Item2::LimitedUses>();
  uses->type = Item2::LimitedUses::Type::perCombat;
  uses->value = 2;
  // One of two uses is left, so the remaining count cannot be mistaken for the limit.
  uses->currentValue = 1;
  item.usesLimits.push_back(uses);

  auto create = std::make_shared<Item2::CreateEffect>();
  create->trigger = std::make_shared<Item2::Trigger>();
  create->createType = Item2::CreateEffect::CreateType::byType;
  create->areasToCreateTheItem = {Area::board};
  create->itemsToCreate = {gem};
  create->typesToCreate = {ItemType::Gem};
  create->raritiesToCreate = {Item2::Rarity::Legendary, Item2::Rarity::Common};
  create->descriptor = "gems";
  item.createEffects.push_back(create);

  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->descriptionKey = "md";
  modifier->triggerKey = "mt";
  modifier->replaceXOverrideValue = 1.5f;
  modifier->trigger = std::make_shared<Item2::Trigger>();
  auto modifierEffect = std::make_shared<Item2::Effect>();
  modifierEffect->type = Item2::Effect::Type::Block;
  modifierEffect->value = 2;
  modifier->effects->push_back(modifierEffect);
  modifier->typesToModify->push_back(ItemType::Armor);
  modifier->areasToModify->push_back(Area::diagonalLine);
  modifier->areaDistance = Item2::AreaDistance::closest;
  modifier->length = Length::forTurn;
  modifier->name = "Polish";
  modifier->stackable = true;
  modifier->origin = "self";
  modifier->lengthForThisModifier = Length::whileComboing;
  item.modifiers.push_back(modifier);
  // The clone shares its trigger and lists with the modifier above, so the writer meets the same
  // objects twice within one item.
  item.appliedModifiers.push_back(modifier->Clone());
  // A modifier left at its defaults, with a null trigger and empty lists, has to survive the round
  // trip as well.
  item.appliedModifierModifiers.push_back(std::make_shared<Item2::Modifier>());

  auto move = std::make_shared<Item2::MovementEffect>();
  move->trigger = std::make_shared<Item2::Trigger>();
  move->itemsToMove = {Area::top};
  move->movementAmount = {1, -2};
  move->rotationAmount = 90;
  move->movementType = Item2::MovementEffect::MovementType::local;
  move->movementLength = Item2::MovementEffect::MovementLength::untilHit;
  item.movementEffects.push_back(move);

  auto add = std::make_shared<Item2::AddModifier>();
  add->descriptionKey = "ad";
  add->trigger = std::make_shared<Item2::Trigger>();
  add->typesToModify = {ItemType::Ring};
  add->areasToModify = {Area::connected};
  add->areaDistance = Item2::AreaDistance::adjacent;
  add->modifier = std::make_shared<Item2::Modifier>();
  add->lengthForThisModifier = Length::forCombat;
  item.addModifiers.push_back(add);

  auto ownMark = std::make_shared<Item2::ItemStatusEffect>();
  ownMark->type = Item2::ItemStatusEffect::Type::locked;
  item.activeItemStatusEffects.push_back(ownMark);

  auto option = std::make_shared<game::ContextMenuButtonAndCost>();
  option->type = game::ContextMenuButtonType::sellCarving;
  auto optionCost = std::make_shared<Item2::Cost>();
  optionCost->type = Item2::Cost::Type::gold;
  optionCost->baseValue = 5;
  option->costs.push_back(optionCost);
  item.contextMenuOptions.push_back(option);

  // Runtime-only and designer-only state that a save must leave out.
  item.displayName = "SWORD";
  item.currentCharges = 2;
  item.charges = 4;
  item.isStandard = false;
  item.validForZones = {game::Zone::magmaCore};
  item.effectTotals.push_back(std::make_shared<Item2::EffectTotal>());
}

// Runs the item's own Describe with a writer that skips fields flagged kNoSave. The assets vector
// is filled on the way and belongs to the result: the JSON can be read back only with that table.
// The error check does not stop the test, so a result is returned even after a failed write.
json WriteForSave(Item2& item, std::vector<std::shared_ptr<engine::Asset>>& assets) {
  engine::JsonWriteOptions options;
  options.label = "Sword";
  options.assetTable = &assets;
  options.skipFlags = engine::kNoSave;
  engine::JsonFieldWriter writer(options);
  item.Describe(writer);
  EXPECT_EQ(writer.errors(), Lines{});
  return writer.result();
}

// Mirrors WriteForSave with the same Describe, the same table and the same skip flag, so a field
// the writer left out is not expected here and keeps the value it had. Errors are returned, not
// checked, and leave the comparison to the caller.
Lines ReadForSave(Item2& item, const json& saved,
                  const std::vector<std::shared_ptr<engine::Asset>>& assets) {
  engine::JsonReadOptions options;
  options.file = "save";
  options.assets = engine::AssetRefs::Table;
  options.assetTable = &assets;
  options.skipFlags = engine::kNoSave;
  engine::JsonFieldReader reader(saved, options);
  item.Describe(reader);
  // Has to run before the errors are fetched, so that whatever it reports is part of the returned
  // list.
  reader.Finish();
  return reader.errors();
}

class Item2SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines errors;
    gem = engine::Template::Create("templates/items/Gem.json", json{{"name", "Gem"}}, errors);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // template.
    ASSERT_TRUE(gem) << ::testing::PrintToString(errors);
  }
  // Declared before the template and therefore built before SetUp creates it, and destroyed after
  // it, since members go in reverse order.
  engine::Engine engine_;
  std::shared_ptr<engine::Template> gem;
};

TEST_F(Item2SaveTest, SaveHoldsExactlyTheSavedFieldsAndWholeRecords) {
  Item2* item = NewItem();
  std::vector<std::shared_ptr<engine::Asset>> assets;
  FillItem(*item, gem);
  json saved = WriteForSave(*item, assets);

  // The set has to match exactly, so a new field on the item fails here until someone decides
  // whether it is saved. FillItem also sets displayName, charges, currentCharges, isStandard,
  // validForZones and effectTotals; none of them may appear.
  EXPECT_EQ(KeysOf(saved), (Keys{"itemType",
                                 "rarity",
                                 "originalCost",
                                 "cost",
                                 "playType",
                                 "costs",
                                 "playerAnimation",
                                 "descriptions",
                                 "combatEffects",
                                 "usesLimits",
                                 "createEffects",
                                 "modifiers",
                                 "movementEffects",
                                 "addModifiers",
                                 "activeItemStatusEffects",
                                 "contextMenuOptions",
                                 "appliedModifierModifiers",
                                 "appliedModifiers",
                                 "isForSale",
                                 "isDiscounted",
                                 "destroyed",
                                 "enabled"}));

  struct RecordKeys {
    json value;
    Keys keys;
  };
  const json& combat = saved["combatEffects"][0];
  // Each entry pairs one written record with its full set of keys. FillItem gives the modifier a
  // triggerKey and a replaceXOverrideValue and the mark a source, and all three are missing from
  // the sets because a save drops them.
  const RecordKeys records[] = {
      // Transient in run saves: a cost's original and current values and its source.
      {saved["costs"][0], {"type", "baseValue", "costModifiers"}},
      {saved["costs"][0]["costModifiers"][0], {"length", "value"}},
      {combat, {"trigger", "effect"}},
      {combat["trigger"], {"trigger", "types", "areas", "areaDistance"}},
      {combat["effect"], {"type", "value", "target", "mathematicalType", "itemStatusEffect"}},
      {combat["effect"]["itemStatusEffect"][0], {"type", "length", "num", "prefabs"}},
      {saved["usesLimits"][0], {"type", "value", "currentValue"}},
      {saved["createEffects"][0],
       {"trigger", "createType", "areasToCreateTheItem", "itemsToCreate", "typesToCreate",
        "raritiesToCreate", "descriptor"}},
      {saved["modifiers"][0],
       {"descriptionKey", "trigger", "effects", "typesToModify", "areasToModify", "areaDistance",
        "length", "name", "stackable", "origin", "lengthForThisModifier"}},
      {saved["movementEffects"][0],
       {"trigger", "itemsToMove", "movementAmount", "rotationAmount", "movementType",
        "movementLength"}},
      {saved["addModifiers"][0],
       {"descriptionKey", "trigger", "typesToModify", "areasToModify", "areaDistance", "modifier",
        "lengthForThisModifier"}},
      {saved["contextMenuOptions"][0], {"type", "costs"}},
  };
  for (const RecordKeys& r : records) EXPECT_EQ(KeysOf(r.value), r.keys) << r.value.dump();

  // Members are written by name.
  EXPECT_EQ(combat["trigger"]["trigger"], "whenAttacked");
  // Since names are stored and not numbers, a saved item stays readable only as long as the member
  // keeps its name.
  EXPECT_EQ(combat["effect"]["type"], "ItemStatusEffect");
  EXPECT_EQ(saved["itemType"], json({"Potion", "Consumable"}));
  EXPECT_EQ(saved["contextMenuOptions"][0]["type"], "sellCarving");
}

TEST_F(Item2SaveTest, ReloadedItemKeepsEverySavedValue) {
  Item2* item = NewItem();
  std::vector<std::shared_ptr<engine::Asset>> assets;
  FillItem(*item, gem);
  json saved = WriteForSave(*item, assets);

  Item2* loaded = NewItem();
  EXPECT_EQ(ReadForSave(*loaded, saved, assets), Lines{});
  // Writing the loaded item again and comparing the JSON covers all saved fields at once. The same
  // table is passed a second time, so a template already listed must get the same reference again.
  // A field that both writing and reading ignored would slip through, hence the direct checks that
  // follow.
  EXPECT_EQ(WriteForSave(*loaded, assets), saved);

  EXPECT_EQ(loaded->itemType, (std::vector<ItemType>{ItemType::Potion, ItemType::Consumable}));
  EXPECT_EQ(loaded->cost, 7);
  EXPECT_TRUE(loaded->isForSale && loaded->isDiscounted && loaded->destroyed);
  ASSERT_EQ(loaded->usesLimits.size(), 1u);
  EXPECT_EQ(loaded->usesLimits[0]->currentValue, 1.0f) << "uses left survive a reload";
  ASSERT_EQ(loaded->appliedModifiers.size(), 1u);
  EXPECT_EQ(loaded->appliedModifiers[0]->name, "Polish");
  ASSERT_EQ(loaded->combatEffects.size(), 1u);
  const auto& effect = loaded->combatEffects[0]->effect;
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->value, 0.1f);
  ASSERT_EQ(effect->itemStatusEffect.size(), 1u);
  ASSERT_EQ(effect->itemStatusEffect[0]->prefabs.size(), 1u);
  // Compares pointers: the table leads back to the same template object and does not create
  // another one.
  EXPECT_EQ(effect->itemStatusEffect[0]->prefabs[0], gem);
  ASSERT_EQ(loaded->movementEffects.size(), 1u);
  EXPECT_EQ(loaded->movementEffects[0]->movementAmount.y, -2.0f);
  ASSERT_EQ(loaded->contextMenuOptions.size(), 1u);
  ASSERT_EQ(loaded->contextMenuOptions[0]->costs.size(), 1u);
  EXPECT_EQ(loaded->contextMenuOptions[0]->costs[0]->baseValue, 5);
  ASSERT_EQ(loaded->costs.size(), 1u);
  ASSERT_EQ(loaded->costs[0]->costModifiers.size(), 1u);
  EXPECT_EQ(loaded->costs[0]->costModifiers[0]->value, -1000);

  // What the save leaves out keeps the fresh object's value.
  EXPECT_EQ(loaded->currentCharges, -999);
  EXPECT_EQ(loaded->charges, -999);
  EXPECT_TRUE(loaded->isStandard);
  EXPECT_EQ(loaded->displayName, "");
  EXPECT_TRUE(loaded->validForZones.empty());
  EXPECT_TRUE(loaded->effectTotals.empty());
}

// Run-time records are described too, so debugging can look at them; neither templates nor saves
// carry them.
TEST_F(Item2SaveTest, RunTimeRecordsAreDescribedWhole) {
  Item2* item = NewItem();
  // Each pointer and list is filled with one default record, so that every nested record is
  // present in the output and its keys can be compared.
  auto total = std::make_shared<Item2::EffectTotal>();
  total->trigger = std::make_shared<Item2::Trigger>();
  total->effect = std::make_shared<Item2::Effect>();
  total->effectPieces.push_back(std::make_shared<Item2::EffectTotal::EffectPiece>());
  item->effectTotals.push_back(total);
  auto modifierTotal = std::make_shared<Item2::ModifierTotal>();
  modifierTotal->trigger = std::make_shared<Item2::Trigger>();
  modifierTotal->modifier = std::make_shared<Item2::Modifier>();
  modifierTotal->effectPieces.push_back(std::make_shared<Item2::ModifierTotal::EffectPiece>());
  item->modifierTotals.push_back(modifierTotal);

  // Default options set no skip flags, unlike WriteForSave, so run-time fields are written too.
  engine::JsonFieldWriter writer(engine::JsonWriteOptions{});
  item->Describe(writer);
  const json& all = writer.result();
  EXPECT_EQ(KeysOf(all["effectTotals"][0]),
            (Keys{"trigger", "effectPieces", "effect", "multiplier"}));
  EXPECT_EQ(KeysOf(all["effectTotals"][0]["effectPieces"][0]),
            (Keys{"name", "value", "numberOfTimes", "mathematicalType"}));
  EXPECT_EQ(KeysOf(all["modifierTotals"][0]), (Keys{"trigger", "effectPieces", "modifier"}));
  EXPECT_EQ(KeysOf(all["modifierTotals"][0]["effectPieces"][0]),
            (Keys{"name", "value", "mathematicalType"}));
  // None of these names is in the key set of a save; here they must all be present.
  for (const char* key : {"displayName", "isOwned", "currentCharges", "canBeComboed",
                          "isChosenAsComboRecepient", "lastNumberOfModifiers"})
    EXPECT_TRUE(all.contains(key)) << key;
}

TEST(Item2Template, DesignerFieldsComeFromContentByName) {
  engine::Engine e;
  Lines errors;
  // The content lists only some fields and writes enumeration members by name. What it leaves out
  // is as much part of the test as what it sets, since omitted fields have to keep their defaults.
  auto sword = engine::Template::Create("templates/items/Sword.json", json::parse(R"({
    "name": "Sword",
    "components": [{"type": "Item2", "fields": {
      "isStandard": false,
      "itemType": ["Weapon", "Cleaver"],
      "rarity": "Uncommon",
      "playType": "Combo",
      "charges": 3,
      "moveArea": "row",
      "validForZones": ["deepCave"],
      "validForCharacters": ["Any", "Tote"],
      "costs": [{"type": "energy", "baseValue": 1}],
      "combatEffects": [{
        "trigger": {"trigger": "onUse", "areas": ["self"]},
        "effect": {"type": "Damage", "value": 5, "target": "enemy"}
      }],
      "usesLimits": [{"type": "perTurn", "value": 1}],
      "modifiers": [{"trigger": {"trigger": "constant"},
                     "effects": [{"type": "Damage", "value": 2}],
                     "areasToModify": ["adjacent"], "length": "whileActive"}],
      "contextMenuOptions": [{"type": "viewCard"}]
    }}]
  })"),
                                        errors);
  ASSERT_TRUE(sword) << ::testing::PrintToString(errors);
  // The template holds no live item; the object and its Item2 exist only after this call.
  engine::GameObject* object = engine::Instantiate(*sword);
  ASSERT_TRUE(object);
  Item2* item = object->GetComponent<Item2>();
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->isStandard);
  EXPECT_EQ(item->itemType, (std::vector<ItemType>{ItemType::Weapon, ItemType::Cleaver}));
  EXPECT_EQ(item->rarity, Item2::Rarity::Uncommon);
  EXPECT_EQ(item->playType, Item2::PlayType::Combo);
  EXPECT_EQ(item->charges, 3);
  EXPECT_EQ(item->moveArea, Area::row);
  EXPECT_EQ(item->validForZones, std::vector<game::Zone>{game::Zone::deepCave});
  EXPECT_EQ(item->validForCharacters, (std::vector<game::CharacterName>{
                                          game::CharacterName::Any, game::CharacterName::Tote}));
  ASSERT_EQ(item->costs.size(), 1u);
  EXPECT_TRUE(item->costs[0]->originalCost) << "fields left out keep the constructor's default";
  EXPECT_EQ(item->costs[0]->baseValue, 1);
  ASSERT_EQ(item->combatEffects.size(), 1u);
  const auto& combat = *item->combatEffects[0];
  ASSERT_TRUE(combat.trigger && combat.effect);
  EXPECT_EQ(combat.trigger->trigger, Item2::Trigger::ActionTrigger::onUse);
  // The content gives this trigger only its kind and its areas, so the list of types stays at the
  // default Any.
  EXPECT_EQ(combat.trigger->types, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(combat.effect->type, Item2::Effect::Type::Damage);
  EXPECT_EQ(combat.effect->value, 5.0f);
  EXPECT_EQ(combat.effect->target, Item2::Effect::Target::enemy);
  ASSERT_EQ(item->usesLimits.size(), 1u);
  // The content sets a limit of 1, yet the remaining count is still -999: creating the object does
  // not start the counter.
  EXPECT_EQ(item->usesLimits[0]->currentValue, -999.0f);
  ASSERT_EQ(item->modifiers.size(), 1u);
  EXPECT_EQ(item->modifiers[0]->effects.size(), 1u);
  EXPECT_EQ(*item->modifiers[0]->areasToModify, std::vector<Area>{Area::adjacent});
  // The content sets length, which is a separate field, so this one stays permanent.
  EXPECT_EQ(item->modifiers[0]->lengthForThisModifier, Length::permanent);
  ASSERT_EQ(item->contextMenuOptions.size(), 1u);
  EXPECT_EQ(item->contextMenuOptions[0]->type, game::ContextMenuButtonType::viewCard);
  // Two objects from one template hold records of their own.
  Item2* other = engine::Instantiate(*sword)->GetComponent<Item2>();
  // If the records were shared, a change to one item's combat effect in play would change every
  // item made from the same template.
  EXPECT_NE(other->combatEffects[0], item->combatEffects[0]);
}

// A template must fail as a whole when a field is not meant for designers or a name is unknown.
// The fields cost and destroyed do appear in saves, so what a template accepts and what a save
// contains are two different sets.
TEST(Item2Template, RunTimeStateAndUnknownNamesAreRefused) {
  engine::Engine e;
  struct Case {
    const char* fields;
    // A piece of text that must occur in some error line: the path of the offending field, or the
    // list of names that would have been accepted.
    const char* expected;
  };
  // The first three cases name real fields of the item that content may not set. The next two use
  // unknown member names, and the nested one shows that the path leads down to the inner record.
  // The last writes effect where a modifier has effects.
  const Case cases[] = {
      {R"({"cost": 5})", "/components/0/fields/cost"},
      {R"({"effectTotals": []})", "/components/0/fields/effectTotals"},
      {R"({"destroyed": true})", "/components/0/fields/destroyed"},
      {R"({"rarity": "Epic"})", "expected one of Common, Uncommon, Rare, Legendary"},
      {R"({"combatEffects": [{"effect": {"type": "Heal"}}]})",
       "/components/0/fields/combatEffects/0/effect/type"},
      {R"({"modifiers": [{"effect": []}]})", "/components/0/fields/modifiers/0/effect"},
  };
  for (const Case& c : cases) {
    Lines errors;
    // The extra pair of braces makes components an array with one object in it, which is the index
    // 0 in the expected paths.
    json root = {{"name", "Bad"},
                 {"components", {{{"type", "Item2"}, {"fields", json::parse(c.fields)}}}}};
    auto t = engine::Template::Create("templates/items/Bad.json", root, errors);
    EXPECT_FALSE(t) << c.fields;
    // One matching line is enough; further errors for the same template are accepted.
    bool found = false;
    for (const std::string& line : errors)
      found = found || line.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.fields << " gave " << ::testing::PrintToString(errors);
  }
}

}  // namespace
