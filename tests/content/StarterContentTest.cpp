// Guards the breadth of the shipped items, enemies and zones: whole runs draw on every kind the
// game acts on, so a template removed or changed must not leave a kind, a shape or a rarity unused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/Enemy.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"
#include "items/StatusEffect.h"
#include "tests/content/ShippedContent.h"

namespace {

using game::DungeonLevel;
using game::Enemy;
using game::Item2;
using game::StatusEffect;
using Names = std::set<std::string>;

using content_test::ShippedContent;

// Content paths of the .json files of one content folder, sorted.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(PD_SOURCE_DIR) + "/content/" + folder))
    if (e.path().extension() == ".json") out.insert(folder + "/" + e.path().filename().string());
  return {out.begin(), out.end()};
}

template <typename E>
std::string NameOf(E value) {
  const std::string* name = EnumInfoOf(static_cast<E*>(nullptr)).NameOf(static_cast<int>(value));
  return name ? *name : "?";
}

// Every member of an enumeration but the given ones.
template <typename E>
Names AllBut(const Names& left) {
  Names out;
  for (const auto& [name, value] : EnumInfoOf(static_cast<E*>(nullptr)).members)
    if (!left.count(name)) out.insert(name);
  return out;
}

// Each wanted name that `used` lacks, for a failure message that says what to add.
std::vector<std::string> Unused(const Names& wanted, const Names& used) {
  std::vector<std::string> out;
  for (const std::string& n : wanted)
    if (!used.count(n)) out.push_back(n);
  return out;
}

// Gathers the kinds one set of templates uses, named as content writes them.
struct Uses {
  Names effects, triggers, modifierLengths, limits, marks, costs, types, rarities, statuses;
  std::set<int> cells;
  Names itemNames;
  Names intentions;

  void Trigger(const std::shared_ptr<Item2::Trigger>& t) {
    if (t) triggers.insert(NameOf(t->trigger));
  }
  void Effect(const std::shared_ptr<Item2::Effect>& e) {
    if (!e) return;
    effects.insert(NameOf(e->type));
    for (const auto& mark : e->itemStatusEffect)
      if (mark) marks.insert(NameOf(mark->type));
  }
  void Modifier(const std::shared_ptr<Item2::Modifier>& m) {
    if (!m) return;
    Trigger(m->trigger);
    modifierLengths.insert(NameOf(m->length));
    for (const auto& e : m->effects) Effect(e);
  }

  void Item(engine::GameObject& g, const Item2& item) {
    itemNames.insert(engine::ToUpper(engine::Trim(g.name().substr(0, g.name().find('(')))));
    rarities.insert(NameOf(item.rarity));
    for (auto t : item.itemType) types.insert(NameOf(t));
    for (const auto& c : item.costs)
      if (c) costs.insert(NameOf(c->type));
    for (const auto& l : item.usesLimits)
      if (l) limits.insert(NameOf(l->type));
    for (const auto& mark : item.activeItemStatusEffects)
      if (mark) marks.insert(NameOf(mark->type));
    for (const auto& c : item.combatEffects)
      if (c) Trigger(c->trigger), Effect(c->effect);
    for (const auto& m : item.modifiers) Modifier(m);
    for (const auto& a : item.addModifiers)
      if (a) Trigger(a->trigger), Modifier(a->modifier);
    for (const auto& c : item.createEffects)
      if (c) Trigger(c->trigger);
    for (const auto& m : item.movementEffects)
      if (m) Trigger(m->trigger);
    int area = 0;
    for (const auto* box : g.GetComponents<engine::BoxCollider2D>())
      area += static_cast<int>(std::lround(box->size().x * box->size().y));
    cells.insert(area);
  }

  void Foe(const Enemy& enemy) {
    for (const auto& possible : enemy.possibleAttacks)
      if (possible)
        for (const auto& attack : possible->attacks)
          if (attack) intentions.insert(NameOf(attack->type));
    for (const auto& c : enemy.combattEffects)
      if (c) Trigger(c->trigger), Effect(c->effect);
  }
};

// The whole shipped content, loaded once for all the checks below.
class StarterContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new engine::Engine(ShippedContent());
    uses_ = new Uses;
    for (const std::string& path : FilesOf("templates/items"))
      if (auto [g, item] = Made<Item2>(path); item) {
        uses_->Item(*g, *item);
        ++itemCount_;
      }
    for (const std::string& path : FilesOf("templates/enemies"))
      if (auto [g, enemy] = Made<Enemy>(path); enemy) {
        uses_->Foe(*enemy);
        enemyFiles_.insert(path);
      }
  }
  // The object made from a template and its component C; a failure when either is missing.
  template <typename C>
  static std::pair<engine::GameObject*, C*> Made(const std::string& path) {
    auto source = engine::AssetDatabase::Load<engine::Template>(path);
    engine::GameObject* g = source ? engine::Instantiate(*source) : nullptr;
    C* c = g ? g->GetComponent<C>() : nullptr;
    if (!c) ADD_FAILURE() << path << " does not make an object with its component";
    return {g, c};
  }
  static void TearDownTestSuite() {
    delete uses_;
    delete engine_;
  }

  static inline engine::Engine* engine_ = nullptr;
  static inline Uses* uses_ = nullptr;
  static inline int itemCount_ = 0;
  static inline Names enemyFiles_;
};

TEST_F(StarterContent, ItemsSpanEveryRarityShapeAndNamedKind) {
  EXPECT_GE(itemCount_, 60);
  EXPECT_EQ(Unused(AllBut<Item2::Rarity>({}), uses_->rarities), std::vector<std::string>{});
  EXPECT_EQ(
      Unused({"Weapon", "Shield", "Potion", "Accessory", "Relic", "Curse", "Key", "Gold", "Mana"},
             uses_->types),
      std::vector<std::string>{});
  for (int cells = 1; cells <= 6; ++cells)
    EXPECT_TRUE(uses_->cells.count(cells)) << "no item of " << cells << " cells";
  EXPECT_EQ(Unused(AllBut<Item2::Cost::Type>({}), uses_->costs), std::vector<std::string>{});
}

TEST_F(StarterContent, ItemsAndEnemiesUseEveryKindThatPlayActsOn) {
  // Left out: kinds no shipped item uses yet (the deck's discard and banish), kinds nothing acts
  // on yet (nothing resets charges or reorganising costs) and retired kinds.
  EXPECT_EQ(Unused(AllBut<Item2::Effect::Type>({"xxxOLD2xxx", "xxxOLD3xxx", "xxxOldxxx",
                                                "DiscardCarving", "BanishCarving", "ResetCharges",
                                                "ChangeCostOfReorganize"}),
                   uses_->effects),
            std::vector<std::string>{});
  // Left out: triggers no event raises (onCombo, onStart, onRotate) and the early and late
  // summons, which no shipped carving uses yet.
  EXPECT_EQ(
      Unused(AllBut<Item2::Trigger::ActionTrigger>(
                 {"onCombo", "onStart", "onRotate", "onSummonCarvingEarly", "onSummonCarvingLate"}),
             uses_->triggers),
      std::vector<std::string>{});
  EXPECT_EQ(Unused(AllBut<Item2::Modifier::Length>({}), uses_->modifierLengths),
            std::vector<std::string>{});
  EXPECT_EQ(Unused(AllBut<Item2::LimitedUses::Type>({}), uses_->limits),
            std::vector<std::string>{});
  // The item marks that play reads.
  EXPECT_EQ(Unused({"disabled", "locked", "conductive", "projectile", "piercing", "ductTape",
                    "canBePlayedOverOtherItems", "cannotBeFoundInStores", "AddToEnergyCost",
                    "AddToManaCost", "AddToGoldCost"},
                   uses_->marks),
            std::vector<std::string>{});
}

TEST_F(StarterContent, EveryStatusKindCanBeGiven) {
  // Status kinds reached by an item effect, an enemy's own effect or an intention. Freeze has no
  // kind of its own: only the effect that gives every status reaches it.
  const std::map<std::string, std::string> byEffect = {{"Poison", "poison"},
                                                       {"Regen", "regen"},
                                                       {"Spikes", "spikes"},
                                                       {"Rage", "rage"},
                                                       {"Weak", "weak"},
                                                       {"Haste", "haste"},
                                                       {"Slow", "slow"},
                                                       {"Burn", "fire"},
                                                       {"Dodge", "dodge"},
                                                       {"ToughHide", "toughHide"},
                                                       {"AllStatusEffects", "freeze"}};
  const std::map<std::string, std::string> byIntention = {
      {"poison", "poison"}, {"regen", "regen"}, {"spikes", "spikes"},
      {"rage", "rage"},     {"weak", "weak"},   {"haste", "haste"},
      {"slow", "slow"},     {"burn", "fire"},   {"dodge", "dodge"}};
  Names given;
  for (const auto& [kind, status] : byEffect)
    if (uses_->effects.count(kind)) given.insert(status);
  for (const auto& [kind, status] : byIntention)
    if (uses_->intentions.count(kind)) given.insert(status);
  EXPECT_EQ(Unused(AllBut<StatusEffect::Type>({}), given), std::vector<std::string>{});
}

TEST_F(StarterContent, EveryItemTheCodeNamesHasATemplate) {
  for (const engine::ContentName* name : engine::ContentName::All()) {
    if (name->kind() != engine::ContentKind::ItemName) continue;
    EXPECT_TRUE(uses_->itemNames.count(engine::ToUpper(engine::Trim(name->str()))))
        << name->str() << " (" << name->where() << ")";
  }
}

TEST_F(StarterContent, EnemiesUseEveryIntentionADesignerCanGive) {
  EXPECT_GE(enemyFiles_.size(), 12u);
  // The game itself turns an enemy to flight or to its poison sickness.
  EXPECT_EQ(Unused(AllBut<Enemy::Attack::Type>({"runAway", "poisonSickness"}), uses_->intentions),
            std::vector<std::string>{});
}

TEST_F(StarterContent, EveryZoneHasItsFloorsGroupsBossAndEvents) {
  std::set<game::Zone> zones;
  Names enemiesMet;
  for (const std::string& path : FilesOf("zones")) {
    SCOPED_TRACE(path);
    auto level = engine::AssetDatabase::Load<DungeonLevel>(path);
    ASSERT_TRUE(level);
    EXPECT_TRUE(zones.insert(level->zone).second) << "a second file for one zone";
    EXPECT_FALSE(level->name.empty());
    EXPECT_EQ(level->floors.back(), DungeonLevel::Floor::boss);
    EXPECT_GE(level->enemyEncounters.size(), 4u);
    // Every floor the zone plays, the boss floor too, has a group that may appear on it.
    for (DungeonLevel::Floor floor : level->floors) {
      bool met = false;
      for (const auto& group : level->enemyEncounters)
        met = met || DungeonLevel::AdmitsFloor(group.floor, floor);
      EXPECT_TRUE(met) << "no group for the floor " << NameOf(floor);
    }
    for (const auto& group : level->enemyEncounters)
      for (const auto& enemy : group.enemiesInGroup)
        if (enemy) enemiesMet.insert(enemy->path());
    EXPECT_FALSE(level->eventEncounters.empty());
  }
  EXPECT_GE(zones.size(), 3u);
  // An enemy no zone sends is content nobody meets.
  for (const std::string& file : enemyFiles_)
    EXPECT_TRUE(enemiesMet.count(file)) << file << " is in no zone's groups";
}

TEST_F(StarterContent, EveryItemAndEnemyStartsUpWithoutAWarning) {
  // The start-up builds each item's totals from its data, so data the code cannot take shows here.
  engine::Log::StartCapture();
  for (int frame = 0; frame < 5; ++frame) engine_->Step(1);
  std::vector<std::string> problems;
  for (const std::string& line : engine::Log::StopCapture())
    if (line.starts_with("warning: ") || line.starts_with("error: ")) problems.push_back(line);
  EXPECT_EQ(problems, std::vector<std::string>{});
  // An empty stack (the gold pile's template holds none) removes itself; the rest remain.
  const auto items = engine::World::FindObjectsOfType<Item2>();
  EXPECT_GE(items.size(), 60u);
  for (const Item2* item : items) EXPECT_FALSE(item->displayName.empty()) << "not started";
}

}  // namespace
