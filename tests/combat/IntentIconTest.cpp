// The icons that announce an enemy's intention: one per attack with its number and sprite, the
// numbers that follow rage, weakness, haste and slowness, rebuilds and the icons' exit, and the
// experience number of a dead enemy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "items/StatusEffect.h"
#include "tests/combat/TestTemplates.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;
using Target = Item2::Effect::Target;

// An icon: a number and an image below its root.
std::shared_ptr<engine::Template> IconTemplate() {
  // The helpers below find the label and the image by component type, so a child's name can change
  // without touching the tests.
  return MakeTemplate("Intent", {{"children",
                                  {{{"name", "Number"}, {"components", {{{"type", "Label"}}}}},
                                   {{"name", "Icon"}, {"components", {{{"type", "Image"}}}}}}}});
}

/// An enemy whose 22 default icons are told apart by their pixel width, with an intent holder.
struct IconWorld : CombatWorld {
  // Sprite i comes from a texture i + 1 pixels wide: index 0 is 1 wide, index 21 is 22 wide. The
  // tests compare the pointers held here, so an equal-looking copy would not match.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  IconWorld() {
    AddPlayer(20);
    for (int i = 0; i < 22; ++i)
      sprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>(i + 1, 1),
                                               {0, 0, float(i + 1), 1}, {0.5f, 0.5f}, 100));
  }
  // The enemy comes back before any frame has run with it, so a test can still edit its attacks
  // and has to call Choose before reading icons.
  Enemy* Announcer(std::vector<AttackType> attacks, int power) {
    Enemy* e = AddEnemy("Announcer", 1, 10, std::move(attacks), power);
    e->intentionSprites = sprites;
    e->enemyIntentPrefab = IconTemplate();
    e->enemyIntentParent = engine::GameObject::Create("Intents");
    return e;
  }
  // The frame comes first so the new objects have started. The tests read IntentIcons() right
  // after this call, so the routine has to build the icons before it first yields.
  void Choose(Enemy* e) {
    engine.Step(1);
    e->StartRoutine(e->SetIntention());
  }
};

// The icon must have a label at or below its root, since the result is dereferenced without a
// check.
std::string Number(const Enemy::IntentIcon& icon) {
  return icon.object->GetComponentInChildren<engine::Label>(true)->text;
}
// Returns every image, not just the first, because the number of images is itself checked: one
// normally, two for an attack on all enemies.
std::vector<engine::Image*> Images(const Enemy::IntentIcon& icon) {
  return icon.object->GetComponentsInChildren<engine::Image>(true);
}

TEST(IntentIcon, OneIconPerAttackWithItsNumberSpriteAndDefaultTarget) {
  struct Row {
    AttackType type;
    size_t spriteIndex;
    std::string number;
    Target target;
  };
  // Each row runs with power 3, so "3" means the icon shows the power and an empty string that the
  // kind announces no number. The target column is what the attack ends up with when no test code
  // sets it.
  const Row rows[] = {
      {AttackType::attack, 0, "3", Target::player},
      {AttackType::block, 1, "3", Target::enemy},
      {AttackType::heal, 2, "3", Target::enemy},
      {AttackType::poison, 5, "3", Target::player},
      {AttackType::summon, 9, "", Target::enemy},
      {AttackType::pass, 4, "", Target::unspecified},
      {AttackType::vampire, 10, "3", Target::player},
      {AttackType::curse, 12, "", Target::player},
      {AttackType::dodge, 14, "3", Target::enemy},
      {AttackType::selfDestruct, 21, "3", Target::player},
      {AttackType::runAway, 20, "", Target::enemy},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    // A new world per row keeps one row's icons and sprites out of the next.
    IconWorld w;
    Enemy* e = w.Announcer({r.type}, 3);
    w.Choose(e);
    // Fatal on purpose: the next line takes a reference to element 0.
    ASSERT_EQ(e->IntentIcons().size(), 1u);
    const Enemy::IntentIcon& icon = e->IntentIcons()[0];
    EXPECT_EQ(icon.object->transform()->parent(), e->enemyIntentParent->transform());
    EXPECT_EQ(Number(icon), r.number);
    ASSERT_EQ(Images(icon).size(), 1u);
    EXPECT_EQ(Images(icon)[0]->sprite, w.sprites[r.spriteIndex]);
    EXPECT_TRUE(Images(icon)[0]->enabled());
    EXPECT_EQ(icon.attack->target, r.target);
  }
}

TEST(IntentIcon, AnAttackOnEveryEnemyShowsASecondImageAndADesignerSpriteIsKept) {
  IconWorld w;
  Enemy* e = w.Announcer({AttackType::block, AttackType::attack}, 2);
  // A block targets enemy by default, as the table above shows, so the second image can only come
  // from this override.
  e->possibleAttacks[0]->attacks[0]->target = Target::allEnemies;
  // Sprite 7 is not the default of an attack, which is sprite 0, so finding it on the icon proves
  // the override survived.
  e->possibleAttacks[0]->attacks[1]->sprite = w.sprites[7];
  w.Choose(e);
  ASSERT_EQ(e->IntentIcons().size(), 2u);
  const auto doubled = Images(e->IntentIcons()[0]);
  ASSERT_EQ(doubled.size(), 2u);
  EXPECT_EQ(doubled[0]->sprite, doubled[1]->sprite);
  EXPECT_EQ(Images(e->IntentIcons()[1])[0]->sprite, w.sprites[7]);
}

TEST(IntentIcon, NumbersFollowRageWeaknessHasteAndSlowness) {
  struct Row {
    AttackType type;
    int power;
    std::vector<std::pair<game::StatusEffect::Type, int>> stacks;
    std::string shown;
  };
  using S = game::StatusEffect::Type;
  // Rage adds and weakness subtracts: 5 + 2 - 1 = 6. The sum stops at zero: 2 + 2 - 5 = -1 shows
  // "0". Haste and slowness do the same for a block, 3 + 2 - 1 = 4, while poison stays at 3
  // whatever the rage.
  const Row rows[] = {
      {AttackType::attack, 5, {{S::rage, 2}, {S::weak, 1}}, "6"},
      {AttackType::attack, 2, {{S::rage, 2}, {S::weak, 5}}, "0"},
      {AttackType::selfDestruct, 4, {{S::rage, 1}}, "5"},
      {AttackType::block, 3, {{S::haste, 2}, {S::slow, 1}}, "4"},
      {AttackType::poison, 3, {{S::rage, 2}}, "3"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    IconWorld w;
    Enemy* e = w.Announcer({r.type}, r.power);
    // The icons exist before the stacks arrive, so the numbers have to be refreshed on icons
    // already shown, and without another frame in between.
    w.Choose(e);
    for (auto [kind, amount] : r.stacks)
      e->stats->AddStatusEffect(kind, static_cast<float>(amount),
                                Item2::Effect::MathematicalType::summative);
    ASSERT_EQ(e->IntentIcons().size(), 1u);
    EXPECT_EQ(Number(e->IntentIcons()[0]), r.shown);
  }
}

TEST(IntentIcon, ARebuildReplacesTheIconsAndTheTurnRemovesThemAfterTheirExit) {
  IconWorld w;
  Enemy* e = w.Announcer({AttackType::attack, AttackType::pass}, 2);
  w.Choose(e);
  ASSERT_EQ(e->IntentIcons().size(), 2u);
  // A Ref tests false once its object is destroyed, which lets the test hold on to an icon across
  // the rebuild.
  engine::Ref<engine::GameObject> old = e->IntentIcons()[0].object;
  // Two icons become one, and the new one has no number, so neither the count nor the text could
  // be left over from the old set.
  e->ChangeIntention(AttackType::runAway);
  w.engine.Step(1);
  EXPECT_FALSE(old) << "the old icons are gone";
  ASSERT_EQ(e->IntentIcons().size(), 1u);
  EXPECT_EQ(Number(e->IntentIcons()[0]), "");

  // Going back restores both original attacks at once; no frame is stepped before the count is
  // read.
  e->RevertIntentionBack();
  ASSERT_EQ(e->IntentIcons().size(), 2u);
  engine::Ref<engine::GameObject> shown = e->IntentIcons()[1].object;
  // The icons outlive the start of the turn by the length of their exit, so their removal is
  // polled for with a bound instead of being checked after a fixed number of frames.
  e->StartRoutine(e->Turn());
  ASSERT_TRUE(w.StepUntil([&] { return !shown; }, 3));
}

TEST(IntentIcon, ADeadEnemyShowsItsExperienceInYellowOnlyWhenItHasSome) {
  for (int xp : {0, 4}) {
    SCOPED_TRACE(xp);
    IconWorld w;
    // The experience number is looked for among this tagged canvas's children, so the canvas has
    // to exist before the enemy dies.
    engine::GameObject* primary = engine::GameObject::Create("Primary");
    primary->SetTag("PrimaryCanvas");
    primary->AddComponent<engine::Canvas>();
    Enemy* e = w.AddEnemy("Rat", 1, 2);
    // This second enemy stays alive, so the rat's death leaves a fight that still has an enemy in
    // it.
    w.AddEnemy("Other", 3, 2);
    e->xp = xp;
    e->damageIndicatorPrefab = MakeTemplate(
        "Indicator", {{"components", {{{"type", "Label"}}, {{"type", "Rigidbody2D"}}}}});
    w.engine.Step(1);
    // The rat has 2 health, so this change brings it to exactly 0.
    e->stats->ChangeHealth(-2, engine::Ref<Item2>());
    w.engine.Step(10);
    std::vector<engine::Label*> numbers;
    // Only direct children that carry a label count; anything else placed on the canvas is
    // skipped.
    for (engine::Transform* t : primary->transform()->children())
      if (auto* label = t->gameObject()->GetComponent<engine::Label>()) numbers.push_back(label);
    if (xp == 0) {
      EXPECT_TRUE(numbers.empty());
      continue;
    }
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, "xp + 4");
    EXPECT_EQ(numbers[0]->color, (engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    auto* body = numbers[0]->gameObject()->GetComponent<engine::Rigidbody2D>();
    // With no gravity the upward speed does not decay, so it is still within its starting range
    // after the ten frames. It is checked as a range, not as one value.
    EXPECT_EQ(body->gravityScale(), 0);
    EXPECT_GE(body->velocity().y, 0.5f);
    EXPECT_LE(body->velocity().y, 0.8f);
  }
}

}  // namespace
