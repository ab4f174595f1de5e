// The legacy item and gold pile: names derived from object names, the per-combat reset, the
// run director's whitening, and two piles merging into one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "items/Gold.h"
#include "items/Item.h"
#include "run/GameManager.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::Gold;
using game::Item;

// The expected names keep the space before the removed word. When both spellings occur, the cut
// falls at the later one, so "Bow Variant variant(Clone)" becomes "Bow Variant " with the first
// word intact.
TEST(LegacyItem, DisplayNameKeepsWhatPrecedesTheCopySuffixAndTheLaterVariantWord) {
  const struct {
    const char* objectName;
    const char* displayName;
  } cases[] = {
      {"Sword Variant(Clone)", "Sword "},
      {"Torch(Clone)", "Torch"},
      {"Torch variant 2(Clone)", "Torch "},
      {"Bow Variant variant(Clone)", "Bow Variant "},
      {"Bow variant Variant", "Bow variant "},
      {"Shield", "Shield"},
      {"(Clone)", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Item::DisplayNameOf(c.objectName), c.displayName);
}

TEST(LegacyItem, FirstFrameDerivesTheNameAndCopiesTheDesignerLists) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Sword Variant(Clone)");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  auto* item = object->AddComponent<Item>();
  item->uses = 4;
  item->usesPerCombat = 2;
  // Starts away from zero so that the check after the step proves the first frame clears it.
  item->currentCoolingDown = 3;
  item->displayDesc = {"Hits hard"};
  item->myModifiers = {std::make_shared<Item::Modifier>()};
  // Filled only to show that the first frame empties this list, while myModifiers keeps its entry
  // and is copied.
  item->modifiers = {std::make_shared<Item::Modifier>()};
  auto poison = std::make_shared<game::StatusEffect::StatusEffectToAdd>();
  poison->value = 5;
  item->statusEffectsToAdd = {poison};
  engine.Step(1);

  EXPECT_EQ(item->displayName, "Sword ");
  EXPECT_EQ(item->currentUses, 4);
  EXPECT_EQ(item->currentUsesPerCombat, 2);
  EXPECT_EQ(item->currentCoolingDown, 0);
  EXPECT_EQ(item->spriteRenderer.Get(), sprite);
  EXPECT_EQ(item->startingDisplayDescriptors, item->displayDesc);
  EXPECT_EQ(item->myStartingModifiers, item->myModifiers);
  EXPECT_TRUE(item->modifiers.empty());
  ASSERT_EQ(item->startingStatusEffectsToAdd.size(), 1u);
  // The first frame records the effect's value of 5 as its starting value, and the test reads it
  // back through its own pointer to the effect.
  EXPECT_EQ(poison->startingValue, 5);
}

TEST(LegacyItem, ResetRestoresUsesPerCombatAndDeselectionWhitensEveryLegacySprite) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Torch");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  auto* torch = object->AddComponent<Item>();
  // Rope never sets usesPerCombat, so it stands for an item without a limit, which the reset marks
  // with -999.
  auto* unlimited = GameObject::Create("Rope")->AddComponent<Item>();
  torch->usesPerCombat = 3;
  auto* director = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  // The first frame sets the counters itself, so it must run before the test spoils them below.
  engine.Step(1);

  torch->currentUsesPerCombat = 0;
  torch->currentCoolingDown = 2;
  unlimited->currentUsesPerCombat = 7;
  Item::ResetAllBeforeAndAfterCombat();
  EXPECT_EQ(torch->currentUsesPerCombat, 3);
  EXPECT_EQ(torch->currentCoolingDown, 0);
  EXPECT_EQ(unlimited->currentUsesPerCombat, -999) << "no limit stays no limit";

  sprite->color = engine::Color{0.5f, 0.2f, 0.2f, 0.4f};
  // Nothing was selected and no item is passed in, yet the torch's sprite still turns white, with
  // its alpha restored along with its tint.
  director->DeselectItem();
  EXPECT_EQ(sprite->color, engine::Color::White());
}

// Sets the label and the amount before any frame runs, so the pile's first step already sees both.
// The label sits on a child object, as its text is moved and hidden apart from the pile.
Gold* NewPile(const char* name, int amount, engine::Vec3 at) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPosition(at);
  auto* label =
      GameObject::Create("Amount", object->transform())->AddComponent<engine::WorldLabel>();
  auto* gold = object->AddComponent<Gold>();
  gold->goldAmountText = label;
  gold->amount = amount;
  return gold;
}

TEST(LegacyGold, TwoPilesOfThreeAndFourBecomeOnePileOfSeven) {
  engine::Engine engine;
  // Held as Ref, not as a raw pointer, because one pile is destroyed during the test and a Ref
  // then tests false.
  Ref<Gold> three = NewPile("Gold", 3, {0, 0, 0});
  Ref<Gold> four = NewPile("Gold", 4, {2, 0, 0});
  engine.Step(1);
  EXPECT_TRUE(three && four) << "the merge waits for the frame's end and a physics step";
  engine.Step(3);

  // Stops the test here if the wrong pile survived, since the lines below dereference it.
  ASSERT_TRUE(four);
  EXPECT_FALSE(three) << "the first pile found the other one, merged and went";
  EXPECT_EQ(four->amount, 7);
  EXPECT_FALSE(four->combining);
  EXPECT_EQ(four->goldAmountText->text, "7");
  EXPECT_EQ(engine::World::FindObjectsOfType<Gold>().size(), 1u);
}

TEST(LegacyGold, ALonePileStaysAndItsTextHidesWhileItMoves) {
  engine::Engine engine;
  Ref<Gold> pile = NewPile("Gold", -2, {0, 0, 0});
  auto* handle = pile->gameObject()->AddComponent<game::ItemMovement>();
  pile->goldAmountText->transform()->SetRotation(90);
  // Four steps equal the one plus three in which two piles merge above, so a lone pile has had its
  // chance to combine and must still exist.
  engine.Step(4);
  ASSERT_TRUE(pile);
  EXPECT_EQ(pile->goldAmountText->text, "0") << "a negative amount shows as 0";
  EXPECT_EQ(pile->goldAmountText->transform()->rotation(), 0) << "the text stays upright";

  // One step after each change of the flag is enough for the text to follow it, both when hiding
  // and when showing again.
  handle->isTransiting = true;
  engine.Step(1);
  EXPECT_FALSE(pile->goldAmountText->enabled());
  handle->isTransiting = false;
  engine.Step(1);
  EXPECT_TRUE(pile->goldAmountText->enabled());
}

}  // namespace
