// Run variants through the game scene's manager: the run's copies of the modifiers, every kind
// answering its query, the objects and health a new run gets, energy by the combat's turn, and
// the run statistics a new run clears while a loaded one keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace {

using game::RunType;
using game::RunTypeManager;
using Kind = RunType::RunProperty::Type;

// The prefab list stays empty here. A test that needs prefabs fills assignedPrefabs on the
// returned entry before the entry is assigned to a run.
std::shared_ptr<RunType::RunProperty> Property(Kind type, int value = 0) {
  auto p = std::make_shared<RunType::RunProperty>();
  p->type = type;
  p->value = value;
  return p;
}

// The vector is moved in, but its shared pointers still lead to the entries the test holds, so a
// test can compare an asset's own entry with the one a query returns.
std::shared_ptr<RunType> Variant(std::vector<std::shared_ptr<RunType::RunProperty>> properties) {
  auto v = std::make_shared<RunType>();
  v->runProperties = std::move(properties);
  return v;
}

// The scene shared by the tests. The engine is the first member, so it exists before the
// constructor's body creates the objects in it; the pointers below it are plain views of those
// objects.
class RunVariants : public ::testing::Test {
 protected:
  RunVariants() : engine_(Options()) {
    stats = engine::GameObject::Create("Stats")->AddComponent<game::PlayerStatTracking>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->outlineItemMaterial = std::make_shared<engine::Material>();
    auto* figureParent = engine::GameObject::Create("Figures");
    // The player sits under a parent of its own because the prefab test compares the created
    // object's parent with the player's.
    player = engine::GameObject::Create("Player", figureParent->transform())
                 ->AddComponent<game::Player>();
    status = engine::GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
    // Status and player are linked both ways: the status knows whose it is, and the player reads
    // its health through stats.
    status->parent = player->gameObject();
    player->stats = status;
    runs = engine::GameObject::Create("Runs")->AddComponent<RunTypeManager>();
    // The empty variant is the fallback, and tests compare runType with this very pointer. It is
    // set before the first step, so the manager has it from its first frame.
    runs->standardRunType = Variant({});
    engine_.Step(1);  // the run director is the instance from its first frame
  }

  // The content folder comes from the source tree, so templates and variants load whatever the
  // working directory is.
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    return o;
  }

  std::shared_ptr<engine::Template> Item(const std::string& name) {
    return engine::AssetDatabase::Load<engine::Template>("templates/items/" + name + ".json");
  }

  // Compares the whole name, so the caller passes the "(Clone)" suffix as well, for example
  // "Sword(Clone)".
  int Count(const std::string& clone) const {
    int n = 0;
    for (auto* item : engine::World::FindObjectsOfType<game::Item2>())
      if (item->gameObject()->name() == clone) ++n;
    return n;
  }

  engine::Engine engine_;
  game::PlayerStatTracking* stats = nullptr;
  game::GameManager* gm = nullptr;
  game::Player* player = nullptr;
  game::Status* status = nullptr;
  RunTypeManager* runs = nullptr;
};

TEST_F(RunVariants, EveryKindAnswersFromTheRunsOwnCopies) {
  std::vector<std::shared_ptr<RunType::RunProperty>> all;
  // The null pointer only selects the enum by its type and is not read. Walking the registered
  // members covers every kind, and the value 100 + member differs for each one, so an answer from
  // the wrong kind would be noticed: member 3 must answer 103.
  for (const auto& [name, value] : EnumInfoOf(static_cast<Kind*>(nullptr)).members)
    all.push_back(Property(static_cast<Kind>(value), 100 + value));
  // Pins the number of kinds. A kind added to the enum fails here until the count is raised.
  ASSERT_EQ(all.size(), 35u);
  runs->runType = Variant(all);
  runs->AssignRunType();
  for (const auto& asset : all) {
    auto answer = RunTypeManager::CheckForRunProperty(asset->type);
    ASSERT_NE(answer, nullptr) << static_cast<int>(asset->type);
    EXPECT_EQ(answer->value, asset->value);
    EXPECT_NE(answer, asset) << "queries read the run's copy, never the asset";
  }
  EXPECT_TRUE(RunTypeManager::CheckIfRunPropertiesExist({Kind::bossRush}));

  // The standard variant when none is chosen: no modifier answers.
  runs->runType = nullptr;
  runs->AssignRunType();
  EXPECT_EQ(runs->runType, runs->standardRunType);
  // The same kinds that answered above must now be silent, so assigning a variant replaces the
  // previous run's copies instead of adding to them.
  for (const auto& asset : all)
    EXPECT_EQ(RunTypeManager::CheckForRunProperty(asset->type), nullptr);
  EXPECT_FALSE(RunTypeManager::CheckIfRunPropertiesExist({Kind::noXP, Kind::bossRush}));
}

TEST_F(RunVariants, TheChosenVariantComesFromTheRunSettings) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  runs->AssignRunTypeFromSingleton();  // none chosen: the standard one, also for the settings
  EXPECT_EQ(runs->runType, runs->standardRunType);
  EXPECT_EQ(settings->runType, runs->standardRunType);

  settings->runType = Variant({Property(Kind::noXP)});
  runs->AssignRunTypeFromSingleton();
  EXPECT_EQ(runs->runType, settings->runType);
  EXPECT_NE(RunTypeManager::CheckForRunProperty(Kind::noXP), nullptr);
  // The reset is checked on the settings object, because that is where the next
  // AssignRunTypeFromSingleton takes its variant from.
  runs->ResetRunType();
  EXPECT_EQ(settings->runType, runs->standardRunType);
}

TEST_F(RunVariants, ANewRunCreatesWhatTheModifiersAskFor) {
  auto keep = Property(Kind::mustKeep);
  keep->assignedPrefabs = {Item("WoodenShield")};
  auto starter1 = Property(Kind::startWith);
  starter1->assignedPrefabs = {Item("Sword")};
  // Sword is listed in both startWith entries: 1 + 1 gives two swords, and one dagger comes from
  // this entry. If only the first entry acted there would be one sword and no dagger.
  auto starter2 = Property(Kind::startWith);
  starter2->assignedPrefabs = {Item("Dagger"), Item("Sword")};
  auto npc = Property(Kind::startFromAssignedPrefab);
  npc->assignedPrefabs = {Item("HealingPotion")};
  gm->spawnPosition = engine::GameObject::Create("Spawn")->transform();
  gm->spawnPosition->SetPosition({4, 0, 0});
  runs->runType = Variant({keep, starter1, starter2, npc});
  runs->AssignRunType();
  runs->StartNewRun();

  EXPECT_EQ(Count("Sword(Clone)"), 2) << "both startWith entries act";
  EXPECT_EQ(Count("Dagger(Clone)"), 1);
  auto kept = RunTypeManager::CheckForRunProperty(Kind::mustKeep);
  // Stops the test here if nothing was kept, since the next line reads element 0.
  ASSERT_EQ(kept->assignedGameObject.size(), 1u);
  engine::GameObject* shield = kept->assignedGameObject[0].Get();
  EXPECT_EQ(shield->GetComponent<engine::SpriteRenderer>()->sharedMaterial(),
            gm->outlineItemMaterial);
  EXPECT_TRUE(RunTypeManager::CheckIfAssignedItemIsInProperty(Kind::mustKeep, shield));
  EXPECT_TRUE(keep->assignedGameObject.empty()) << "the asset remembers nothing";

  auto* potion = engine::World::Find("HealingPotion(Clone)");
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->transform()->parent(), player->transform()->parent());
  // The expected x of 3 and z of -2.5 are not the spawn position's 4 and 0, so this object is
  // placed by a rule of its own, relative to the parent it shares with the player.
  EXPECT_EQ(potion->transform()->localPosition().x, 3);
  EXPECT_EQ(potion->transform()->localPosition().z, -2.5f);
}

TEST_F(RunVariants, ANewRunSetsHealthByTheFirstEntryOfEachKind) {
  struct Case {
    std::vector<std::shared_ptr<RunType::RunProperty>> properties;
    int maxHealth;
    int health;
  };
  // Without modifiers a run starts at 40. The first increaseHP gives 40 + 10 = 50 and the second,
  // 99, is ignored. setHP replaces the total, so 10 together with setHP 30 ends at 30 and not at
  // 40.
  const Case cases[] = {
      {{}, 40, 40},
      {{Property(Kind::increaseHP, 10), Property(Kind::increaseHP, 99)}, 50, 50},
      {{Property(Kind::setHP, 25)}, 25, 25},
      {{Property(Kind::increaseHP, 10), Property(Kind::setHP, 30)}, 30, 30},
  };
  for (const Case& c : cases) {
    // Values that no row expects, so a pass proves that StartNewRun wrote maximum, health and
    // revives itself and that nothing is left from the row before.
    status->maxHealth = 7;
    status->health = 1;
    player->ReviveTimes = 0;
    runs->runType = Variant(c.properties);
    runs->AssignRunType();
    runs->StartNewRun();
    EXPECT_EQ(status->maxHealth, c.maxHealth);
    EXPECT_EQ(status->health, c.health);
    EXPECT_EQ(player->ReviveTimes, game::GameConst::REVIVE_TIMES);
  }
}

TEST_F(RunVariants, TheFirstQueryOfAFreshSceneFindsTheManager) {
  // Nothing has asked yet in this scene: StartNewRun's own query registers the manager.
  runs->runType = Variant({Property(Kind::increaseHP, 5)});
  runs->AssignRunType();
  engine::Destroy(runs->gameObject());
  // Gives the engine a frame to remove the destroyed manager before the new one is created.
  engine_.Step(1);
  // No step follows this creation, unlike in the fixture, so the manager has not had its first
  // frame when StartNewRun queries the modifiers. The expected maximum is 40 + 5 = 45.
  auto* fresh = engine::GameObject::Create("Runs2")->AddComponent<RunTypeManager>();
  fresh->runType = Variant({Property(Kind::increaseHP, 5)});
  fresh->AssignRunType();
  fresh->StartNewRun();
  EXPECT_EQ(status->maxHealth, 45);
}

TEST_F(RunVariants, ScalingEnergyFollowsTheCombatsTurnNumber) {
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
  gm->gameFlowManager = flow;
  runs->runType = Variant({Property(Kind::scalingEnergy, 2)});
  runs->AssignRunType();
  std::vector<int> energy;
  // Energy is the entry's value plus the turns already passed, up to 5. With value 2, turn 3 gives
  // 2 + 2 = 4 and turn 4 gives 5; turns 5 and 6 would give 6 and 7 but stay at 5.
  for (int turn = 1; turn <= 6; ++turn) {
    // The turn number is set by hand, so no combat has to run.
    flow->turnNumber = turn;
    player->NextTurn();
    energy.push_back(player->AP);
  }
  EXPECT_EQ(energy, (std::vector<int>{2, 3, 4, 5, 5, 5}));

  runs->runType = Variant({Property(Kind::setEnergy, 2), Property(Kind::scalingEnergy, 1)});
  runs->AssignRunType();
  // On turn 4 scaling from 1 would give 1 + 3 = 4, so a result of 2 can only come from setEnergy.
  flow->turnNumber = 4;
  player->NextTurn();
  EXPECT_EQ(player->AP, 2) << "setEnergy wins";
}

TEST_F(RunVariants, ShippedVariantsLoad) {
  for (const char* name : {"Standard", "Rising", "Hearty", "Forgetful", "Armoury", "Keeper"}) {
    auto v = engine::AssetDatabase::Load<RunType>(std::string("runtypes/") + name + ".json");
    ASSERT_NE(v, nullptr) << name;
    // The loaded asset's name must equal its file name without the extension.
    EXPECT_EQ(v->name(), name);
  }
  EXPECT_TRUE(
      engine::AssetDatabase::Load<RunType>("runtypes/Standard.json")->runProperties.empty());
  EXPECT_EQ(engine::AssetDatabase::Load<RunType>("runtypes/Rising.json")->runProperties[0]->type,
            Kind::scalingEnergy);
}

// The run statistics accumulate over every run of the process: neither a new run nor a loaded
// one's variant binding clears them (a loaded run replaces them with its saved ones).
TEST_F(RunVariants, TheStatisticsAccumulateOverRuns) {
  // Looks a statistic up by name and gives 0 when it has not been recorded yet.
  auto value = [this](const std::string& name) {
    for (const auto& stat : stats->stats)
      if (stat.name == name) return stat.value;
    return 0;
  };
  status->maxHealth = 20;
  status->health = 20;
  status->ChangeHealth(-5, nullptr);
  player->ChangeAP(-2);
  player->ChangeAP(-1);
  EXPECT_EQ(value("Player health lost"), -5) << "counted over the battle";
  EXPECT_EQ(value("Energy used"), -3);
  // A marker entry: if a later step cleared the statistics, this list would be empty.
  stats->gamesSavedandLoaded = {"Saved then"};
  const auto before = stats->stats.size();

  // What the run loader does with a restored variant.
  runs->runType = Variant({Property(Kind::noXP)});
  // The restored entries are put straight into the manager instead of going through AssignRunType,
  // which would copy them afresh from the variant.
  runs->runProperties = {Property(Kind::noXP)};
  runs->SetRunText();
  EXPECT_EQ(stats->stats.size(), before);
  EXPECT_EQ(value("Energy used"), -3);
  EXPECT_EQ(stats->gamesSavedandLoaded.size(), 1u);

  runs->AssignRunType();
  runs->StartNewRun();
  EXPECT_EQ(stats->gamesSavedandLoaded.size(), 1u);
  // The earlier changes summed to -2 - 1 = -3, so one more point gives -4. A cleared counter would
  // show -1.
  player->ChangeAP(-1);
  EXPECT_EQ(value("Energy used"), -4) << "added to the last run's";
  EXPECT_EQ(value("Player health lost"), -5);
}

}  // namespace
