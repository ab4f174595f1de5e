// Items and an enemy made from designer templates: their loaded fields, and a fight between them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;
using Effect = Item2::Effect;
using Phase = GameFlowManager::BattlePhase;

namespace {

struct Templates : CombatWorld {
  Templates() : CombatWorld(FixtureContent("combat")) {}
};

// The energy cost of an item as its template gives it; -999 when it has none.
int EnergyCost(const Item2& item) {
  for (const auto& cost : item.costs)
    if (cost && cost->type == Item2::Cost::Type::energy) return cost->baseValue;
  return -999;
}

TEST(TemplateBattle, ItemTemplatesCarryTheirDesignerValues) {
  struct Case {
    const char* path;
    std::vector<ItemType> types;
    int energy;
    Effect::Type effect;
    float value;
    Effect::Target target;
    engine::Vec2 cells;
    int totalUses;  // -1: no use limit
  };
  const Case cases[] = {
      {"templates/items/Sword.json",
       {ItemType::Weapon},
       2,
       Effect::Type::Damage,
       6,
       Effect::Target::enemy,
       {1, 2},
       -1},
      {"templates/items/WoodenShield.json",
       {ItemType::Shield},
       1,
       Effect::Type::Block,
       4,
       Effect::Target::player,
       {2, 2},
       -1},
      {"templates/items/HealingPotion.json",
       {ItemType::Potion, ItemType::Consumable},
       1,
       Effect::Type::HP,
       5,
       Effect::Target::player,
       {1, 1},
       2},
  };
  Templates w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto source = w.LoadTemplate(c.path);
    ASSERT_TRUE(source);
    engine::GameObject* g = engine::Instantiate(*source);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->CompareTag("Item"));
    Item2* item = g->GetComponent<Item2>();
    ASSERT_TRUE(item);
    EXPECT_TRUE(g->GetComponent<ItemMovement>());
    EXPECT_EQ(item->itemType, c.types);
    EXPECT_EQ(EnergyCost(*item), c.energy);
    ASSERT_EQ(item->combatEffects.size(), 1u);
    const auto& base = item->combatEffects[0];
    ASSERT_TRUE(base->trigger && base->effect);
    EXPECT_EQ(base->trigger->trigger, ActionTrigger::onUse);
    EXPECT_EQ(base->trigger->areas, std::vector<Area>{Area::self});
    EXPECT_EQ(base->effect->type, c.effect);
    EXPECT_EQ(base->effect->value, c.value);
    EXPECT_EQ(base->effect->target, c.target);
    if (c.totalUses < 0) {
      EXPECT_TRUE(item->usesLimits.empty());
    } else {
      ASSERT_EQ(item->usesLimits.size(), 1u);
      EXPECT_EQ(item->usesLimits[0]->type, Item2::LimitedUses::Type::total);
      EXPECT_EQ(item->usesLimits[0]->value, static_cast<float>(c.totalUses));
      EXPECT_EQ(item->usesLimits[0]->currentValue, -999.0f) << "filled at the item's start-up";
    }
    auto* box = g->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size().x, c.cells.x);
    EXPECT_EQ(box->size().y, c.cells.y);
    // TODO(test environment): check the sprite loaded once the tests see the generated
    // placeholder art (PD_GENERATED_CONTENT_DIR does not reach them yet).
    EXPECT_TRUE(g->GetComponent<engine::SpriteRenderer>());
  }
}

TEST(TemplateBattle, EnemyTemplateCarriesItsStatusIntentionsAndLoot) {
  Templates w;
  auto source = w.LoadTemplate("templates/enemies/Slime.json");
  ASSERT_TRUE(source);
  engine::GameObject* g = engine::Instantiate(*source, engine::Vec3{1, 0, 0});
  ASSERT_TRUE(g);
  Enemy* slime = g->GetComponent<Enemy>();
  ASSERT_TRUE(slime);
  EXPECT_EQ(slime->health, 14);
  EXPECT_EQ(slime->xp, 4);
  ASSERT_EQ(slime->possibleAttacks.size(), 1u);
  ASSERT_EQ(slime->possibleAttacks[0]->attacks.size(), 1u);
  const auto& hit = slime->possibleAttacks[0]->attacks[0];
  EXPECT_EQ(hit->type, Enemy::Attack::Type::attack);
  EXPECT_EQ(hit->powerRange.x, 3);
  EXPECT_EQ(hit->powerRange.y, 3);
  EXPECT_EQ(slime->possibleAttacks[0]->coolDown, -999) << "no cooldown unless the template says";

  // The status is the template's own child, following the slime, with its bar and badge row.
  Status* status = slime->stats.Get();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->gameObject()->name(), "Status");
  EXPECT_EQ(status->transform()->parent(), g->transform());
  EXPECT_EQ(status->parent.Get(), g);
  ASSERT_TRUE(status->statusEffects);
  EXPECT_TRUE(status->statusEffects->transform()->IsChildOf(status->transform()));
  ASSERT_TRUE(status->healthText);
  EXPECT_TRUE(status->healthText->transform()->IsChildOf(status->transform()));
  ASSERT_TRUE(status->statusEffectPrefab);
  EXPECT_EQ(status->statusEffectPrefab->path(), "templates/status/Badge.json");
  ASSERT_EQ(slime->rewardItems.size(), 1u);
  ASSERT_TRUE(slime->rewardItems[0]);
  EXPECT_EQ(slime->rewardItems[0]->path(), "templates/items/HealingPotion.json");

  // Its first frame copies the template's health into the status; a poison stack gets a badge
  // from the template's badge.
  w.engine.Step(1);
  EXPECT_EQ(status->health, 14);
  EXPECT_EQ(status->maxHealth, 14);
  status->AddStatusEffect(game::StatusEffect::Type::poison, 2, Effect::MathematicalType::summative);
  EXPECT_EQ(status->GetStatusEffectValue(game::StatusEffect::Type::poison), 2);
}

// A fight with template-made combatants. The recording flow stands in for the item model's effect
// application: damage strikes the targeted enemy, block and healing go to the player.
struct TemplateFight : Templates {
  Status* hero = AddPlayer(20);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  Item2* sword = PlaceItem(*LoadTemplate("templates/items/Sword.json"), {0, 0});
  Item2* shield = PlaceItem(*LoadTemplate("templates/items/WoodenShield.json"), {2, 0});
  Enemy* slime = nullptr;

  TemplateFight() {
    engine::GameObject* g =
        engine::Instantiate(*LoadTemplate("templates/enemies/Slime.json"), engine::Vec3{1, 0, 0});
    slime = g ? g->GetComponent<Enemy>() : nullptr;
    flow->onApply = [this](const Item2::ActiveEffect& e) {
      const Effect& effect = *e.effect->effect;
      const int amount = static_cast<int>(effect.value);
      if (effect.type == Effect::Type::Damage && effect.target == Effect::Target::enemy) {
        if (Enemy* target = director->targetedEnemy.Get(); target && !target->dead)
          target->stats->Attack(hero, -amount, e.item);
      } else if (effect.type == Effect::Type::Block && effect.target == Effect::Target::player) {
        hero->ChangeArmor(effect.value, Effect::MathematicalType::summative);
      } else if (effect.type == Effect::Type::HP && effect.target == Effect::Target::player) {
        hero->ChangeHealth(amount, e.item);
      }
    };
  }

  /// Pays the item's energy from the template and uses it, as the combat flow's item use would.
  void Use(Item2* item) {
    ASSERT_EQ(flow->battlePhase, Phase::playerTurn);
    const int energy = EnergyCost(*item);
    ASSERT_LE(energy, player->AP);
    player->ChangeAP(-energy);
    flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, item);
    ASSERT_TRUE(StepUntil([&] { return !flow->isCheckingEffects; }));
  }

  bool EndTurnAndPlay() {
    flow->EndTurn();
    return StepUntil([&] { return flow->battlePhase == Phase::playerTurn; }, 20);
  }
};

TEST(TemplateBattle, ATemplateSwordAndShieldBeatATemplateSlime) {
  TemplateFight f;
  ASSERT_TRUE(f.sword && f.shield && f.slime);
  engine::Ref<Enemy> slimeRef(f.slime);
  f.engine.Step(1);
  f.flow->StartCombat();
  ASSERT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::playerTurn; }));
  ASSERT_EQ(f.director->targetedEnemy.Get(), f.slime);

  // Turn 1: the sword (2 energy) and the shield (1 energy) spend the three points; the shield's
  // block takes the slime's hit of 3 whole.
  f.Use(f.sword);
  f.Use(f.shield);
  EXPECT_EQ(f.player->AP, 0);
  EXPECT_EQ(f.slime->stats->health, 8);
  EXPECT_EQ(f.hero->armor, 4);
  ASSERT_TRUE(f.EndTurnAndPlay());
  EXPECT_EQ(f.hero->health, 20);

  // Turn 2: the sword alone; the hit lands.
  f.Use(f.sword);
  EXPECT_EQ(f.slime->stats->health, 2);
  ASSERT_TRUE(f.EndTurnAndPlay());
  EXPECT_EQ(f.hero->health, 17);

  // Turn 3: the last blow ends the fight; the slime leaves its experience and its loot.
  f.Use(f.sword);
  EXPECT_TRUE(f.slime->dead);
  ASSERT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::outOfBattle; }, 2));
  ASSERT_TRUE(f.StepUntil([&] { return slimeRef.IsNull(); }, 3));
  EXPECT_EQ(f.player->experience, 4);
  ASSERT_EQ(f.director->rewardItems.size(), 1u);
  EXPECT_EQ(f.director->rewardItems[0]->path(), "templates/items/HealingPotion.json");
  EXPECT_EQ(f.hero->health, 17);
  EXPECT_FALSE(f.director->dead);
}

}  // namespace
