// The card's line groups: their order on the card, headers, line styling, flavour and frame
// treatment, the layout wait that keeps a new card transparent, and hiding the cost rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "presentation/CardEffectProperty.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using K = game::Item2Types::Trigger::ActionTrigger;
using A = game::Item2Types::Area;

namespace {

// Without a kind the trigger pointer stays null, which is the case of a group that has no trigger
// at all. An empty override key means that none is set.
Card::DescriptorTotal Group(std::optional<K> kind, std::vector<std::string> texts,
                            std::string overrideKey = "") {
  Card::DescriptorTotal g;
  if (kind) {
    g.trigger = std::make_shared<game::Item2Types::Trigger>();
    g.trigger->trigger = *kind;
  }
  g.texts = std::move(texts);
  g.triggerOverrideKey = std::move(overrideKey);
  return g;
}

// Finds the header through the group's own component and not by its place among the labels.
engine::Label* Header(engine::Transform* group) {
  return group->gameObject()->GetComponent<game::CardEffectProperty>()->triggerText.Get();
}

// Constant groups go to the top one after another, so given A, B, C with A and B constant the card
// reads B, A, C. The second call rebuilds the same card, whose old groups must not show up in the
// result.
TEST(CardLayout, ConstantGroupsLeadInReverseAndHeaderlessGroupsGoOnTop) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  ASSERT_TRUE(card);
  card->SetPropertyTexts(
      {Group(K::constant, {"A"}, "ka"), Group(K::constant, {"B"}, "kb"), Group(K::onUse, {"C"})},
      engine::TextAlignment::MiddleLeft);
  EXPECT_EQ(cardtest::FirstLines(card), (std::vector<std::string>{"B", "A", "C"}));

  // No trigger, then a trigger on the item itself whose phrase is "": the later is higher.
  card->SetPropertyTexts({Group(K::onUse, {"used"}), Group(std::nullopt, {"plain"}),
                          Group(K::onCombo, {"self combo"})},
                         engine::TextAlignment::MiddleLeft);
  // GetChild(0) below does not skip destroyed children as FirstLines does, so a frame is run
  // before the top group is taken.
  w.engine.Step(1);
  EXPECT_EQ(cardtest::FirstLines(card), (std::vector<std::string>{"self combo", "plain", "used"}));
  engine::Transform* top = card->cardPropertiesParent->GetChild(0);
  EXPECT_EQ(Header(top)->text, "");
  EXPECT_EQ(top->gameObject()->GetComponent<engine::Image>()->sprite,
            card->cardTextBorderConstantSprite);
}

TEST(CardLayout, OverrideKeyOfTwoCharactersReplacesThePhrase) {
  cardtest::CardWorld w;
  w.texts->texts = {{"ok", "Override"}};
  Card* card = w.MakeCard();
  // The key "k" has one character and is ignored, leaving the trigger phrase with its comma. "ok"
  // has two and is looked up, and its text stands without a comma.
  card->SetPropertyTexts({Group(K::onUse, {"x"}, "k"), Group(K::onDestroy, {"y"}, "ok")},
                         engine::TextAlignment::MiddleLeft);
  auto& groups = card->cardPropertiesParent->children();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Header(groups[0])->text, "<t1>,");
  EXPECT_EQ(Header(groups[1])->text, "Override");
}

TEST(CardLayout, ItalicLinesHiddenEmptyLinesAndTheFlavourGroup) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  // The leading slash is a mark and not part of the text: the label further down reads "an old
  // tale".
  Card::DescriptorTotal flavour = Group(std::nullopt, {"/an old tale"});
  flavour.flavor = true;
  card->SetPropertyTexts({flavour, Group(K::onUse, {"deal 3", ""})},
                         engine::TextAlignment::MiddleLeft);
  auto& groups = card->cardPropertiesParent->children();
  ASSERT_EQ(groups.size(), 2u);
  // The flavour group stays at the end although it came first.
  engine::GameObject* rule = groups[0]->gameObject();
  // Inactive labels must be included, or the empty line would be missing from the count of three.
  auto ruleLines = rule->GetComponentsInChildren<engine::Label>(true);
  ASSERT_EQ(ruleLines.size(), 3u);  // header and two lines
  EXPECT_EQ(ruleLines[1]->fontStyle, engine::FontStyles::Normal);
  EXPECT_EQ(ruleLines[1]->alignment, engine::TextAlignment::MiddleLeft);
  EXPECT_TRUE(ruleLines[1]->gameObject()->activeSelf());
  EXPECT_FALSE(ruleLines[2]->gameObject()->activeSelf()) << "an empty line is an invisible object";

  engine::GameObject* tale = groups[1]->gameObject();
  auto taleLines = tale->GetComponentsInChildren<engine::Label>(true);
  EXPECT_EQ(taleLines[1]->text, "an old tale");
  EXPECT_EQ(taleLines[1]->fontStyle, engine::FontStyles::Italic);
  EXPECT_EQ(taleLines[1]->characterSpacing, -2);
  EXPECT_EQ(taleLines[1]->lineSpacing, -20);
  // A flavour group has its frame switched off and its padding changed, while the rule group
  // beside it keeps its frame.
  EXPECT_FALSE(tale->GetComponent<engine::Image>()->enabled());
  auto* layout = tale->GetComponent<engine::VerticalLayoutGroup>();
  EXPECT_EQ(layout->padding.left, 0);
  EXPECT_EQ(layout->padding.bottom, 6);
  EXPECT_TRUE(rule->GetComponent<engine::Image>()->enabled());
}

// Frames after the first one until the card shows, with a rebuild in the middle of the wait.
TEST(CardLayout, TheLayoutWaitRevealsTheCardOnceAfterSevenWaits) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  auto* group = card->gameObject()->GetComponent<engine::CanvasGroup>();
  w.engine.Step(1);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_TRUE(card->isBuilding);
  // Rebuilds while the first wait is still running. The count of 5 below holds only if this
  // neither starts the wait again nor shows the card early.
  card->SetPropertyTexts({Group(K::onUse, {"a"})}, engine::TextAlignment::MiddleLeft);
  // Starts at 1 because one frame has already run. The bound of 20 turns a card that never shows
  // into a failed check instead of an endless loop.
  int frames = 1;
  while (group->alpha == 0 && frames < 20) {
    w.engine.Step(1);
    ++frames;
    if (card->isBuilding) {
      EXPECT_FALSE(card->isSetup);
    }
  }
  EXPECT_EQ(frames, 5) << "end of frames 1 to 5, with the fixed steps of frames 2 and 3";
  EXPECT_TRUE(card->isSetup);
  EXPECT_FALSE(card->isBuilding);
  // A rebuild of a visible card keeps it visible.
  card->SetPropertyTexts({Group(K::onUse, {"b"})}, engine::TextAlignment::MiddleLeft);
  // Checked without running a frame, so the card may not even briefly turn transparent when it is
  // rebuilt.
  EXPECT_EQ(group->alpha, 1);
}

// The flag is set before the first frame, so it is in place when the card would otherwise begin
// its wait.
TEST(CardLayout, IgnoreLayOutKeepsTheTemplateAlphaAndHideDropsTheCosts) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  card->ignoreLayOut = true;
  auto* group = card->gameObject()->GetComponent<engine::CanvasGroup>();
  // Neither 0 nor 1, so both hiding and revealing the card would be noticed.
  group->alpha = 0.5f;
  w.engine.Step(1);
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(card->isBuilding);
  card->Hide();
  EXPECT_FALSE(card->standardCostsParent->activeSelf());
}

// Setting ignoreLayOut keeps the first frame from starting a wait. If isBuilding were true at the
// end, it could only come from the SetPropertyTexts call, which must also cope with the null
// parent.
TEST(CardLayout, ACardWithoutAnAreaForGroupsStartsNoWait) {
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  card->ignoreLayOut = true;
  card->cardPropertiesParent = nullptr;
  w.engine.Step(1);
  card->SetPropertyTexts({Group(K::onUse, {"a"})}, engine::TextAlignment::MiddleLeft);
  EXPECT_FALSE(card->isBuilding);
}

}  // namespace
