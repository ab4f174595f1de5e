// Status effects: the eleven kinds, adding, merging and removing stacks, what each kind does at
// the owner's turn boundaries and when it runs out, and the badge's description card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "engine/core/Fields.h"
#include "engine/input/InputState.h"
#include "engine/service/ServiceCore.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "tests/items/status/StatusBench.h"

using namespace status_test;

namespace {

// The bench's badge template puts the StatusEffect and its Label on one object, so this reads the
// text the player sees. Tests compare it with GetStatusEffectValue, which reads the stacks,
// because the two can get out of step.
std::string LabelOf(const engine::Ref<StatusEffect>& b) {
  return b->gameObject()->GetComponent<engine::Label>()->text;
}

// ---- The kinds ----

TEST(StatusEffectKinds, ValuesNamesAndTextKeys) {
  // Enum value and text key follow different orders: haste is value 5 with key "se4", while rage
  // is value 3 with key "se6". A key therefore can't be computed from the value, and each pair is
  // spelled out.
  struct Row {
    Kind kind;
    int value;
    const char* name;
    const char* nameKey;
  };
  const Row rows[] = {
      {Kind::poison, 0, "poison", "se1"},
      {Kind::regen, 1, "regen", "se2"},
      {Kind::spikes, 2, "spikes", "se3"},
      {Kind::rage, 3, "rage", "se6"},
      {Kind::weak, 4, "weak", "se7"},
      {Kind::haste, 5, "haste", "se4"},
      {Kind::slow, 6, "slow", "se5"},
      {Kind::freeze, 7, "freeze", "se9"},
      {Kind::fire, 8, "fire", "se10"},
      {Kind::dodge, 9, "dodge", "se8"},
      {Kind::toughHide, 10, "toughHide", "se11"},
  };
  // A null pointer is enough here because only its type matters: it selects the description of
  // this enum.
  const engine::EnumInfo& info = EnumInfoOf(static_cast<Kind*>(nullptr));
  // The loop below visits only the listed rows, so this count is what notices a kind added to the
  // enum without a row.
  ASSERT_EQ(info.members.size(), 11u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(static_cast<int>(r.kind), r.value);
    // Fatal on failure, since the next check dereferences the pointer.
    ASSERT_NE(info.NameOf(r.value), nullptr);
    EXPECT_EQ(*info.NameOf(r.value), r.name);
    EXPECT_EQ(StatusEffect::NameKey(r.kind), r.nameKey);
    EXPECT_EQ(StatusEffect::DescriptionKey(r.kind), std::string(r.nameKey) + "d");
  }
}

// The constructor's one number lands in both value and startingValue, and useage is active
// although the caller never names it.
TEST(StatusEffectKinds, RecordToAddKeepsItsStartingValue) {
  using ToAdd = StatusEffect::StatusEffectToAdd;
  ToAdd add(ToAdd::Target::allEnemies, Kind::weak, 4);
  EXPECT_EQ(add.target, ToAdd::Target::allEnemies);
  EXPECT_EQ(add.statusEffectType, Kind::weak);
  EXPECT_EQ(add.value, 4);
  EXPECT_EQ(add.startingValue, 4);
  EXPECT_EQ(add.useage, ToAdd::Useage::active);
}

// ---- Adding, merging, removing ----

TEST(AddStatusEffect, RoundingMultiplyingAndRemoving) {
  // In both columns -999 means that no badge exists, which is also what GetStatusEffectValue
  // returns for an absent kind, so the result can be compared without a special case.
  struct Row {
    const char* what;
    int before;  // -999: no badge yet
    float value;
    Math math;
    int after;  // -999: no badge
  };
  // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. A multiplicative
  // value is a share of the present stacks that is added to them, not the final factor: 4 stacks
  // with 0.5 become 4 + 2 = 6, and with 1 they become 4 + 4 = 8. With no badge there is nothing to
  // take a share of.
  const Row rows[] = {
      {"0.4 adds nothing", -999, 0.4f, Math::summative, -999},
      {"0.5 rounds to 0", -999, 0.5f, Math::summative, -999},
      {"1.5 rounds to 2", -999, 1.5f, Math::summative, 2},
      {"2.5 rounds to 2", -999, 2.5f, Math::summative, 2},
      {"merges into the badge", 3, 2, Math::summative, 5},
      {"0.5 times 4 adds 2", 4, 0.5f, Math::multiplicative, 6},
      {"1 times doubles", 4, 1, Math::multiplicative, 8},
      {"multiplying nothing", -999, 1, Math::multiplicative, -999},
      {"a partial removal", 3, -1, Math::summative, 2},
      {"removing more clears", 3, -5, Math::summative, -999},
      {"-999 clears", 3, -999, Math::summative, -999},
      {"removing from nothing", -999, -2, Math::summative, -999},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Built anew for each row, so that no badge or log line of one row reaches the next.
    Bench b;
    Status* s = b.Combatant("Hero", 10, 10, false);
    b.Start();
    // The marker has to be skipped here, because passing -999 on would ask for a removal instead
    // of preparing the row.
    if (r.before != -999) s->AddStatusEffect(Kind::poison, r.before, Math::summative);
    s->AddStatusEffect(Kind::poison, r.value, r.math);
    EXPECT_EQ(s->GetStatusEffectValue(Kind::poison), r.after);
    EXPECT_EQ(s->Badges().size(), r.after == -999 ? 0u : 1u);
    // Value and Badges() must be right at once, but the badge row's children are counted only
    // after a frame has run.
    b.engine.Step(1);
    EXPECT_EQ(s->statusEffects->transform()->childCount(), r.after == -999 ? 0u : 1u);
  }
}

TEST(AddStatusEffect, TheSoundOfEachKind) {
  struct Row {
    Kind kind;
    float value;
    Math math;
    const char* sound;  // "" for none
  };
  // The two 0.4 rows differ only in the mathematics. Summative 0.4 rounds to nothing and stays
  // silent; multiplicative 0.4 plays its sound even though this new combatant has no poison to
  // multiply.
  const Row rows[] = {
      {Kind::regen, 1, Math::summative, "statusEffectGood"},
      {Kind::rage, 1, Math::summative, "statusEffectGood"},
      {Kind::haste, 1, Math::summative, "statusEffectGood"},
      {Kind::dodge, 1, Math::summative, "statusEffectGood"},
      {Kind::poison, 1, Math::summative, "statusEffectBad"},
      {Kind::weak, 1, Math::summative, "statusEffectBad"},
      {Kind::slow, -1, Math::summative, "statusEffectBad"},  // removals sound too
      {Kind::spikes, 1, Math::summative, "statusEffectSpike"},
      {Kind::freeze, 1, Math::summative, ""},
      {Kind::fire, 1, Math::summative, ""},
      {Kind::toughHide, 1, Math::summative, ""},
      {Kind::poison, 0.4f, Math::summative, ""},  // nothing to add, nothing heard
      {Kind::poison, 0.4f, Math::multiplicative, "statusEffectBad"},
  };
  for (const Row& r : rows) {
    // Poison has several rows, so the value is added to the key to tell most of them apart in a
    // failure message.
    SCOPED_TRACE(StatusEffect::NameKey(r.kind) + " " + std::to_string(r.value));
    Bench b;
    Status* s = b.Combatant("Hero", 10, 10, false);
    b.Start();
    // Moves the bench's reading mark past everything logged during setup, so the next call returns
    // only what AddStatusEffect asks for.
    b.Sounds();
    s->AddStatusEffect(r.kind, r.value, r.math);
    // An empty string has to become an empty list, since a list holding one empty string would not
    // equal the silence that Sounds() reports.
    EXPECT_EQ(b.Sounds(), std::string(r.sound).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{r.sound});
  }
}

// Regeneration is added third and still comes out first. The second poison call merges into the
// existing badge, which keeps its place and goes from 1 to 3 stacks, so four badges remain after
// five calls.
TEST(AddStatusEffect, RegenerationLeadsTheRowOtherKindsJoinAtTheEnd) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::poison, 1, Math::summative);
  s->AddStatusEffect(Kind::spikes, 1, Math::summative);
  s->AddStatusEffect(Kind::regen, 1, Math::summative);
  s->AddStatusEffect(Kind::haste, 1, Math::summative);
  s->AddStatusEffect(Kind::poison, 2, Math::summative);
  std::vector<Kind> order;
  for (const auto& badge : s->Badges()) order.push_back(badge->type);
  EXPECT_EQ(order, (std::vector<Kind>{Kind::regen, Kind::poison, Kind::spikes, Kind::haste}));
  EXPECT_EQ(s->GetStatusEffectValue(Kind::poison), 3);
}

TEST(AddStatusEffect, AStatusWithoutABadgeRowIgnoresEverything) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  // Destroyed before the first frame, so the status never runs a frame with a badge row.
  engine::Destroy(s->statusEffects.Get());
  b.Start();
  s->AddStatusEffect(Kind::poison, 3, Math::summative);
  EXPECT_EQ(s->GetStatusEffectValue(Kind::poison), -999);
  // Attacks are ignored as well: health stays at 10 and not even whenAttacked is queued.
  s->Attack(nullptr, -4, nullptr);
  s->Vampire(nullptr, -4, nullptr);
  EXPECT_EQ(s->health, 10);
  EXPECT_TRUE(b.Triggers().empty());
}

TEST(AddStatusEffect, TheBadgeShowsItsValue) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::rage, 2, Math::summative);
  b.engine.Step(1);  // the badge shows its value from its first frame on
  EXPECT_EQ(LabelOf(s->Badges().front()), "2");
  // No frame is stepped after this call, so a merge has to rewrite the text itself: 2 + 3 reads
  // "5" at once.
  s->AddStatusEffect(Kind::rage, 3, Math::summative);
  EXPECT_EQ(LabelOf(s->Badges().front()), "5");
}

// ---- Ticks at the owner's turn boundaries ----

// Every kind starts with 3 stacks (added as 1 then 2, which must merge) on a combatant with
// 10 of 20 health and 2 armour; the turn start runs, then the turn end.
TEST(StatusEffectTicks, EachKindAtTurnStartAndTurnEnd) {
  struct After {
    int health, armor, stacks;
  };
  // Both states are absolute, not differences: `end` is what remains after the turn start and the
  // turn end together. A kind that does nothing at the turn end therefore repeats its `start`
  // values.
  struct Row {
    Kind kind;
    After start, end;
  };
  // Damage and healing use the stacks held before the decay. Regeneration heals 3, giving 13, and
  // then drops to 2. Fire deals 3: armour takes 2, health loses 1 and ends at 9. Poison waits for
  // the turn end, takes 3 from health past the 2 armour, and only then drops to 2.
  const Row rows[] = {
      {Kind::poison, {10, 2, 3}, {7, 2, 2}},  // poison ignores armour, ticks at the end only
      {Kind::regen, {13, 2, 2}, {13, 2, 2}},
      {Kind::spikes, {10, 2, 2}, {10, 2, 2}},
      {Kind::rage, {10, 2, 2}, {10, 2, 2}},
      {Kind::weak, {10, 2, 2}, {10, 2, 2}},
      {Kind::haste, {10, 2, 2}, {10, 2, 2}},
      {Kind::slow, {10, 2, 2}, {10, 2, 2}},
      {Kind::freeze, {10, 2, 2}, {10, 2, 2}},
      {Kind::fire, {9, 0, 2}, {9, 0, 2}},  // fire is an attack: armour takes it first
      {Kind::dodge, {10, 2, 2}, {10, 2, 2}},
      {Kind::toughHide, {10, 2, 2}, {10, 2, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(StatusEffect::NameKey(r.kind));
    Bench b;
    Status* s = b.Combatant("Hero", 10, 20, false);
    b.Start();
    // Left at 10, the maximum would stop regeneration from reaching the 13 its row expects.
    s->maxHealth = 20;  // the player's first frame took its maximum from its health
    s->armor = 2;
    s->AddStatusEffect(r.kind, 1, Math::summative);
    s->AddStatusEffect(r.kind, 2, Math::summative);
    // Fatal on failure because the label checks below call front(), which is undefined on an empty
    // list.
    ASSERT_EQ(s->Badges().size(), 1u);
    ASSERT_EQ(s->GetStatusEffectValue(r.kind), 3);
    b.engine.Step(1);

    // Run steps frames until the routine has finished, so a decay that comes after a wait has
    // happened before the checks read it.
    b.Run(s, s->NextTurn());
    EXPECT_EQ(s->health, r.start.health);
    EXPECT_EQ(s->armor, r.start.armor);
    EXPECT_EQ(s->GetStatusEffectValue(r.kind), r.start.stacks);
    EXPECT_EQ(LabelOf(s->Badges().front()), std::to_string(r.start.stacks));

    b.Run(s, s->TurnEnd());
    EXPECT_EQ(s->health, r.end.health);
    EXPECT_EQ(s->armor, r.end.armor);
    EXPECT_EQ(s->GetStatusEffectValue(r.kind), r.end.stacks);
    EXPECT_EQ(LabelOf(s->Badges().front()), std::to_string(r.end.stacks));
  }
}

// With one stack every kind runs out at the turn start, except poison, which lasts to the end.
TEST(StatusEffectTicks, OneStackExpiresAtTheBoundaryWhereTheKindDecays) {
  // Casting a counter to a kind works because the values run from 0 without gaps, as
  // ValuesNamesAndTextKeys checks.
  for (int k = 0; k < StatusEffect::kTypeCount; ++k) {
    const Kind kind = static_cast<Kind>(k);
    SCOPED_TRACE(StatusEffect::NameKey(kind));
    Bench b;
    // Ten health outlast the single point that one stack of fire or poison deals. That matters
    // because the turn end does nothing at zero health.
    Status* s = b.Combatant("Hero", 10, 20, false);
    b.Start();
    s->AddStatusEffect(kind, 1, Math::summative);
    b.Run(s, s->NextTurn());
    b.engine.Step(1);
    EXPECT_EQ(s->GetStatusEffectValue(kind), kind == Kind::poison ? 1 : -999);
    b.Run(s, s->TurnEnd());
    b.engine.Step(1);
    EXPECT_EQ(s->GetStatusEffectValue(kind), -999);
    EXPECT_EQ(s->statusEffects->transform()->childCount(), 0u);
  }
}

TEST(StatusEffectTicks, RegenerationDecaysOnlyAfterItsHalfSecond) {
  Bench b;
  Status* s = b.Combatant("Hero", 5, 20, false);
  b.Start();
  // The first frame lowered the player's maximum to its health of 5, which would leave no room for
  // the heal.
  s->maxHealth = 20;
  s->AddStatusEffect(Kind::regen, 2, Math::summative);
  // Started by hand because the bench's Run would step to the end and hide the wait. The routine
  // runs up to its first wait inside this call, so health is 5 + 2 = 7 before any frame passes.
  engine::RoutineHandle h = s->StartRoutine(s->NextTurn());
  EXPECT_EQ(s->health, 7);  // healed at once
  b.engine.Step(20);        // 0.4 s
  EXPECT_EQ(s->GetStatusEffectValue(Kind::regen), 2);
  EXPECT_TRUE(engine::Scheduler::IsRunning(h));
  // Thirty frames of 0.02 s make 0.6 s, past the half second: one stack has gone and the routine
  // has ended with it.
  b.engine.Step(10);
  EXPECT_EQ(s->GetStatusEffectValue(Kind::regen), 1);
  EXPECT_FALSE(engine::Scheduler::IsRunning(h));
}

// A single dodge stack would run out at the turn start anyway, so its absence proves little. The
// untouched health of 10 shows that the fire tick was absorbed. Fire still decays from 2 to 1, and
// no onTakeDamage follows whenAttacked because nothing was lost.
TEST(StatusEffectTicks, DodgeAbsorbsAFireTickAndTheAttackIsStillRaised) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::fire, 2, Math::summative);
  s->AddStatusEffect(Kind::dodge, 1, Math::summative);
  b.Run(s, s->NextTurn());
  EXPECT_EQ(s->health, 10);
  EXPECT_EQ(s->GetStatusEffectValue(Kind::fire), 1);
  EXPECT_EQ(s->GetStatusEffectValue(Kind::dodge), -999);
  EXPECT_EQ(b.Triggers(), std::vector<ActionTrigger>{ActionTrigger::whenAttacked});
}

TEST(StatusEffectTicks, TurnEndDoesNothingAtZeroHealth) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::poison, 3, Math::summative);
  // Written straight to the field, so that no health change runs and no death event enters the
  // queue, which must stay empty.
  s->health = 0;
  b.Run(s, s->TurnEnd());
  EXPECT_EQ(s->GetStatusEffectValue(Kind::poison), 3);
  EXPECT_TRUE(b.Triggers().empty());
}

TEST(StatusEffectTicks, PoisonThatKillsAnEnemyEndsTheTick) {
  Bench b;
  Status* s = b.Combatant("Rat", 2, 5, true);
  b.Start();
  s->AddStatusEffect(Kind::poison, 3, Math::summative);
  // These references turn false once their object is destroyed. The raw pointer `s` can't tell, so
  // it is not used after the frames below have run.
  engine::Ref<Enemy> enemy = s->enemyScript;
  engine::Ref<Status> status = s;
  // The tick deals its damage before its first wait; the enemy's death then removes the status
  // while the tick waits, and the tick must stop there.
  engine::RoutineHandle h = s->StartRoutine(s->TurnEnd());
  EXPECT_EQ(s->health, 0);
  ASSERT_TRUE(enemy);
  EXPECT_TRUE(enemy->dead);
  // Poison names no item, so the kill raises no kill reaction.
  EXPECT_EQ(b.Triggers(), std::vector<ActionTrigger>{ActionTrigger::onTakeDamage});
  // Forty frames are 0.8 s, long enough for the dead enemy to take its status away while the tick
  // is still waiting.
  b.engine.Step(40);
  EXPECT_FALSE(status);
  EXPECT_FALSE(engine::Scheduler::IsRunning(h));
}

TEST(StatusEffectTicks, EndCombatClearsBadgesAndArmour) {
  Bench b;
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::poison, 3, Math::summative);
  s->AddStatusEffect(Kind::rage, 1, Math::summative);
  // Gained through the method and not set as a field, so the shield display opens and EndCombat
  // has something to close.
  s->ChangeArmor(4, Math::summative);
  s->EndCombat();
  b.engine.Step(1);
  EXPECT_EQ(s->statusEffects->transform()->childCount(), 0u);
  EXPECT_EQ(s->armor, 0);
  EXPECT_FALSE(s->armorText->gameObject()->activeSelf());
  EXPECT_EQ(Playing(s->iconAnimator.Get()), "endShield");
}

// ---- The description card ----

class BadgeCard : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the reference to the badge is released while the engine
  // still exists.
  Bench b;
  Status* s = nullptr;
  engine::Ref<StatusEffect> badge;
  engine::PointerEventData e;

  void SetUp() override {
    s = b.Combatant("Hero", 10, 10, false);
    b.Start();
    s->AddStatusEffect(Kind::toughHide, 3, Math::summative);
    badge = s->Badges().front();
    // The bench's badge template names no card, so the test supplies one before the pointer
    // arrives.
    badge->cardPrefab = b.card;
    b.engine.Step(1);
  }
  // InputState is shared by the whole process and outlives the bench. Resetting here also covers a
  // test body that a fatal check cut short.
  void TearDown() override { engine::InputState::Get().pointerHeld = false; }

  // The pointer rests on the badge for `frames` frames.
  void Rest(int frames) {
    // One round is one frame and one stay call, so each adds 0.02 s of resting time.
    for (int i = 0; i < frames; ++i) {
      b.engine.Step(1);
      badge->OnPointerStay(e);
    }
  }
};

// The delay lies between 14 frames (0.28 s) and 16 frames (0.32 s). The card hangs under the main
// canvas and not under the badge, and its `parent` field points back to the badge's object.
TEST_F(BadgeCard, ShowsAfterThePointerRestsAndGoesWhenItLeaves) {
  badge->OnPointerEnter(e);
  Rest(14);  // 0.28 s
  EXPECT_FALSE(badge->previewCard);
  Rest(2);
  ASSERT_TRUE(badge->previewCard);
  EXPECT_EQ(badge->previewCard->transform()->parent(), b.canvas->transform());
  auto* card = badge->previewCard->GetComponent<game::Card>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->parent == badge->gameObject());
  engine::Ref<engine::GameObject> first = badge->previewCard;
  Rest(5);
  EXPECT_TRUE(badge->previewCard == first);  // one card, not one per frame

  badge->OnPointerExit(e);
  // No frame runs after the exit call, so the card has to disappear within it. The clock returns
  // to zero as well, and the next rest starts from nothing.
  EXPECT_FALSE(first);
  EXPECT_EQ(badge->timeToDisplayCard, 0);
}

// Forty frames are 0.8 s, far past the delay. The clock stays at 0, so holding the pointer keeps
// the time from building up at all and doesn't merely hide the card.
TEST_F(BadgeCard, AHeldPointerNeverShowsIt) {
  engine::InputState::Get().pointerHeld = true;
  Rest(40);
  EXPECT_FALSE(badge->previewCard);
  EXPECT_EQ(badge->timeToDisplayCard, 0);
}

TEST_F(BadgeCard, GoesWithTheBadge) {
  Rest(20);
  engine::Ref<engine::GameObject> card = badge->previewCard;
  ASSERT_TRUE(card);
  // Removing all 3 stacks removes the badge while the pointer still rests on it. No exit call
  // comes, so the card has to go along with its badge.
  s->AddStatusEffect(Kind::toughHide, -3, Math::summative);
  b.engine.Step(2);
  EXPECT_FALSE(card);
}

// A text table with two kinds in it, reached the way the game reaches it.
class Texts final : public game::IL12N {
 public:
  // A missing key is returned unchanged, which is how ExistKey recognises it and why the rage
  // badge below shows "se6. se6d". The "/x" in a text marks where the badge puts its number.
  std::string GetText(const std::string& key) override {
    if (key == "se1") return "Poison";
    if (key == "se1d") return "Lose /x health at the end of your turn";
    if (key == "se11") return "Tough hide";
    if (key == "se11d") return "Projectiles deal /x% less, /x% always";
    return key;
  }
  bool ExistKey(const std::string& key) override { return GetText(key) != key; }
};

TEST(BadgeDescription, NameThenDescriptionWithTheStacks) {
  Bench b;
  engine::ServiceCore core;
  core.Bind<game::IL12N>(std::make_unique<Texts>());
  // Bound and created before Start, so the texts are in place from the first frame on.
  engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
  Status* s = b.Combatant("Hero", 10, 10, false);
  b.Start();
  s->AddStatusEffect(Kind::poison, 4, Math::summative);
  s->AddStatusEffect(Kind::toughHide, 3, Math::summative);
  s->AddStatusEffect(Kind::rage, 2, Math::summative);
  // None of the three is regeneration, so the badges stand in the order they were added and can be
  // indexed. Tough hide has two "/x" marks, and both are filled.
  const auto badges = s->Badges();
  EXPECT_EQ(badges[0]->DescriptionLine(), "Poison. Lose 4 health at the end of your turn");
  // Tough hide shows its halving as a percentage, not its stacks.
  EXPECT_EQ(badges[1]->DescriptionLine(), "Tough hide. Projectiles deal 50% less, 50% always");
  // A kind the table lacks shows its keys.
  EXPECT_EQ(badges[2]->DescriptionLine(), "se6. se6d");
}

}  // namespace
