// The run director's item pools: sorting the catalogue, the spawn pool of a zone, template
// validity under run variants, and the spawn operations, an empty pool included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/ItemMovement.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "tests/run/RunFixtures.h"

using game::GameManager;
using game::Item2;
using Rarity = Item2::Rarity;
using Type = Item2::ItemType;
using Kind = game::RunType::RunProperty::Type;
using TemplatePtr = std::shared_ptr<engine::Template>;

namespace {

// Describes items in a few fields, turns them into templates and hands them to a GameManager, then
// checks how its pools are filled and what its spawn calls make. An ItemShape goes through
// MakeItemTemplate into the catalogue, BuildItemLists sorts the catalogue into pools, and
// SetupValidItems derives the spawn pool for the current zone, so the two calls run in that order.
// The fixture gives each test its own engine and director, and run variants are added through a
// run manager that does not exist until the first one is needed.
struct ItemShape {
  std::string name;
  std::vector<std::string> types;
  std::string rarity = "Common";
  bool standard = true;
  std::vector<std::string> zones = {};
  float width = 1, height = 1;
};

// The collider size carries width and height, and the size rules count its cells: a 2 by 2 shape
// is an item of 4. A failed check uses EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value.
TemplatePtr MakeItemTemplate(const ItemShape& shape) {
  nlohmann::json item = {
      {"itemType", shape.types}, {"rarity", shape.rarity}, {"isStandard", shape.standard}};
  // The field is written only when zones are named. A shape without zones is left unrestricted, so
  // CommonA is in the pool of the dungeon and in that of the deep cave.
  if (!shape.zones.empty()) item["validForZones"] = shape.zones;
  // A braced list becomes a JSON object only if each element is a pair that starts with a string,
  // otherwise an array. The extra braces around the ItemMovement entry therefore matter: with one
  // pair fewer it would be an array of two strings.
  nlohmann::json root = {{"name", shape.name},
                         {"components",
                          {{{"type", "Item2"}, {"fields", item}},
                           {{"type", "ItemMovement"}},
                           {{"type", "BoxCollider2D"},
                            {"fields", {{"size", {{"x", shape.width}, {"y", shape.height}}}}}}}}};
  std::vector<std::string> errors;
  auto t = engine::Template::Create("templates/test/" + shape.name + ".json", root, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return t;
}

// No components are given, so there is no Item2 to read type, rarity or size from. Load errors are
// collected but not checked.
TemplatePtr MakePlainTemplate(const std::string& name) {
  std::vector<std::string> errors;
  return engine::Template::Create("templates/test/" + name + ".json", {{"name", name}}, errors);
}

// Keeps the order of the list, so comparing names checks the sorting as well as the contents.
std::vector<std::string> Names(const std::vector<TemplatePtr>& list) {
  std::vector<std::string> names;
  for (const auto& t : list) names.push_back(t->name());
  return names;
}

class ItemPools : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so engine_ already exists when the first object
  // is created, although it is declared further down. The zone is set here because SetupValidItems
  // chooses by it.
  ItemPools() {
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
    gm->dungeonLevel->zone = game::Zone::dungeon;
  }

  // Sets the catalogue and builds the pools as the scene start and the zone set-up do.
  void Catalogue(const std::vector<ItemShape>& shapes) {
    // A second call replaces the catalogue instead of adding to it, and an empty list leaves the
    // director with nothing to spawn.
    gm->itemCatalogue.clear();
    for (const auto& shape : shapes) gm->itemCatalogue.push_back(MakeItemTemplate(shape));
    gm->BuildItemLists();
    gm->SetupValidItems();
  }

  // The helper fills in runs, which is null until the first property is added. The returned
  // pointer lets a test set further fields of that property.
  game::RunType::RunProperty* AddRunProperty(Kind kind, int value = 0) {
    return run_test::AddRunProperty(runs, kind, value);
  }

  engine::Engine engine_;
  GameManager* gm = nullptr;
  game::RunTypeManager* runs = nullptr;
};

// CursedCarving shows that the order of the rules counts: it is both Carving and Curse and lands
// among the default items, while Hex, a plain Curse, goes to the curses. Prop is a Weapon, but
// isStandard is false, so it is kept out of the default items.
TEST_F(ItemPools, CatalogueSortsIntoPoolsByTheFirstMatchingRule) {
  gm->itemCatalogue = {MakeItemTemplate({"Sword", {"Weapon"}}),
                       MakeItemTemplate({"CursedCarving", {"Carving", "Curse"}}),
                       MakeItemTemplate({"Hex", {"Curse"}}),
                       MakeItemTemplate({"Idol", {"Relic"}}),
                       MakeItemTemplate({"Prop", {"Weapon"}, "Common", false}),
                       MakePlainTemplate("Rock"),
                       MakeItemTemplate({"Shield", {"Shield"}})};
  // The capture starts after the templates are made, so the single expected line can come only
  // from the sorting. It names Rock, which has no item component.
  engine::Log::StartCapture();
  gm->BuildItemLists();
  const auto lines = engine::Log::StopCapture();

  EXPECT_EQ(Names(gm->defaultItems),
            (std::vector<std::string>{"Sword", "CursedCarving", "Shield"}));
  EXPECT_EQ(Names(gm->curses), std::vector<std::string>{"Hex"});
  EXPECT_EQ(Names(gm->relics), std::vector<std::string>{"Idol"});
  EXPECT_EQ(Names(gm->nonStandardItems), std::vector<std::string>{"Prop"});
  // Fatal on purpose, since the next check reads lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("----------------> Rock"), std::string::npos) << lines[0];
  // Reading the templates made no live item.
  EXPECT_TRUE(engine::World::FindObjectsOfType<Item2>().empty());
}

// Rarity decides first and catalogue order second: RareA comes first in the catalogue but fourth
// in the pool, still ahead of RareB. CaveOnly is missing because the fixture's zone is the
// dungeon.
TEST_F(ItemPools, SpawnPoolHoldsValidItemsCommonFirstInCatalogueOrder) {
  Catalogue({{"RareA", {"Weapon"}, "Rare"},
             {"CommonA", {"Weapon"}},
             {"CaveOnly", {"Weapon"}, "Common", true, {"deepCave"}},
             {"Legend", {"Ring"}, "Legendary"},
             {"RareB", {"Shield"}, "Rare"},
             {"CommonB", {"Shield"}},
             {"Uncommon", {"Shield"}, "Uncommon"}});
  EXPECT_EQ(Names(gm->itemsToSpawn), (std::vector<std::string>{"CommonA", "CommonB", "Uncommon",
                                                               "RareA", "RareB", "Legend"}));
  // Only the second step is repeated: the sorted pools do not depend on the zone, the spawn pool
  // does. CaveOnly now stands between CommonA and CommonB, as in the catalogue.
  gm->dungeonLevel->zone = game::Zone::deepCave;
  gm->SetupValidItems();
  EXPECT_EQ(Names(gm->itemsToSpawn).at(0), "CommonA");
  EXPECT_EQ(Names(gm->itemsToSpawn).at(1), "CaveOnly");
}

// Small covers 1 cell and Big covers 4. The larger rule includes its own value: with 4 Big still
// passes, with 5 it is refused.
TEST_F(ItemPools, TemplateRulesOfRunVariants) {
  const TemplatePtr small = MakeItemTemplate({"Small", {"Weapon"}, "Common", true, {}, 1, 1});
  const TemplatePtr big = MakeItemTemplate({"Big", {"Weapon"}, "Common", true, {}, 2, 2});
  struct Case {
    const char* rule;
    Kind kind;
    int value;
    bool smallValid, bigValid;
  };
  for (const Case& c : {Case{"exact 4", Kind::itemSizeExact, 4, false, true},
                        Case{"exact 1", Kind::itemSizeExact, 1, true, false},
                        Case{"larger 2", Kind::itemSizeLarger, 2, false, true},
                        Case{"larger 4", Kind::itemSizeLarger, 4, false, true},
                        Case{"larger 5", Kind::itemSizeLarger, 5, false, false}}) {
    // Rules left from the case before would add up: exact 4 and exact 1 together would refuse both
    // templates. On the first pass no property has been added yet, so runs is still null.
    if (runs) runs->runProperties.clear();
    AddRunProperty(c.kind, c.value);
    EXPECT_EQ(gm->TemplateValidToSpawn(small, false), c.smallValid) << c.rule;
    EXPECT_EQ(gm->TemplateValidToSpawn(big, false), c.bigValid) << c.rule;
  }
  runs->runProperties.clear();
  // The rule is filled in after it has been added, through the returned pointer, and it names the
  // very template that is tested below.
  AddRunProperty(Kind::cannotFind)->assignedPrefabs = {big};
  EXPECT_TRUE(gm->TemplateValidToSpawn(small, false));
  EXPECT_FALSE(gm->TemplateValidToSpawn(big, false));
  // A template without an item component is never refused.
  EXPECT_TRUE(gm->TemplateValidToSpawn(MakePlainTemplate("Rock"), false));
}

// Axe is the only template that is both a Weapon and Rare, so each filtered spawn has one possible
// result.
TEST_F(ItemPools, FilteredSpawnNarrowsByTypeAndRarityAndFallsBackToThePool) {
  Catalogue({{"Sword", {"Weapon"}}, {"Axe", {"Weapon"}, "Rare"}, {"Shield", {"Shield"}}});
  // The choice is random, so one matching item could be luck. Twenty in a row show that the filter
  // works.
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* made = gm->SpawnItem({Type::Weapon}, {Rarity::Rare}, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Item2>()->rarity, Rarity::Rare);
    EXPECT_TRUE(game::Contains(made->GetComponent<Item2>()->itemType, Type::Weapon));
    engine::Destroy(made);
  }
  // Nothing is a Legendary ring: any template of the pool comes instead.
  engine::GameObject* fallback = gm->SpawnItem({Type::Ring}, {Rarity::Legendary}, false);
  ASSERT_NE(fallback, nullptr);
  // The rolled form puts the item at the point, one unit toward the viewer, for sale in a store.
  engine::GameObject* sold = gm->SpawnItem(engine::Vec2{2, 3}, 0, 0, true);
  ASSERT_NE(sold, nullptr);
  // The point {2, 3} becomes {2, 3, -1}.
  EXPECT_EQ(sold->transform()->position(), (engine::Vec3{2, 3, -1}));
  EXPECT_TRUE(sold->GetComponent<Item2>()->isForSale);
}

TEST_F(ItemPools, ItemsOfATypeStandInARowAsOfferedItems) {
  Catalogue({{"Sword", {"Weapon"}},
             {"Blade", {"Weapon"}, "Uncommon"},
             {"Edge", {"Weapon"}, "Rare"},
             {"Myth", {"Weapon"}, "Legendary"}});
  // Five items are asked of four weapon templates, so at least one template has to be used twice.
  // The count is met all the same.
  const auto made = gm->SpawnItemsOfType(Type::Weapon, 5);
  ASSERT_EQ(made.size(), 5u);
  for (size_t i = 0; i < made.size(); ++i) {
    const engine::Vec3 at = made[i]->transform()->position();
    // For i from 0 to 4 this gives -3, -1.5, 0, 1.5 and 3, a row centred on x = 0.
    EXPECT_FLOAT_EQ(at.x, 1.5f * static_cast<float>(i) - 3);
    EXPECT_FLOAT_EQ(at.y, -2);
    auto* movement = made[i]->GetComponent<game::ItemMovement>();
    EXPECT_TRUE(movement->returnsToOutOfInventoryPosition);
    // The home position must equal the place where the item stands, as it is where an offered item
    // returns to.
    EXPECT_EQ(movement->outOfInventoryPosition, at);
  }
}

TEST_F(ItemPools, AnEmptySpawnPoolMakesNothingAndSaysWhy) {
  Catalogue({});
  engine::Log::StartCapture();
  // The order of these calls matters for the log checks: this one writes the first line and
  // SpawnCurse, the last, writes the final one.
  EXPECT_EQ(gm->SpawnItem({Type::Any}, {}, false), nullptr);
  EXPECT_TRUE(gm->GetItems({0, 0}, 7, 1, 0, false).empty());
  EXPECT_TRUE(gm->GetItemsUncommonMore({0, 0}, 2, false).empty());
  EXPECT_TRUE(gm->SpawnItemsOfType(Type::Weapon, 3).empty());
  EXPECT_EQ(gm->SpawnCurse(), nullptr);
  const auto lines = engine::Log::StopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("spawn pool is empty"), std::string::npos) << lines.front();
  EXPECT_NE(lines.back().find("no curses"), std::string::npos) << lines.back();
  EXPECT_TRUE(engine::World::FindObjectsOfType<Item2>().empty());
}

// Hex is valid only for the deep cave and the fixture's zone is the dungeon, so a zone test would
// have left nothing to spawn.
TEST_F(ItemPools, CursesComeFromTheCursePoolWithoutAValidityTest) {
  Catalogue({{"Hex", {"Curse"}, "Common", true, {"deepCave"}}});
  engine::GameObject* curse = gm->SpawnCurse();
  ASSERT_NE(curse, nullptr);
  // An instance carries its template's name with "(Clone)" added.
  EXPECT_EQ(curse->name(), "Hex(Clone)");
}

}  // namespace
