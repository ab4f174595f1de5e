// The run-settings object across scenes and the run telemetry record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IRunSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "progression/RunType.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

using game::CharacterName;
using game::Singleton;

namespace {

// Checks the Singleton settings object, its life across copies and its use through IRunSettings,
// and the record that AnalyticsManager fills. Each test starts its own engine, creates the
// component on a new object and drives it directly. One Singleton holds the instance at a time,
// and destroying it frees the place, which becomes visible after the next engine step.
TEST(RunSettings, CharacterFromNumber) {
  engine::Engine e;
  auto* s = engine::GameObject::Create("Settings")->AddComponent<Singleton>();
  EXPECT_EQ(s->character, CharacterName::Purse);
  struct Case {
    int number;
    CharacterName character;
  };
  // One object serves all the cases, so each starts from the character the one before it left; 0
  // has to bring CR8 back to Purse.
  for (const Case& c :
       {Case{1, CharacterName::Tote}, Case{2, CharacterName::CR8}, Case{3, CharacterName::CR8},
        Case{0, CharacterName::Purse}, Case{-1, CharacterName::Purse}}) {
    s->characterNumber = c.number;
    s->SetCharacterFromNumber();
    EXPECT_EQ(s->character, c.character) << c.number;
  }
}

TEST(RunSettings, FirstInstanceSurvivesAndALaterCopyDestroysItself) {
  engine::Engine e;
  auto* first = engine::GameObject::Create("Settings")->AddComponent<Singleton>();
  EXPECT_EQ(Singleton::Instance(), first);
  EXPECT_TRUE(first->gameObject()->survivesSceneLoads());
  // Gives the first instance a value of its own, by which it is recognised after the copy has come
  // and gone.
  first->itemAnimationSpeed = 0.25f;

  auto* copyObject = engine::GameObject::Create("Settings");
  auto* copy = copyObject->AddComponent<Singleton>();
  // The copy is marked destroyed during AddComponent, before any frame runs. Its pointer is used
  // below for a comparison only.
  EXPECT_TRUE(copyObject->IsDestroyed());
  EXPECT_NE(Singleton::Instance(), copy);
  EXPECT_EQ(Singleton::Instance()->itemAnimationSpeed, 0.25f);
  e.Step(1);

  // Once the instance is gone a new one takes its place.
  engine::Destroy(first->gameObject());
  // The step completes the destruction; after it Instance() is null and the place is free.
  e.Step(1);
  EXPECT_EQ(Singleton::Instance(), nullptr);
  auto* next = engine::GameObject::Create("Settings")->AddComponent<Singleton>();
  EXPECT_EQ(Singleton::Instance(), next);
}

// The app service reaches the instance, and only while it lives, as the run settings of a start.
TEST(RunSettings, TheInstanceIsTheRunSettingsOfAStartFromTheMenu) {
  engine::Engine e;
  EXPECT_EQ(game::IRunSettings::Registered(), nullptr);
  auto* s = engine::GameObject::Create("Settings")->AddComponent<Singleton>();
  // Neither the arrival of the copy nor its destruction may take the registration from the first
  // instance.
  engine::GameObject::Create("Settings")->AddComponent<Singleton>();  // a copy destroys itself
  game::IRunSettings* settings = game::IRunSettings::Registered();
  ASSERT_EQ(settings, s);

  EXPECT_FALSE(settings->HasRunType());
  auto variant = std::make_shared<game::RunType>();
  settings->GiveRunType(variant);
  EXPECT_EQ(s->runType, variant);
  EXPECT_TRUE(settings->HasRunType());
  s->isDemo = true;
  EXPECT_TRUE(settings->IsDemo());
  settings->SetSkipTutorialWelcome(true);
  EXPECT_TRUE(s->SkipTutorialWelcome);

  // The click blocks are static in GameManager and need no manager object, so this test has to
  // leave them empty for the others.
  game::GameManager::SetBlockTrue("UIOption");
  settings->ClearClickBlocks();
  EXPECT_TRUE(game::GameManager::BlockNames().empty());
  EXPECT_FALSE(game::GameManager::BlockItemClicked);

  s->showingOptions = true;
  // The number 2 must also be turned into its character, CR8, and the options flag left from
  // before is cleared.
  settings->BeginNewRun(2, 3);
  EXPECT_EQ(s->characterNumber, 2);
  EXPECT_EQ(s->character, CharacterName::CR8);
  EXPECT_EQ(s->costumeNumber, 3);
  EXPECT_FALSE(s->showingOptions);
  EXPECT_EQ(s->GuideHandTimes, 5) << "a new run shows the guide hand again";

  engine::Destroy(s->gameObject());
  e.Step(1);
  EXPECT_EQ(game::IRunSettings::Registered(), nullptr);
}

TEST(RunTelemetry, KeysFillTheRecordAndOtherKeysChangeNothing) {
  engine::Engine e;
  auto* a = engine::GameObject::Create("Analytics")->AddComponent<game::AnalyticsManager>();
  // A reference, so the checks below see what later AddItem calls change.
  const auto& p = a->parameterObject;
  // The last three keys must fill nothing: one differs from a known key by its capital, two are
  // named after fields of the record. Those fields are reached through other keys: itemsRejected
  // fills itemsLeftBehind and zoneName fills finalZoneName.
  for (const char* key : {"runOutcome", "character", "runType", "level", "versionNumber",
                          "zoneName", "zoneFloor", "zonesCompleted", "itemsOffered",
                          "itemsRejected", "itemsHeld", "itemsSold", "enemiesEncountered",
                          "diedWithEnemies", "ItemsRejected", "itemsLeftBehind", "finalZoneName"})
    a->AddItem(key, std::string("v-") + key);
  EXPECT_EQ(p.runOutcome, "v-runOutcome");
  EXPECT_EQ(p.character, "v-character");
  EXPECT_EQ(p.runType, "v-runType");
  EXPECT_EQ(p.level, "v-level");
  EXPECT_EQ(p.versionNumber, "v-versionNumber");
  EXPECT_EQ(p.finalZoneName, "v-zoneName");
  EXPECT_EQ(p.finalZoneFloor, "v-zoneFloor");
  using L = std::vector<std::string>;
  // The exact one-entry lists also show that none of the unknown keys was added to them.
  EXPECT_EQ(p.zonesCompleted, L{"v-zonesCompleted"});
  EXPECT_EQ(p.itemsOffered, L{"v-itemsOffered"});
  EXPECT_EQ(p.itemsLeftBehind, L{"v-itemsRejected"});
  EXPECT_EQ(p.itemsHeld, L{"v-itemsHeld"});
  EXPECT_EQ(p.itemsSold, L{"v-itemsSold"});
  EXPECT_EQ(p.enemiesEncountered, L{"v-enemiesEncountered"});
  EXPECT_EQ(p.diedWithEnemies, L{"v-diedWithEnemies"});

  // List keys append, in order of arrival.
  a->AddItem("enemiesEncountered", "Rat 3");
  EXPECT_EQ(p.enemiesEncountered, (L{"v-enemiesEncountered", "Rat 3"}));
  // While the record is inactive both kinds of key are dropped: the list keeps its two entries and
  // the outcome its old text.
  a->analyticsActive = false;
  a->AddItem("enemiesEncountered", "Bat 1");
  a->AddItem("runOutcome", "won");
  EXPECT_EQ(p.enemiesEncountered.size(), 2u);
  EXPECT_EQ(p.runOutcome, "v-runOutcome");
}

}  // namespace
