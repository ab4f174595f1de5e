// Run-variant queries, run statistics, the player's action points and experience, the level-up
// space count and the tutorial's combat hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "app/ITalent.h"
#include "combat/Enemy.h"
#include "dungeon/DungeonPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFolder.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/PlayerStatsDisplay.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

using game::PlayerStatTracking;
using game::RunTypeManager;
using Kind = game::RunType::RunProperty::Type;
using Step = game::TutorialManager::TutorialSequence;

namespace {

// Stands in for the translations. A key without a text comes back as the key itself, so a test
// fills in only the texts it checks and can recognise the others by their key.
class FakeL12N : public game::IL12N {
 public:
  std::map<std::string, std::string> texts;
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

// Adds a flat bonus per stat kind.
class FakeTalent : public game::ITalent {
 public:
  std::map<game::cfg::Game::StatsType, int> bonus;
  int GetTalentValue(game::cfg::Game::StatsType type, float base) override {
    // Reading the map with [] adds a 0 for a kind that was not set, so the base goes through
    // unchanged apart from losing its fraction. With a bonus of 1, a base of 2 becomes 3.
    return static_cast<int>(base) + bonus[type];
  }
};

// The value can be left out for kinds that matter only by being present, such as noXP.
std::shared_ptr<game::RunType::RunProperty> Property(Kind type, int value = 0) {
  auto p = std::make_shared<game::RunType::RunProperty>();
  p->type = type;
  p->value = value;
  return p;
}

class Progression : public ::testing::Test {
 protected:
  // The services are bound before the components are created, so whatever asks for them finds the
  // fakes. Bind keeps the objects and returns plain pointers, through which tests set texts and
  // bonuses later.
  Progression() {
    l12n = core.Bind<game::IL12N>(std::make_unique<FakeL12N>());
    talent = core.Bind<game::ITalent>(std::make_unique<FakeTalent>());
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    stats = engine::GameObject::Create("Stats")->AddComponent<PlayerStatTracking>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  }

  // The manager needs a run type as well as the list, because without one its queries find
  // nothing. To change the rules within a test, edit the list of the returned manager instead of
  // making a second one.
  RunTypeManager* Variant(std::vector<std::shared_ptr<game::RunType::RunProperty>> properties) {
    auto* runs = engine::GameObject::Create("Runs")->AddComponent<RunTypeManager>();
    runs->runType = std::make_shared<game::RunType>();
    runs->runProperties = std::move(properties);
    return runs;
  }

  // Compares the exact spelling. The odd number for a missing counter keeps it from passing for
  // one that exists and stands at 0.
  int Stat(const std::string& name) const {
    for (const auto& s : stats->stats)
      if (s.name == name) return s.value;
    return -12345;
  }

  engine::Engine engine_;
  engine::ServiceCore core;
  FakeL12N* l12n = nullptr;
  FakeTalent* talent = nullptr;
  PlayerStatTracking* stats = nullptr;
  game::GameManager* gm = nullptr;
};

// ---- Run variants ----

TEST_F(Progression, RunPropertyQueries) {
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::setEnergy), nullptr);  // no manager

  auto* runs = Variant({});
  // The properties are all in place, only the run type is missing, and that alone must make the
  // query come back empty.
  runs->runType.reset();
  auto first = Property(Kind::increaseHP, 5);
  // Two entries of one kind, worth 5 and 9: the first in the list is the answer. The later check
  // compares pointers, so an equal copy wouldn't pass.
  runs->runProperties = {Property(Kind::noXP), first, Property(Kind::increaseHP, 9)};
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::increaseHP), nullptr);  // no variant

  runs->runType = std::make_shared<game::RunType>();
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::increaseHP), first);
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::puzzleMode), nullptr);

  auto puzzle = Property(Kind::puzzleMode);
  auto* anchor = engine::GameObject::Create("Anchor");
  auto* loose = engine::GameObject::Create("Loose");
  puzzle->assignedGameObject = {anchor};
  runs->runProperties.push_back(puzzle);
  EXPECT_TRUE(RunTypeManager::CheckIfAssignedItemIsInProperty(Kind::puzzleMode, anchor));
  EXPECT_FALSE(RunTypeManager::CheckIfAssignedItemIsInProperty(Kind::puzzleMode, loose));
  // There is no mustKeep property at all, so the object can't be assigned to one, even though it
  // is assigned to another kind.
  EXPECT_FALSE(RunTypeManager::CheckIfAssignedItemIsInProperty(Kind::mustKeep, anchor));
}

TEST_F(Progression, ManagerOfANewSceneIsFoundAgain) {
  auto* old = Variant({Property(Kind::noXP)});
  // Asked once before the manager is destroyed, so that anything remembered from this lookup would
  // show up as stale in the checks that follow.
  EXPECT_NE(RunTypeManager::CheckForRunProperty(Kind::noXP), nullptr);
  engine::Destroy(old->gameObject());
  engine_.Step(1);
  EXPECT_EQ(RunTypeManager::Instance(), nullptr);
  Variant({Property(Kind::setHP, 20)});
  // The answers come from the new manager alone: the old rule is gone with its scene, and the new
  // one is found without running a frame first.
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::noXP), nullptr);
  EXPECT_EQ(RunTypeManager::CheckForRunProperty(Kind::setHP)->value, 20);
}

// ---- Run statistics ----

TEST_F(Progression, StatsMatchNamesWithoutCaseAndKeepTheFirstSpelling) {
  stats->AddStat("Damage dealt", -3);
  // The name differs only in case, so this adds to the first counter: -3 and -4 make -7, under the
  // spelling that came first.
  stats->AddStat("DAMAGE Dealt", -4);
  stats->AddStat("Enemies defeated", 1);
  ASSERT_EQ(stats->stats.size(), 2u);
  EXPECT_EQ(stats->stats[0].name, "Damage dealt");
  EXPECT_EQ(stats->stats[0].value, -7);
  EXPECT_EQ(stats->stats[1].name, "Enemies defeated");

  // Setting replaces the value, giving 5 and not -7 + 5 = -2. For a name not yet known it creates
  // the counter, as adding does.
  stats->SetStat("damage DEALT", 5);
  stats->SetStat("Items seen", 2);
  EXPECT_EQ(stats->stats[0].name, "Damage dealt");
  EXPECT_EQ(stats->stats[0].value, 5);
  ASSERT_EQ(stats->stats.size(), 3u);
  EXPECT_EQ(stats->stats[2].name, "Items seen");
  EXPECT_EQ(stats->stats[2].value, 2);
}

// The panel lists the lines and the counters as magnitudes, closes once, and a second press of
// the run director's statistics control closes it.
TEST_F(Progression, StatsPanelListsLinesAndMagnitudesAndClosesOnce) {
  // The tracker is filled before the panel exists because the panel reads it in its first frame.
  // The texts already in the labels stay as headings, with the lines added below.
  stats->gamesSavedandLoaded = {"Saved 1/2/2027 10:00", "Loaded 1/2/2027 10:05"};
  stats->AddStat("Player health lost", -12);
  stats->AddStat("Enemies defeated", 3);
  auto label = [](const char* name, const char* text) {
    auto* l = engine::GameObject::Create(name)->AddComponent<engine::Label>();
    l->text = text;
    return l;
  };
  auto* panel = engine::GameObject::Create("Stats panel")->AddComponent<game::PlayerStatsDisplay>();
  panel->gameSavesAndLoads = label("Lines", "Games");
  panel->gameStats = label("Counters", "Stats");
  engine_.Step(1);
  EXPECT_EQ(panel->gameSavesAndLoads->text, "Games\nSaved 1/2/2027 10:00\nLoaded 1/2/2027 10:05");
  EXPECT_EQ(panel->gameStats->text, "Stats\nPlayer health lost: 12\nEnemies defeated: 3");

  auto* empty = engine::GameObject::Create("Empty")->AddComponent<game::PlayerStatsDisplay>();
  empty->gameStats = label("Unchanged", "Stats");
  // Two empty lists add nothing, not even a line break after the heading.
  empty->Setup({}, {});
  EXPECT_EQ(empty->gameStats->text, "Stats");
  // Removed before the statistics control is used, so that only one panel is there to be closed.
  engine::Destroy(empty->gameObject());
  engine_.Step(1);

  // This handle turns false once its target is destroyed. The plain pointer can still be read
  // right after the call, but not after the next frame.
  engine::Ref<game::PlayerStatsDisplay> shown = panel;
  gm->viewingEvent = true;
  gm->ShowStats();
  EXPECT_TRUE(panel->finished);
  EXPECT_FALSE(gm->viewingEvent);
  engine_.Step(1);
  EXPECT_FALSE(shown) << "without a box the panel goes at once";
}

TEST_F(Progression, ALaterTrackerDestroysItself) {
  stats->AddStat("Items seen", 2);
  auto* copy = engine::GameObject::Create("Stats2")->AddComponent<PlayerStatTracking>();
  // The second tracker gives itself up while it is being added, before any frame runs, so the
  // first keeps its counts and stays the main one.
  EXPECT_TRUE(copy->gameObject()->IsDestroyed());
  EXPECT_EQ(PlayerStatTracking::main(), stats);
  EXPECT_TRUE(stats->gameObject()->survivesSceneLoads());
}

// ---- Action points and experience ----

struct PlayerRig {
  game::Player* player;
  engine::GameObject* display;
  engine::Animator* endTurn;
};

// The display is switched off after the label is attached, so a test can see that a change of
// points turns it on. The end-turn button is given to the run director here as well.
PlayerRig MakePlayer(game::GameManager* gm) {
  auto* p = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  auto* display = engine::GameObject::Create("APDisplay");
  auto* label = engine::GameObject::Create("APText", display->transform());
  p->apText = label->AddComponent<engine::WorldLabel>();
  display->SetActive(false);
  gm->endTurnButton = engine::GameObject::Create("EndTurn");
  auto* endTurn = gm->endTurnButton->AddComponent<engine::Animator>();
  return {p, display, endTurn};
}

TEST_F(Progression, ChangeAPCountsAndRelabels) {
  PlayerRig rig = MakePlayer(gm);
  game::Player& p = *rig.player;
  // A player starts with 3 points: 3 - 2 = 1, then + 4 = 5, then - 7 = -2. Spending is counted as
  // a negative sum and gains under a name of their own, so the two never cancel out.
  p.ChangeAP(-2);
  EXPECT_EQ(p.AP, 1);
  EXPECT_EQ(p.apText->text, "1");
  EXPECT_TRUE(rig.display->activeSelf());
  EXPECT_EQ(Stat("Energy used"), -2);
  p.ChangeAP(4);
  EXPECT_EQ(p.AP, 5);
  EXPECT_EQ(Stat("Energy gained"), 4);
  p.ChangeAP(0);  // counts nothing, relabels
  EXPECT_EQ(Stat("Energy gained"), 4);
  EXPECT_EQ(Stat("Energy used"), -2);
  p.ChangeAP(-7);  // callers' arithmetic may go below 0
  EXPECT_EQ(p.AP, -2);
  EXPECT_EQ(p.apText->text, "-2");
}

TEST_F(Progression, RunningOutOfEnergyInTheFirstAttackMovesTheTutorialOn) {
  PlayerRig rig = MakePlayer(gm);
  engine_.Step(1);  // the run director is the instance from its first frame
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  t->tutorialSequence = Step::firstAttack;
  // Two things are needed to move on: no points left and a targeted enemy. This call gives the
  // first without the second, the next one the second without the first.
  rig.player->ChangeAP(-3);  // no target: the step stays
  EXPECT_EQ(t->tutorialSequence, Step::firstAttack);
  gm->targetedEnemy = engine::GameObject::Create("Slime")->AddComponent<game::Enemy>();
  rig.player->ChangeAP(1);  // one point left
  EXPECT_EQ(t->tutorialSequence, Step::firstAttack);
  rig.player->ChangeAP(-1);
  EXPECT_EQ(t->tutorialSequence, Step::firstAPAD);
}

TEST_F(Progression, SetAPAlwaysCountsTheNewValue) {
  PlayerRig rig = MakePlayer(gm);
  // The points are already 3, so a count by difference would add nothing here and -3 on the next
  // line. Counting the value that was set gives 3 + 0 = 3.
  rig.player->SetAP(3);
  rig.player->SetAP(0);
  EXPECT_EQ(rig.player->AP, 0);
  EXPECT_EQ(Stat("Energy gained"), 3);
  EXPECT_EQ(rig.player->apText->text, "0");
}

TEST_F(Progression, TurnRefillByRunVariantThenTalent) {
  PlayerRig rig = MakePlayer(gm);
  game::Player& p = *rig.player;
  p.APAdChance = 0;
  // Without a variant or a talent the refill is 3. The chance was set to 0 first so that its
  // change to 3 in the same call can be seen.
  p.NextTurn();
  EXPECT_EQ(p.AP, 3);
  EXPECT_EQ(p.APAdChance, 3);

  talent->bonus[game::cfg::Game::StatsType::AP] = 1;
  // The scaling rule stands first in the list on purpose: setEnergy wins by its kind and not by
  // its place. Its 2 plus the talent's 1 make 3.
  auto* runs = Variant({Property(Kind::scalingEnergy, 1), Property(Kind::setEnergy, 2)});
  p.NextTurn();
  EXPECT_EQ(p.AP, 3);  // setEnergy wins over scalingEnergy, then +1 from the talent

  runs->runProperties = {Property(Kind::scalingEnergy, 7)};
  p.NextTurn();
  // A scaling value of 7 is cut to 5 and the talent adds 1. If the cut came after the talent, the
  // result would be 5.
  EXPECT_EQ(p.AP, 6);  // scaling is capped at 5 before the talent
}

TEST_F(Progression, ExperienceIsRecordedUnlessTheVariantForbidsIt) {
  PlayerRig rig = MakePlayer(gm);
  rig.player->AddExperience(4);
  rig.player->AddExperience(3);
  EXPECT_EQ(rig.player->experience, 7);
  EXPECT_EQ(Stat("Experience gained"), 7);
  Variant({Property(Kind::noXP)});
  // With this variant neither the player nor the statistics move, so the two can't drift apart.
  rig.player->AddExperience(5);
  EXPECT_EQ(rig.player->experience, 7);
  EXPECT_EQ(Stat("Experience gained"), 7);
}

// ---- Experience line, levels, revives and the character binding ----

std::shared_ptr<game::Character> CharacterWithLevels(std::vector<int> requirements) {
  auto c = std::make_shared<game::Character>();
  c->characterName = game::CharacterName::Purse;
  std::vector<std::string> errors;
  const auto file =
      nlohmann::json::parse(R"({"layers": [{"states": [{"name": "Stand", "length": 1}]}]})");
  c->animatorControllers = {
      engine::AnimatorController::FromJson("test/Figure.controller", file, errors)};
  for (const auto& e : errors) ADD_FAILURE() << e;
  for (int xp : requirements) {
    game::Character::LevelUp level;
    level.xpRequired = xp;
    level.rewards = {std::make_shared<game::Character::LevelUp::Reward>()};
    level.rewards[0]->rewardValue = 1;
    c->levelUps.push_back(level);
  }
  return c;
}

TEST_F(Progression, TheExperienceLineCountsToTheNextLevelAndNamesTheLast) {
  l12n->texts["h3"] = "Max level";
  PlayerRig rig = MakePlayer(gm);
  game::Player& p = *rig.player;
  p.experienceText = engine::GameObject::Create("Exp")->AddComponent<engine::Label>();
  p.chosenCharacter = CharacterWithLevels({5, 8});
  // The line may show more than is needed, 7 of 5, until the level is taken. That leaves 2 and
  // shows the next price, 8; adding 6 reaches it exactly.
  p.AddExperience(7);
  EXPECT_EQ(p.experienceText->text, "Exp:7/5");
  EXPECT_TRUE(p.IncrementLevel());
  EXPECT_EQ(p.experience, 2);
  EXPECT_EQ(p.experienceText->text, "Exp:2/8");
  EXPECT_FALSE(p.IncrementLevel()) << "2 of 8";
  p.AddExperience(6);
  EXPECT_TRUE(p.IncrementLevel());
  EXPECT_EQ(p.level, 1);
  // Index 1 is the last of two levels, so there is no further price to show and the localized text
  // takes the line's place.
  EXPECT_EQ(p.experienceText->text, "Max level");
  EXPECT_FALSE(p.IncrementLevel()) << "past the table";
  EXPECT_EQ(p.level, 1);

  Variant({Property(Kind::noXP)});
  p.experienceText->text = "untouched";
  // The variant stops the text from being rewritten too, not only the points.
  p.AddExperience(0);
  EXPECT_EQ(p.experienceText->text, "untouched");
}

TEST_F(Progression, RevivesSpendOneAndHealDecliningEndsThem) {
  struct Case {
    bool freeRevive, adRevive;
    int adLeft, paidLeft, health;
  };
  // From 2 and 1 revives, the first flag takes one from ADReviveTimes and the second one from
  // ReviveTimes. With both set only the first counts. With neither, both drop to 0 and the health
  // stays at 0.
  for (Case c : {Case{true, false, 1, 1, 30}, Case{false, true, 2, 0, 30},
                 Case{true, true, 1, 1, 30}, Case{false, false, 0, 0, 0}}) {
    PlayerRig rig = MakePlayer(gm);
    game::Player& p = *rig.player;
    auto* status = engine::GameObject::Create("Status")->AddComponent<game::Status>();
    status->parent = p.gameObject();
    status->maxHealth = 30;
    status->health = 0;
    p.stats = status;
    p.reviveEffect = engine::GameObject::Create("Revive")->AddComponent<engine::ParticleSystem>();
    // Stopped first, so that finding it playing afterwards proves that ReviveEnd started it. That
    // holds for the declined case too.
    p.reviveEffect->Stop(true);
    p.ADReviveTimes = 2;
    p.ReviveTimes = 1;
    p.ReviveEnd(c.freeRevive, c.adRevive);
    EXPECT_EQ(p.ADReviveTimes, c.adLeft);
    EXPECT_EQ(p.ReviveTimes, c.paidLeft);
    EXPECT_EQ(status->health, c.health);
    EXPECT_TRUE(p.reviveEffect->IsPlaying());
  }
}

TEST_F(Progression, ChoosingTheCharacterBindsTheLastMatchAndClampsTheCostume) {
  PlayerRig rig = MakePlayer(gm);
  game::Player& p = *rig.player;
  p.animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
  auto* token = engine::GameObject::Create("Token");
  token->AddComponent<game::DungeonPlayer>();
  auto* tokenSprite = token->AddComponent<engine::SpriteRenderer>();
  auto* map = engine::GameObject::Create("Map");
  map->SetTag("mapBackground");
  auto* mapSprite = map->AddComponent<engine::SpriteRenderer>();

  auto first = CharacterWithLevels({5});
  auto last = CharacterWithLevels({5});
  // A second controller, a different object from the first, so the check can tell which index was
  // used.
  last->animatorControllers.push_back(CharacterWithLevels({5})->animatorControllers[0]);
  last->mapSprite = std::make_shared<engine::Sprite>();
  last->mapCharacterSprite = {std::make_shared<engine::Sprite>()};  // one entry for every costume
  auto other = CharacterWithLevels({5});
  other->characterName = game::CharacterName::Tote;
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  settings->character = game::CharacterName::Purse;
  // The lists are clamped separately: two controllers give index 1, and the single map sprite
  // gives index 0.
  settings->costumeNumber = 2;  // past both lists: each takes its last entry
  // Two entries carry the name Purse, with another character between them. The later one is bound,
  // so the order of this list matters.
  p.characterProperties = {first, other, last};
  p.ChoseCharacter();
  EXPECT_EQ(p.characterName, game::CharacterName::Purse);
  EXPECT_EQ(p.chosenCharacter, last);
  EXPECT_EQ(p.animator->controller(), last->animatorControllers[1]);
  EXPECT_EQ(tokenSprite->sprite, last->mapCharacterSprite[0]);
  EXPECT_EQ(mapSprite->sprite, last->mapSprite);

  // Bad data is refused with its problems logged; the bound character stays.
  auto broken = CharacterWithLevels({0});
  // It has the name that is asked for next, so it is refused for its data and not because nothing
  // matched.
  broken->characterName = game::CharacterName::Tote;
  p.characterProperties = {broken};
  settings->character = game::CharacterName::Tote;
  engine::Log::StartCapture();
  p.ChoseCharacter();
  const auto lines = engine::Log::StopCapture();
  // The log names the exact place in the character's data, and the player keeps the character it
  // had instead of being left without one.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/levelUps/0/xpRequired"), std::string::npos) << lines[0];
  EXPECT_EQ(p.chosenCharacter, last);
}

// ---- Level-up ----

TEST_F(Progression, SpaceChangesCountAndShowThePrompt) {
  l12n->texts["gm42"] = "Choose /x new spaces (/x left)";
  gm->promptText = engine::GameObject::Create("Prompt")->AddComponent<engine::Label>();
  engine_.Step(1);  // the run director is the instance from its first frame
  auto* lu = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  lu->ChangeSpaces(3);  // no reward is being granted: nothing counts
  EXPECT_EQ(lu->numberToUnlock, 0);
  EXPECT_EQ(lu->unlockNumber, 0);
  // Spaces are counted only while a reward is set, so the same call that did nothing above now
  // takes effect.
  lu->Reward = std::make_shared<game::Character::LevelUp::Reward>();
  lu->ChangeSpaces(3);
  lu->Select();
  EXPECT_EQ(lu->numberToUnlock, 2);
  // This counter adds up the size of every change in either direction: 3, then 4 after the
  // selection, 5 after taking it back and 6 after the last counted change. The other one goes 3,
  // 2, 3, 2.
  EXPECT_EQ(lu->unlockNumber, 4);
  // Both places marked /x in the text are filled with the number still left, not just the first.
  EXPECT_EQ(gm->promptText->text, "Choose 2 new spaces (2 left)");
  lu->Deselect();
  EXPECT_EQ(lu->numberToUnlock, 3);
  EXPECT_EQ(lu->unlockNumber, 5);

  using Cost = game::Character::LevelUp::Reward::RewardCost;
  lu->ChangeSpaces(-1);
  EXPECT_EQ(lu->numberToUnlock, 2);
  lu->Reward->rewardCost = static_cast<Cost>(1);  // a reward granted without counting
  lu->ChangeSpaces(-1);
  EXPECT_EQ(lu->numberToUnlock, 2);
  EXPECT_EQ(lu->unlockNumber, 6);
}

TEST_F(Progression, PulseTimerRunsOnlyWhileLevelingUp) {
  auto* lu = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  engine_.Step(10);
  EXPECT_EQ(lu->time, 0);
  lu->levelingUp = true;
  engine_.Step(50);  // 1 s
  // 50 frames are one second, so a frame is 0.02 s and the tolerance of 0.03 allows the count to
  // be one frame off.
  EXPECT_NEAR(lu->time, 1.0f, 0.03f);
  // Another 1.2 s brings the total to about 2.2 s, so after starting again at 2 the timer should
  // read about 0.2.
  engine_.Step(60);  // past 2 s it starts again
  EXPECT_LT(lu->time, 0.5f);
}

// ---- Tutorial ----

TEST_F(Progression, CombatStartsWalkTheGuidedBattles) {
  l12n->texts = {{"tutcr81", "First CR8 fight"},
                 {"tutcr83", "Third CR8 fight"},
                 {"tuttote5", "Open the chest"},
                 {"tuttote6", "Level up"}};
  gm->tutorialText = engine::GameObject::Create("Tutorial")->AddComponent<engine::Label>();
  gm->rotateButton = engine::GameObject::Create("Rotate");
  engine_.Step(1);  // the run director is the instance from its first frame
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();

  // The tests jump to a step by setting it directly. From there each combat start moves one battle
  // on and shows the text of the battle reached, so three calls lead from the start to the third.
  t->tutorialSequence = Step::cr8start;
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::cr8battle1);
  EXPECT_EQ(gm->tutorialText->text, "First CR8 fight");
  EXPECT_FALSE(gm->rotateButton->activeSelf());
  t->CombatStart();
  t->CombatStart();
  EXPECT_EQ(gm->tutorialText->text, "Third CR8 fight");

  // Emptied first, so that any text shown by the last battle would be noticed.
  gm->tutorialText->text = "";
  t->tutorialSequence = Step::cr8battle8;  // the last battle stays and shows nothing
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::cr8battle8);
  EXPECT_EQ(gm->tutorialText->text, "");

  t->tutorialSequence = Step::toteStart;
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::toteBattle1);
  EXPECT_EQ(gm->tutorialText->text, "tuttote1");  // key without a text comes back as the key

  t->tutorialSequence = Step::toteChest;
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::toteChestOpen);
  EXPECT_EQ(gm->tutorialText->text, "Open the chest");

  t->tutorialSequence = Step::toteLevelUp;
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::trulyDone);
  EXPECT_EQ(gm->tutorialText->text, "Level up");

  // Once the tutorial is over, further battles must not start it again.
  t->tutorialSequence = Step::done;
  t->CombatStart();
  EXPECT_EQ(t->tutorialSequence, Step::done);
}

TEST_F(Progression, AToteLevelUpEndsTheToteTutorialOnly) {
  l12n->texts = {{"tuttote6", "Level up"}};
  gm->tutorialText = engine::GameObject::Create("TutorialText")->AddComponent<engine::Label>();
  engine_.Step(1);  // the run director is the instance from its first frame
  PlayerRig rig = MakePlayer(gm);
  rig.player->chosenCharacter = CharacterWithLevels({5});  // Purse
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  t->tutorialSequence = Step::toteChestOpen;
  // The step is right but the character is Purse, so nothing happens. Changing only the name to
  // Tote makes the same call finish the tutorial.
  t->CheckStartToteTutorialLevelUp();
  EXPECT_EQ(t->tutorialSequence, Step::toteChestOpen);
  rig.player->chosenCharacter->characterName = game::CharacterName::Tote;
  t->CheckStartToteTutorialLevelUp();
  EXPECT_EQ(t->tutorialSequence, Step::trulyDone);
  EXPECT_EQ(gm->tutorialText->text, "Level up");
}

TEST_F(Progression, CombatEndMovesFromTheLastToteBattleToTheChest) {
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  // Only the fourth battle leads on to the chest. The third stays where it is when it ends,
  // because the next combat start is what moves it.
  t->tutorialSequence = Step::toteBattle3;
  t->CombatEnd();
  EXPECT_EQ(t->tutorialSequence, Step::toteBattle3);
  t->tutorialSequence = Step::toteBattle4;
  t->CombatEnd();
  EXPECT_EQ(t->tutorialSequence, Step::toteChest);
}

// The first-play flag: written into the default file, and a file that can't be read is left
// exactly as it was (it holds the publisher's currencies too).
TEST_F(Progression, PlayedBeforeNeverCostsTheDefaultFile) {
  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
  const engine::SaveSettings file{engine::kDefaultSaveFile, &folder};
  {
    // The other value is committed first, so the flag has something in the file that it could
    // lose.
    engine::SaveFile save = engine::SaveFile::Create(file);
    save.Set("diamonds", 120);
    save.Commit();
  }
  EXPECT_TRUE(game::TutorialManager::WritePlayedBefore(file));
  engine::SaveFile reread = engine::SaveFile::Open(file);
  // The fallback is false, so true can only have come from the file.
  EXPECT_TRUE(reread.Get("playedBefore", false));
  EXPECT_EQ(reread.Get("diamonds", 0), 120);

  const std::string damaged = "not a save at all";
  disk.PutFile("/data/kvb.sav", damaged);
  engine::Log::StartCapture();
  EXPECT_FALSE(game::TutorialManager::WritePlayedBefore(file));
  const auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Save was corrupted - replacing") != std::string::npos;
  }));
  EXPECT_EQ(disk.FileContent("/data/kvb.sav"), damaged)
      << "the file is neither deleted nor rewritten";
}

// An item of a single type, which the data holds as a list. As in any template built here,
// problems are reported as failures but don't stop the test.
std::shared_ptr<engine::Template> ItemTemplate(const std::string& name, const char* type) {
  std::vector<std::string> errors;
  auto made = engine::Template::Create(
      "test/" + name + ".json",
      {{"name", name}, {"components", {{{"type", "Item2"}, {"fields", {{"itemType", {type}}}}}}}},
      errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return made;
}

int CountItems(const std::string& prefix) {
  int n = 0;
  for (auto* item : engine::World::FindObjectsOfType<game::Item2>())
    if (item->gameObject()->name().rfind(prefix, 0) == 0 && !item->gameObject()->IsDestroyed()) ++n;
  return n;
}

TEST_F(Progression, GuidedCr8TurnsDealTheirItemsAndClearAllButTheCore) {
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  t->playType = game::TutorialManager::PlayType::loadGame;  // a start that leaves items alone
  engine_.Step(3);
  // The names carry their index in the list, 0 to 9, so the counts below show exactly which
  // entries were dealt.
  for (int i = 0; i < 10; ++i)
    t->cr8TutorialItems.push_back(ItemTemplate("Scripted" + std::to_string(i), "Weapon"));
  engine::Instantiate(*ItemTemplate("Core", "Core"), engine::Vec3{0, 0, 0}, 0.0f);

  t->tutorialSequence = Step::cr8battle5;  // items 7, 7 and 5
  t->TutorialTurnStart();
  EXPECT_EQ(CountItems("Scripted7"), 2);
  EXPECT_EQ(CountItems("Scripted5"), 1);
  EXPECT_EQ(CountItems("Scripted"), 3);
  t->TutorialTurnEnd();
  // The cleared items are gone after a frame. The core stays because of its type, whatever its
  // name.
  engine_.Step(1);
  EXPECT_EQ(CountItems("Scripted"), 0);
  EXPECT_EQ(CountItems("Core"), 1);

  // Nine entries end at index 8, so item 9 is missing. The turn then deals nothing at all, not
  // even the items it could find, and logs a single line.
  t->cr8TutorialItems.resize(9);  // the last battle needs item 9
  t->tutorialSequence = Step::cr8battle8;
  engine::Log::StartCapture();
  t->TutorialTurnStart();
  EXPECT_EQ(engine::Log::StopCapture().size(), 1u);
  EXPECT_EQ(CountItems("Scripted"), 0);

  t->tutorialSequence = Step::done;  // outside the guided battles nothing is dealt or cleared
  t->TutorialTurnStart();
  t->TutorialTurnEnd();
  engine_.Step(1);
  EXPECT_EQ(CountItems("Core"), 1);
}

}  // namespace
