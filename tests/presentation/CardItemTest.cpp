// The item card: head texts and shape, and the line groups built from an item's records in their
// order, with merging by trigger, repetition marks, hidden lines and the flavour lines.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "items/SpecialItem.h"
#include "items/SpecialItemCaldeshBlade.h"
#include "presentation/CardEffectProperty.h"
#include "presentation/CustomDescriptions.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using game::Item2;
using K = game::Item2Types::Trigger::ActionTrigger;
using ET = game::Item2Types::Effect::Type;
using Tg = game::Item2Types::Effect::Target;
using Piece = game::Item2Types::EffectTotal::EffectPiece;

namespace {

// Adds nothing to its base, so a card built from it shows what the base class alone turns
// description, value and trigger into.
class LineOnly : public game::SpecialItem {};

// Makes a new object on each call, so two results are equal in content but are not the same
// trigger. The tests rely on this to tell grouping by equal trigger from merging by the same one.
std::shared_ptr<game::Item2Types::Trigger> OnUse() {
  auto t = std::make_shared<game::Item2Types::Trigger>();
  t->trigger = K::onUse;
  return t;
}

// Builds a total aimed at a single enemy. Its mathematical type stays at the default. Passing the
// same trigger pointer twice and passing two results of OnUse() are different inputs for the card,
// so choose deliberately.
std::shared_ptr<game::Item2Types::EffectTotal> Damage(std::shared_ptr<game::Item2Types::Trigger> t,
                                                      float value,
                                                      std::vector<std::string> pieces = {}) {
  auto total = std::make_shared<game::Item2Types::EffectTotal>();
  total->trigger = std::move(t);
  total->effect = std::make_shared<game::Item2Types::Effect>();
  total->effect->type = ET::Damage;
  total->effect->target = Tg::enemy;
  total->effect->value = value;
  // Each piece takes the value of the whole total. The first piece therefore equals the total, a
  // case in which the card prints no breakdown, and the expected lines stay short.
  for (const std::string& name : pieces)
    total->effectPieces.push_back(std::make_shared<Piece>(Piece{name, value, 1}));
  total->multiplier = 1;
  return total;
}

// Headers and lines of the live groups, top to bottom, as "header|line|line".
std::vector<std::string> Groups(Card* card) {
  // The separator is left out only when the row is still empty and the label is the group's
  // header. An empty header adds nothing, but the next label is not the header and does get its
  // bar, so a headerless group reads "|line" and a headed one "header|line". Inactive labels are
  // collected too, and destroyed groups are skipped.
  std::vector<std::string> out;
  for (engine::Transform* t : card->cardPropertiesParent->children()) {
    if (t->gameObject()->IsDestroyed()) continue;
    std::string row;
    for (engine::Label* l : t->gameObject()->GetComponentsInChildren<engine::Label>(true))
      row +=
          (row.empty() &&
                   l == t->gameObject()->GetComponent<game::CardEffectProperty>()->triggerText.Get()
               ? ""
               : "|") +
          l->text;
    out.push_back(row);
  }
  return out;
}

// Replaces the whole text table. Keys left out on purpose, such as t1 and ownkey, come back in
// angle brackets, which lets an expected row show which key was looked up. The name key "sword"
// also leads to the flavour keys sword1 and sword2.
struct ItemCardWorld : cardtest::CardWorld {
  ItemCardWorld() {
    texts->texts = {{"e1", "deal /x"},           {"twice", "twice"},      {"sword", "Sword"},
                    {"sword1", "A fine blade."}, {"sword2", "Old words"}, {"is1", "Disabled"},
                    {"ul3", "once a turn"},      {"hit", "hits /x"},      {"mk", "Sharp"}};
  }
};

// Puts one record or more of each kind on a single item and compares the whole card, so a change
// in the order of the sections, in merging or in hiding shows up as a different list.
TEST(CardItem, SectionsMergeRepeatAndHideInOrder) {
  ItemCardWorld w;
  Card* card = w.MakeCard();
  Item2* item = engine::GameObject::Create("Sword")->AddComponent<Item2>();
  item->displayName = "sword";
  auto disabled = std::make_shared<game::Item2Types::ItemStatusEffect>();
  disabled->source = "curse";
  item->activeItemStatusEffects = {disabled};
  auto limit = std::make_shared<game::Item2Types::LimitedUses>();
  limit->type = game::Item2Types::LimitedUses::Type::perTurn;
  limit->value = 1;
  limit->currentValue = 1;
  item->usesLimits = {limit};
  auto use = OnUse();
  // Three totals deal 4, but only two of them share one trigger object: the card shows one line
  // with "twice" and one plain line, both in the same group. The total of 9 has just the base and
  // the piece named by the hidden modifier, and gets no line. The total of 7 has a further piece
  // "x" and is shown.
  item->effectTotals = {Damage(use, 4), Damage(OnUse(), 4), Damage(use, 4),
                        Damage(use, 9, {"Base", "hidden"}),
                        Damage(use, 7, {"Base", "hidden", "x"})};
  // Its key has no entry in the text table and it gets no line of its own. It is here for the
  // pieces named "hidden" in the totals above.
  auto hidden = std::make_shared<game::Item2Types::Modifier>();
  hidden->descriptionKey = "hidden";
  auto own = std::make_shared<game::Item2Types::Modifier>();
  own->descriptionKey = "mk";
  // This is an on-use trigger like that of the damage lines, yet the override key below gives the
  // modifier a group of its own, headed "<ownkey>" without the comma that follows a trigger
  // phrase.
  own->trigger = OnUse();
  own->triggerKey = "ownkey";
  own->origin = "self";
  item->modifiers = {hidden, own};
  auto* special = item->gameObject()->AddComponent<LineOnly>();
  special->description = "hit";
  special->value = 2;
  // A third separate on-use trigger: the line "hits 2" still joins the existing group, as its last
  // line.
  special->trigger = OnUse();
  card->GetDescriptions(item, item->gameObject());

  EXPECT_EQ(Groups(card), (std::vector<std::string>{
                              "|once a turn",
                              "|Disabled<br><size=90%>  curse</size>",
                              "<t1>,|deal 4(+0) twice|deal 4(+0)|deal 7(+0)|hits 2",
                              "<ownkey>|Sharp",
                              "|A fine blade.",
                              "|Old words",
                          }));
  auto lines = card->cardPropertiesParent->children()
                   .back()
                   ->gameObject()
                   ->GetComponentsInChildren<engine::Label>(true);
  // The last label of the last group is the second flavour text, "Old words".
  EXPECT_EQ(lines.back()->fontStyle, engine::FontStyles::Italic);
  EXPECT_EQ(card->displayName->text, "Sword");
}

// The text table marks highlighted values with square brackets; whichever builder made a line,
// its label gets the highlight colour tags, never the brackets.
TEST(CardItem, BracketsOfTheTextTableReachTheLabelsAsTheHighlightColour) {
  // The texts do double duty: they replace the whole table, and the keys present decide which
  // records the loop below puts on the item. A new case needs one of the keys tested there, or
  // flavour text for "sword", to get any line.
  struct Case {
    const char* name;
    std::map<std::string, std::string> texts;  // what the designers wrote
    std::vector<std::string> shown;            // what the labels get, top to bottom
  };
  // The marks enclose the placeholder, so the number and its bonus are coloured together: "[/x]"
  // with 5 becomes "5(+0)" between the two tags. No talent service is bound in this world, and the
  // bonus reads +0.
  const std::string on = "<color=#87ffe3>", off = "</color>";
  const Case cases[] = {
      {"a use limit", {{"ul1", "[1] use left"}}, {"|" + on + "1" + off + " use left"}},
      {"a damage total with its talent bonus",
       {{"t1", "On use"}, {"e1", "Deal [/x] damage"}},
       {"On use,|Deal " + on + "5(+0)" + off + " damage"}},
      {"a status line with two marks",
       {{"is1", "[Disabled] by [curse]"}},
       {"|" + on + "Disabled" + off + " by " + on + "curse" + off + "<br><size=90%>  x</size>"}},
      {"a flavour line set in italics",
       {{"sword2", "A [sharp] tale"}},
       {"|A " + on + "sharp" + off + " tale"}},
      {"a header from an override key",
       {{"ok", "While [adjacent]"}, {"mk", "Sharp"}},
       {"While " + on + "adjacent" + off + "|Sharp"}},
      {"a line without marks", {{"ul1", "One use left"}}, {"|One use left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemCardWorld w;
    w.texts->texts = c.texts;
    Card* card = w.MakeCard();
    Item2* item = engine::GameObject::Create("Sword")->AddComponent<Item2>();
    // Set in every case because the flavour key is formed from it: "sword" finds sword2 even when
    // sword1 has no text.
    item->displayName = "sword";
    if (c.texts.count("ul1")) {
      auto limit = std::make_shared<game::Item2Types::LimitedUses>();
      // The type stays at its default, which reads the key ul1. The 1 on the card comes from the
      // text itself, as it has no placeholder.
      limit->value = limit->currentValue = 1;
      item->usesLimits = {limit};
    }
    if (c.texts.count("e1")) item->effectTotals = {Damage(OnUse(), 5)};
    if (c.texts.count("is1")) {
      auto disabled = std::make_shared<game::Item2Types::ItemStatusEffect>();
      disabled->source = "x";
      item->activeItemStatusEffects = {disabled};
    }
    if (c.texts.count("ok")) {
      auto m = std::make_shared<game::Item2Types::Modifier>();
      m->descriptionKey = "mk";
      m->trigger = OnUse();
      m->triggerKey = "ok";
      m->origin = "self";
      item->modifiers = {m};
    }
    card->GetDescriptions(item, item->gameObject());
    EXPECT_EQ(Groups(card), c.shown);
  }
}

// The designer's extra lines: their number in "/x", highlight brackets, the group of their
// trigger, a header of their own for a new group, and lines shown only at one rotation.
TEST(CardItem, ExtraDescriptionsJoinTheirTriggersGroupAndFollowTheRotation) {
  using Extra = game::CustomDescriptions::Description;
  // Passes the trigger on as a pointer, so the caller decides whether two lines share one object
  // or hold equal copies. A value of 0 is used for texts without a placeholder.
  auto extra = [](std::shared_ptr<game::Item2Types::Trigger> t, const char* header, const char* key,
                  int value) {
    Extra d;
    d.trigger = std::move(t);
    d.triggerName = header;
    d.description = key;
    d.value = value;
    return d;
  };
  // Starts from the on-use helper and then changes the kind, which is harmless because the helper
  // returns a new object.
  auto onTurnEnd = OnUse();
  onTurnEnd->trigger = K::onTurnEnd;
  auto onStart = OnUse();
  onStart->trigger = K::onCombatStart;
  struct Case {
    const char* name;
    float rotation;
    std::vector<std::string> shown;
  } cases[] = {
      {"upright",
       0,
       {"<t1>,|deal 4(+0)|pushes <color=#87ffe3>3</color> cells", "<late>|rests|sleeps 1",
        "<t7>,|wakes"}},
      {"turned a quarter",
       90,
       {"<t1>,|deal 4(+0)|pushes <color=#87ffe3>3</color> cells|points up", "<late>|rests|sleeps 1",
        "<t7>,|wakes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemCardWorld w;
    // The push text has a blank at both ends, and the expected line has none, so the card must
    // trim it.
    w.texts->texts = {{"e1", "deal /x"},   {"push", " pushes [/x] cells "}, {"rest", "rests"},
                      {"up", "points up"}, {"sleep", "sleeps /x"},          {"wake", "wakes"}};
    Card* card = w.MakeCard();
    Item2* item = engine::GameObject::Create("Sword")->AddComponent<Item2>();
    // Creates the on-use group that the push line, and at 90 degrees the "points up" line, then
    // join.
    item->effectTotals = {Damage(OnUse(), 4)};
    auto* lines = item->gameObject()->AddComponent<game::CustomDescriptions>();
    Extra up = extra(OnUse(), "", "up", 0);
    up.requireCertainRotation = true;
    up.zRotation = 90;
    // The push joins the use group, so its header is not used; the rest starts a group under its
    // own header, which the sleep then joins (a trigger equal, not the same one); the wake's
    // one-character header is none, so its group shows its trigger's phrase.
    auto alsoTurnEnd = std::make_shared<game::Item2Types::Trigger>(*onTurnEnd);
    lines->descriptions = {extra(OnUse(), "x", "push", 3), extra(onTurnEnd, "late", "rest", 0), up,
                           extra(alsoTurnEnd, "", "sleep", 1), extra(onStart, "x", "wake", 0)};
    // Must come before the card is built, since the lines are chosen from the rotation the item
    // has at that moment.
    item->transform()->SetLocalRotation(c.rotation);
    card->GetDescriptions(item, item->gameObject());
    EXPECT_EQ(Groups(card), c.shown);
  }
}

// Uses one card for both builds on purpose: the second must undo what the first did to the name
// label and the squares. The limit lies between 12 characters, with size 48 and no squeeze, and
// 13, with size 47 and spacing -3.9.
TEST(CardItem, AShortNameAfterALongOneIsNotSqueezedAndShapeFollowsColliders) {
  ItemCardWorld w;
  w.texts->texts["long"] = "ABCDEFGHIJKLM";  // 13 characters
  w.texts->texts["short"] = "ABCDEFGHIJKL";  // 12 characters
  Card* card = w.MakeCard();
  Item2* item = engine::GameObject::Create("Blade")->AddComponent<Item2>();
  auto* box = item->gameObject()->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2.5f, 1});
  item->displayName = "long";
  card->GetDescriptions(item, item->gameObject());
  EXPECT_EQ(card->displayName->fontSize, 47);
  EXPECT_FLOAT_EQ(card->displayName->characterSpacing, -3.9f);
  int squares = 0;
  for (engine::Transform* t : card->itemShapeParent->children())
    squares += t->gameObject()->IsDestroyed() ? 0 : 1;
  EXPECT_EQ(squares, 2) << "2.5 rounds half to even";

  item->displayName = "short";
  // 3.5 rounds to the even 4, while 2.5 above went down to 2. Plain rounding up would give 4 and
  // 3.
  box->SetSize({3.5f, 1});
  card->GetDescriptions(item, item->gameObject());
  EXPECT_EQ(card->displayName->fontSize, 48);
  EXPECT_EQ(card->displayName->characterSpacing, 0);
  // Squares destroyed by the rebuild are not counted; otherwise the first build's 2 could be added
  // to the 4.
  squares = 0;
  for (engine::Transform* t : card->itemShapeParent->children())
    squares += t->gameObject()->IsDestroyed() ? 0 : 1;
  EXPECT_EQ(squares, 4);
}

TEST(CardItem, TheBladeLooksItsKeyUpAndFillsItWithTheItemsItCounts) {
  ItemCardWorld w;
  w.texts->texts["caldesh"] = "hits for /x";
  Card* card = w.MakeCard();
  // Builds by hand a one-cell item lying in the grid, with item and movement handle pointing at
  // each other.
  auto place = [](const std::string& name, float x) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetTag("Item");
    g->transform()->SetPosition({x, 0, 0});
    g->AddComponent<engine::BoxCollider2D>();
    auto* placed = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<game::ItemMovement>();
    placed->itemMovement = handle;
    handle->myItem = placed;
    handle->inGrid = true;
    handle->size = {1, 1};
    return placed;
  };
  Item2* item = place("Blade", 0);
  place("Left", -1);
  place("Right", 1);
  auto* blade = item->gameObject()->AddComponent<game::SpecialItemCaldeshBlade>();
  blade->item = item;
  blade->area = game::Item2Types::Area::board;
  blade->description = "CALDESH";  // the key as designers write it, before any number
  // Differs from the expected count, so the line "hits for 2" proves that the count and not this
  // field fills the placeholder.
  blade->value = 9;
  w.engine.Step(1);
  // Stops the test here if the counting is off, so a later failure points to the card. Three items
  // lie on the board and the blade leaves itself out.
  ASSERT_EQ(blade->Count(), 2);
  card->GetDescriptions(item, item->gameObject());
  EXPECT_EQ(Groups(card), (std::vector<std::string>{"<t1>,|hits for 2"}));
}

TEST(CardItem, TypesAndRarity) {
  ItemCardWorld w;
  w.texts->texts.insert({{"weapon", "Weapon"}, {"relic", "Relic"}, {"rare", "Rare"}});
  Card* card = w.MakeCard();
  Item2* item = engine::GameObject::Create("Idol")->AddComponent<Item2>();
  item->itemType = {game::Item2Types::ItemType::Weapon};
  item->rarity = game::Item2Types::Rarity::Rare;
  card->GetDescriptions(item, item->gameObject());
  EXPECT_EQ(card->itemRarity->text, "Rare");
  EXPECT_EQ(card->itemRarity->color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
  // The rarity field is still Rare, but with Relic among the types the card shows none. The same
  // card is used again, so the earlier "Rare" has to be cleared.
  item->itemType = {game::Item2Types::ItemType::Weapon, game::Item2Types::ItemType::Relic};
  card->GetDescriptions(item, item->gameObject());
  EXPECT_EQ(card->itemType->text, "Weapon<br>Relic");
  EXPECT_EQ(card->itemRarity->text, "");
}

}  // namespace
