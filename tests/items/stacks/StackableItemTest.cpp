// Gold and mana stacks: arrivals merging into the live stack of their item key, and a stack
// that runs out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "progression/FakeGold.h"
#include "run/GameManager.h"

using engine::Ref;
using game::Item2;
using game::StackableItem;

namespace {

// Every pile gets the Gold type, even the one named Mana, so the type is not what keeps two piles
// apart. The amount is set before the first frame, ahead of any merge.
StackableItem* NewPile(const std::string& name, int amount) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<Item2>()->itemType = {Item2::ItemType::Gold};
  auto* stack = object->AddComponent<StackableItem>();
  stack->amount = amount;
  return stack;
}

std::vector<StackableItem*> Stacks() { return engine::World::FindObjectsOfType<StackableItem>(); }

TEST(StackableItemMerge, TwoPilesOfOneFrameBecomeOneStack) {
  engine::Engine e;
  // A Ref reads as null once its object is destroyed, so it can still be asked about a merged
  // pile, where a raw pointer would dangle.
  Ref<StackableItem> first = NewPile("Gold", 5);
  // The clone suffix does not make another key: this pile still merges with the one named Gold.
  Ref<StackableItem> second = NewPile("Gold(Clone)", 3);
  Ref<StackableItem> mana = NewPile("Mana", 2);
  e.Step(3);
  ASSERT_TRUE(first);
  EXPECT_TRUE(second.IsNull()) << "the later arrival merges and is destroyed";
  EXPECT_TRUE(first->real);
  EXPECT_FALSE(first->combining);
  // 5 + 3: the earlier pile survives and takes the amount of the later one.
  EXPECT_EQ(first->amount, 8);
  ASSERT_TRUE(mana) << "another item key never merges";
  EXPECT_TRUE(mana->real);
  EXPECT_EQ(mana->amount, 2);
  EXPECT_EQ(Stacks().size(), 2u);
}

TEST(StackableItemMerge, LaterArrivalJoinsTheStack) {
  engine::Engine e;
  Ref<StackableItem> stack = NewPile("Gold", 10);
  // Lets the first pile settle as the live stack before the second one exists.
  e.Step(3);
  Ref<StackableItem> arrival = NewPile("Gold", 4);
  e.Step(1);
  EXPECT_TRUE(arrival) << "an arrival waits for the end of its first frame and a physics step";
  e.Step(2);
  EXPECT_TRUE(arrival.IsNull());
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->amount, 14);
}

// A stack that is pending or itself merging never receives an arrival: the arrival becomes a
// stack of its own.
TEST(StackableItemMerge, NoMergeIntoPendingOrCombiningStack) {
  struct Case {
    const char* name;
    bool real;
    bool combining;
  };
  // A stack is open to arrivals only when it is real and not combining; each case breaks one of
  // these two conditions.
  for (const Case& c : {Case{"pending", false, false}, Case{"combining", true, true}}) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Ref<StackableItem> stack = NewPile("Gold", 10);
    e.Step(3);
    // Stops the stack's own routines first, so that none of them can change the flags forced below
    // while the engine steps.
    stack->StopAllRoutines();
    stack->real = c.real;
    stack->combining = c.combining;
    Ref<StackableItem> arrival = NewPile("Gold", 4);
    e.Step(3);
    ASSERT_TRUE(arrival);
    EXPECT_TRUE(arrival->real);
    EXPECT_EQ(arrival->amount, 4);
    EXPECT_EQ(stack->amount, 10);
  }
}

TEST(StackableItemAmount, StackTakenBelowOneIsDestroyedNextFrame) {
  engine::Engine e;
  Ref<StackableItem> stack = NewPile("Gold", 5);
  e.Step(3);
  stack->ChangeAmount(-3);
  e.Step(1);
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->amount, 2);
  Ref<Item2> item = stack->item;
  // 2 - 5 leaves -3: the amount is not held at 0. Only the next frame destroys the stack, so until
  // then it and its item can still be read.
  stack->ChangeAmount(-5);
  EXPECT_EQ(stack->amount, -3);
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->destroyed);
  e.Step(1);
  EXPECT_TRUE(stack.IsNull());
}

std::shared_ptr<engine::Template> MakeTemplate(const char* path, nlohmann::json root) {
  std::vector<std::string> errors;
  auto made = engine::Template::Create(path, std::move(root), errors);
  for (const auto& error : errors) ADD_FAILURE() << error;
  return made;
}

// With the run director's label template: the label sits on the item and shows the amount (0
// once negative); a merge sends a flying copy with the arrival's look to the receiving stack.
TEST(StackableItemLabel, ShowsAmountAndMergeSendsFlyingCopy) {
  engine::Engine e;
  auto* director = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  // Set before the pile is made, so the template is there when the pile goes through its first
  // frames.
  director->textAmountPrefab = MakeTemplate(
      "test/Amount.json",
      {{"name", "Amount"},
       {"children", {{{"name", "Text"}, {"components", {{{"type", "WorldLabel"}}}}}}}});
  Ref<StackableItem> stack = NewPile("Gold", 10);
  stack->gameObject()->AddComponent<engine::SpriteRenderer>();
  e.Step(3);
  ASSERT_TRUE(stack->amountText);
  EXPECT_EQ(stack->amountText->text, "10");
  EXPECT_EQ(stack->amountText->sortingOrder, 15);  // one above the item, which draws at 14
  // The label's parent object hangs below the stack, so the label moves along with it.
  EXPECT_EQ(stack->amountTextParent->transform()->parent(), stack->transform());

  Ref<StackableItem> arrival = NewPile("Gold", 4);
  // The flying copy's template belongs to the arrival, not to the stack that receives it.
  arrival->fakePrefab = MakeTemplate(
      "test/Coin.json",
      {{"name", "Coin"}, {"components", {{{"type", "SpriteRenderer"}}, {{"type", "FakeGold"}}}}});
  arrival->gameObject()->AddComponent<engine::SpriteRenderer>();
  // Two steps are enough for the merge, and the coin is still in the world to be looked at.
  e.Step(2);
  EXPECT_TRUE(arrival.IsNull());
  EXPECT_EQ(stack->amountText->text, "14");
  auto coins = engine::World::FindObjectsOfType<game::FakeGold>();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->dest.Get(), stack->transform());
  EXPECT_EQ(coins[0]->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 14);

  // 14 - 20 gives -6, which the label shows as 0. No frame is stepped in between, so ChangeAmount
  // itself has to refresh the text.
  stack->ChangeAmount(-20);
  EXPECT_EQ(stack->amountText->text, "0");
}

}  // namespace
