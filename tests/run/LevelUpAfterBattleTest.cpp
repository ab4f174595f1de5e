// The shipped game scene's level-up after a won fight, played with the pointer only: the offer
// shows its banner, dimming and confirm button, tapped candidates become cells on confirming, and
// the loot opens after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "backpack/GridExtension.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "items/Status.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScenePlay.h"
#include "tests/support/ShippedTexts.h"

namespace {

using game::GameManager;
using BattlePhase = game::GameFlowManager::BattlePhase;

class LevelUpAfterBattle : public run_test::ShippedScenePlay {
 protected:
  LevelUpAfterBattle()
      : ShippedScenePlay(std::string("pd-levelup-after-battle-") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    core.Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
  }

  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
    player = engine::World::FindObjectOfType<game::Player>();
    ASSERT_TRUE(gm && levelUp && player && player->chosenCharacter);
    auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
    ASSERT_TRUE(spawner);
    engine::Random::InitState(11);
    spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
    e.Step(60);
  }

  // The screen point at the middle of a canvas rectangle.
  static engine::Vec2 UiCentre(engine::GameObject* g) {
    const auto [a, b] = run_test::ScreenCorners(g);
    return (a + b) / 2;
  }
  static bool OnScreen(engine::Vec2 p) { return p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920; }

  // A press and release on the middle of a canvas rectangle.
  void TapUi(engine::GameObject* g) {
    ASSERT_TRUE(g && g->activeInHierarchy());
    const engine::Vec2 at = UiCentre(g);
    run_test::PlayPointer(e, "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n", 4);
  }

  // Walks into a fight and wins it, the player's experience just short of the first level, so
  // that the fight's own reward or the last point given here brings it.
  void WinFightToALevel() {
    gm->ShowMap();
    e.Step(30);
    game::DungeonRoom* fight = RoomWith(game::DungeonEvent::DungeonEventType::Enemy);
    ASSERT_TRUE(fight);
    run_test::TapWorld(e, fight->transform()->position());
    ASSERT_TRUE(StepUntil(
        [&] { return gm->gameFlowManager->battlePhase == BattlePhase::playerTurn; }, 900));
    const int needed = player->chosenCharacter->levelUps.at(player->level + 1).xpRequired;
    player->AddExperience(needed - player->experience);
    for (game::Enemy* enemy : engine::World::FindObjectsOfType<game::Enemy>())
      enemy->stats->ChangeHealth(-999, engine::Ref<game::Item2>());
    ASSERT_TRUE(StepUntil([&] { return gm->afterBattleButton->activeSelf(); }, 300));
  }

  std::vector<game::GridExtension*> Candidates(bool selected) {
    std::vector<game::GridExtension*> found;
    for (auto* c : engine::World::FindObjectsOfType<game::GridExtension>())
      if (c->selected == selected) found.push_back(c);
    return found;
  }

  engine::ServiceCore core;
  GameManager* gm = nullptr;
  game::LevelUpManager* levelUp = nullptr;
  game::Player* player = nullptr;
};

TEST_F(LevelUpAfterBattle, TappedCellsAreConfirmedAndTheLootOpensAfter) {
  WinFightToALevel();
  const size_t cellsBefore = engine::World::FindObjectsOfType<game::GridSquare>().size();
  TapUi(gm->afterBattleButton.Get());
  ASSERT_TRUE(StepUntil([&] { return levelUp->numberToUnlock > 0; }, 30))
      << "Continue started no level-up";
  EXPECT_TRUE(levelUp->levelingUp);
  // What the offer shows, in English.
  ASSERT_TRUE(levelUp->button && levelUp->levelUpText && levelUp->fadeOutUnnecessary);
  EXPECT_TRUE(levelUp->button->activeInHierarchy());
  EXPECT_TRUE(levelUp->fadeOutUnnecessary->activeInHierarchy());
  ASSERT_TRUE(levelUp->levelUpText->activeInHierarchy());
  EXPECT_EQ(levelUp->levelUpText->GetComponent<engine::Label>()->text, "Level up!");
  EXPECT_EQ(levelUp->button->GetComponentInChildren<engine::Label>()->text, "Confirm");
  const int toPick = levelUp->numberToUnlock;
  // The text table's brackets reach the prompt as the highlight colour.
  EXPECT_EQ(gm->promptText->text,
            "Choose <color=#87ffe3>" + std::to_string(toPick) + "</color> spaces to unlock");
  e.Step(60);  // the prompt slides in
  EXPECT_TRUE(OnScreen(UiCentre(gm->promptText->gameObject()))) << "the prompt is out of sight";

  // Each tap selects a fresh candidate; the candidates grow around the choice.
  for (int picked = 1; picked <= toPick; ++picked) {
    const auto offered = Candidates(false);
    ASSERT_FALSE(offered.empty());
    run_test::TapWorld(e, offered.front()->transform()->position());
    ASSERT_EQ(Candidates(true).size(), size_t(picked)) << "tap " << picked << " selected nothing";
  }
  EXPECT_EQ(levelUp->numberToUnlock, 0);
  EXPECT_EQ(gm->promptText->text, "Choose <color=#87ffe3>0</color> spaces to unlock");

  TapUi(levelUp->button.Get());
  e.Step(40);
  EXPECT_FALSE(levelUp->levelingUp) << "the confirm button did not end the level-up";
  EXPECT_EQ(engine::World::FindObjectsOfType<game::GridSquare>().size(), cellsBefore + toPick);
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::GridExtension>().empty());
  for (engine::GameObject* shown :
       {levelUp->button.Get(), levelUp->levelUpText.Get(), levelUp->fadeOutUnnecessary.Get()})
    EXPECT_FALSE(shown->activeInHierarchy()) << shown->name() << " still shown";
  EXPECT_FALSE(OnScreen(UiCentre(gm->promptText->gameObject()))) << "the prompt stayed";

  TapUi(gm->afterBattleButton.Get());
  e.Step(60);
  int offered = 0;
  for (game::ItemMovement* m : engine::World::FindObjectsOfType<game::ItemMovement>())
    if (m->returnsToOutOfInventoryPosition && !m->inGrid) ++offered;
  EXPECT_GE(offered, 3) << "no loot after the level-up";
}

// The dimming is drawn among the world's sprites, below the backpack, its items and the candidates
// while cells are offered; afterwards the backpack goes back to the floor order.
TEST_F(LevelUpAfterBattle, TheDimmingCoversTheSceneButNotTheBackpackOrItsCandidates) {
  WinFightToALevel();
  TapUi(gm->afterBattleButton.Get());
  ASSERT_TRUE(StepUntil([&] { return levelUp->numberToUnlock > 0; }, 30));
  run_test::TapWorld(e, Candidates(false).front()->transform()->position());
  ASSERT_EQ(Candidates(true).size(), 1u);
  e.Step(20);  // the dimming has faded in
  auto* dim = levelUp->fadeOutUnnecessary->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(dim) << "the dimming is not a world sprite, so it covers every sprite";
  EXPECT_GT(dim->color.a, 0.3f);
  std::vector<engine::SpriteRenderer*> raised =
      gm->inventoryTransform->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_FALSE(Candidates(false).empty());
  for (auto* candidate : Candidates(false))  // the ones made around the choice too
    for (auto* sprite : candidate->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
      raised.push_back(sprite);
  for (auto* sprite : raised) {
    EXPECT_EQ(sprite->sortingLayerName, dim->sortingLayerName) << sprite->gameObject()->name();
    EXPECT_GT(sprite->sortingOrder, dim->sortingOrder) << sprite->gameObject()->name();
  }
  EXPECT_LT(gm->backgroundColorSquareRenderer->sortingOrder, dim->sortingOrder);

  TapUi(levelUp->button.Get());
  e.Step(40);
  for (auto* sprite :
       gm->inventoryTransform->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    EXPECT_EQ(sprite->sortingOrder, 0) << sprite->gameObject()->name();
}

// The confirm button shrinks and the banner fades as they leave: the next level-up must show them
// whole again.
TEST_F(LevelUpAfterBattle, TheNextLevelUpShowsTheButtonAndBannerWholeAgain) {
  WinFightToALevel();
  TapUi(gm->afterBattleButton.Get());
  ASSERT_TRUE(StepUntil([&] { return levelUp->numberToUnlock > 0; }, 30));
  TapUi(levelUp->button.Get());
  e.Step(40);
  ASSERT_FALSE(levelUp->levelingUp);

  player->AddExperience(player->chosenCharacter->levelUps.at(player->level + 1).xpRequired);
  ASSERT_TRUE(levelUp->LevelUpButton());
  ASSERT_TRUE(StepUntil([&] { return !Candidates(false).empty(); }, 90)) << "no cells offered";
  e.Step(5);
  ASSERT_TRUE(levelUp->button->activeInHierarchy() && levelUp->levelUpText->activeInHierarchy());
  EXPECT_EQ(levelUp->button->transform()->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(levelUp->levelUpText->GetComponent<engine::Label>()->color.a, 1);
  TapUi(levelUp->button.Get());
  e.Step(40);
  EXPECT_FALSE(levelUp->levelingUp);
}

}  // namespace
