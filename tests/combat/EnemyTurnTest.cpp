// An enemy's turn: what its actions do, content faults (an enemy without intentions, a curse
// without curse items), the placement of new enemies, summons and chosen curses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;

// Awaits `routine` and then marks `done`, so a test can step until a turn is over.
engine::Routine Awaited(engine::Routine routine, bool* done) {
  co_await std::move(routine);
  *done = true;
}

// Runs one turn of `e` to its end; false when it had not ended after 10 s.
bool RunTurn(CombatWorld& w, Enemy* e) {
  bool done = false;
  w.flow->StartRoutine(Awaited(e->Turn(), &done));
  return w.StepUntil([&] { return done; });
}

bool Logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// An object template named `name`, made an enemy when `enemy` is set.
std::shared_ptr<engine::Template> MakeTemplate(const std::string& name, bool enemy) {
  nlohmann::json components = nlohmann::json::array();
  if (enemy) components.push_back({{"type", "Enemy"}});
  std::vector<std::string> errors;
  auto made = engine::Template::Create("test/" + name + ".json",
                                       {{"name", name}, {"components", components}}, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return made;
}

// Objects in the scene whose name begins with `name`.
int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::Transform* t : engine::World::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->name().rfind(name, 0) == 0) ++n;
  return n;
}

// What one attack does to the player and the enemies: damage with rage and weakness, armour for
// every enemy, poison on the player whatever the target, a self heal and a self-destruction.
TEST(EnemyTurn, ActionsOnTheirTargets) {
  using Target = Item2::Effect::Target;
  struct Case {
    const char* name;
    AttackType kind;
    Target target;
    int power, rage, weak;
    int heroHealth, heroPoison, actorHealth, actorArmor, otherArmor;
    bool actorDead;
  };
  const Case cases[] = {
      {"rage 2 and weak 1 add 1", AttackType::attack, Target::player, 5, 2, 1, 14, 0, 6, 0, 0,
       false},
      {"weak 9 leaves nothing", AttackType::attack, Target::player, 5, 0, 9, 20, 0, 6, 0, 0, false},
      {"block for all enemies", AttackType::block, Target::allEnemies, 3, 0, 0, 20, 0, 6, 3, 3,
       false},
      {"poison aimed at itself poisons the player", AttackType::poison, Target::enemy, 2, 0, 0, 20,
       2, 6, 0, 0, false},
      {"heal itself", AttackType::heal, Target::enemy, 3, 0, 0, 20, 0, 9, 0, 0, false},
      {"self-destruction", AttackType::selfDestruct, Target::player, 4, 0, 0, 16, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    Status* hero = w.AddPlayer(20);
    Enemy* e = w.AddEnemy("Actor", 1, 10, {c.kind}, c.power);
    e->possibleAttacks[0]->attacks[0]->target = c.target;
    Enemy* other = w.AddEnemy("Other", 3, 10);
    w.engine.Step(1);
    e->stats->health = 6;
    using Math = Item2::Effect::MathematicalType;
    if (c.rage) e->stats->AddStatusEffect(game::StatusEffect::Type::rage, c.rage, Math::summative);
    if (c.weak) e->stats->AddStatusEffect(game::StatusEffect::Type::weak, c.weak, Math::summative);
    e->StartRoutine(e->SetIntention());
    w.engine.Step(1);
    engine::Ref<Enemy> actor(e);  // a self-destructed enemy removes itself
    ASSERT_TRUE(RunTurn(w, e));
    EXPECT_EQ(hero->health, c.heroHealth);
    EXPECT_EQ(std::max(0, hero->GetStatusEffectValue(game::StatusEffect::Type::poison)),
              c.heroPoison);
    if (c.actorDead) {
      EXPECT_TRUE(!actor || actor->dead);
    } else {
      ASSERT_TRUE(actor);
      EXPECT_FALSE(e->dead);
      EXPECT_EQ(e->stats->health, c.actorHealth);
      EXPECT_EQ(e->stats->armor, c.actorArmor);
    }
    EXPECT_EQ(other->stats->armor, c.otherArmor);
  }
}

TEST(EnemyTurn, NoPossibleAttacksIsReportedAndTheEnemyPasses) {
  CombatWorld w;
  Status* hero = w.AddPlayer(20);
  Enemy* e = w.AddEnemy("Empty", 1, 10, {AttackType::attack}, 4);
  w.engine.Step(1);
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  ASSERT_TRUE(e->myNextAttack);
  // The template loses its intentions: the earlier choice must not be carried out.
  e->possibleAttacks.clear();
  engine::Log::StartCapture();
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  const auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(Logged(lines, "no possible attacks"));
  EXPECT_FALSE(e->myNextAttack);
  EXPECT_FALSE(e->myOverrideIntention);
  ASSERT_TRUE(RunTurn(w, e));
  EXPECT_EQ(hero->health, 20);
  EXPECT_FALSE(e->dead);
}

TEST(EnemyTurn, CurseWithoutCurseItemsIsSkippedAndReported) {
  CombatWorld w;
  Status* hero = w.AddPlayer(20);
  Enemy* e = w.AddEnemy("Hexer", 1, 10, {AttackType::curse, AttackType::attack}, 3);
  w.engine.Step(1);
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  engine::Log::StartCapture();
  ASSERT_TRUE(RunTurn(w, e));
  const auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(Logged(lines, "no curse templates"));
  // The turn goes on with the next attack.
  EXPECT_EQ(hero->health, 17);
  EXPECT_EQ(w.director->inventoryPhase, game::GameManager::InventoryPhase::open)
      << "as the director's first frame left it";
}

TEST(EnemyTurn, CurseItemIsChosenFromTheListAtRandom) {
  CombatWorld w;
  w.AddPlayer(20);
  Enemy* e = w.AddEnemy("Hexer", 1, 10, {AttackType::curse});
  auto& curse = e->possibleAttacks[0]->attacks[0];
  *curse->prefabs = {MakeTemplate("CurseA", false), MakeTemplate("CurseB", false)};
  w.engine.Step(1);
  engine::Random::InitState(99);
  const int turns = 12;
  int a = 0, b = 0;
  for (int i = 0; i < turns; ++i) {
    e->StartRoutine(e->SetIntention());
    w.engine.Step(1);
    bool done = false;
    w.flow->StartRoutine(Awaited(e->Turn(), &done));
    // The turn waits for the curse's placement; the player skips it.
    ASSERT_TRUE(w.StepUntil([&] { return w.director->inSpecialReorg; }));
    ASSERT_TRUE(w.director->curseItem);
    a += w.director->curseItem->name().rfind("CurseA", 0) == 0 ? 1 : 0;
    b += w.director->curseItem->name().rfind("CurseB", 0) == 0 ? 1 : 0;
    w.director->OnADSkipCurseSuc();
    ASSERT_TRUE(w.StepUntil([&] { return done; }));
  }
  EXPECT_EQ(a + b, turns) << "one curse item per curse";
  EXPECT_EQ(CountNamed("Curse"), 0) << "each skipped curse is gone";
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
}

TEST(EnemyTurn, SummonsStopAtFourEnemiesAndBecomeCowardsWithoutExperience) {
  CombatWorld w;
  w.AddPlayer(20);
  engine::GameObject* row = engine::GameObject::Create("Row");
  Enemy* caller = w.AddEnemy("Caller", 1, 10, {AttackType::summon});
  caller->transform()->SetParent(row->transform());
  *caller->possibleAttacks[0]->attacks[0]->prefabs = {MakeTemplate("Imp", true),
                                                      MakeTemplate("Ghoul", true)};
  w.AddEnemy("Other", 3, 10);
  w.AddEnemy("Third", 5, 10);
  w.engine.Step(1);
  caller->StartRoutine(caller->SetIntention());
  w.engine.Step(1);
  ASSERT_TRUE(RunTurn(w, caller));
  w.engine.Step(1);
  EXPECT_EQ(CountNamed("Imp"), 1);
  EXPECT_EQ(CountNamed("Ghoul"), 0) << "a fifth enemy is never summoned";
  auto enemies = engine::World::FindObjectsOfType<Enemy>();
  auto imp = std::find_if(enemies.begin(), enemies.end(),
                          [](Enemy* x) { return x->gameObject()->name().rfind("Imp", 0) == 0; });
  ASSERT_NE(imp, enemies.end());
  EXPECT_EQ((*imp)->xp, 0);
  EXPECT_TRUE((*imp)->isSummon);
  EXPECT_TRUE((*imp)->CheckForProperty(Enemy::EnemyProperty::Type::cowardly));
  EXPECT_EQ((*imp)->transform()->parent(), row->transform());
  EXPECT_FALSE((*imp)->myNextAttack) << "a summon chooses at the next player turn";
}

// A visual collider of an enemy standing at x.
engine::GameObject* Visual(float x, engine::Vec2 size = {1, 1},
                           const char* tag = "InteractiveVisual") {
  engine::GameObject* g = engine::GameObject::Create("Visual");
  g->SetTag(tag);
  g->transform()->SetPosition({x, 0, 0});
  g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  return g;
}

TEST(EnemyTurn, NewEnemyStepsLeftPastEveryVisualEvenAmongManyColliders) {
  CombatWorld w;
  engine::GameObject* spawn = engine::GameObject::Create("Spawn");
  spawn->transform()->SetPosition({6, 0, 0});
  w.director->spawnPosition = spawn->transform();
  // Twelve plain colliders crowd the first spot; the visual among them must still be seen.
  for (int i = 0; i < 12; ++i) Visual(6 - 1.0f / 6, {0.5f, 0.5f}, "Untagged");
  Visual(5.5f, {0.5f, 0.5f});
  Enemy* e = w.AddEnemy("New", 0, 5);
  e->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
  w.engine.Step(1);
  Enemy::SetEnemyPosition(e);
  const engine::Vec3 p = e->transform()->position();
  // The visual covers 5.25 to 5.75; a 0.18 wide cast first clears it at the sixth step, x = 5.
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_EQ(p.z, 1);
}

TEST(EnemyTurn, NewEnemyPlacementEndsWhenVisualsNeverEnd) {
  CombatWorld w;
  Visual(0, {100000, 10});
  Enemy* e = w.AddEnemy("New", 0, 5);
  w.engine.Step(1);
  Enemy::SetEnemyPosition(e);  // returns: the walk is bounded
  EXPECT_LT(e->transform()->position().x, 0);
}

}  // namespace
