// A run of the carving character in the shipped game scene: the starter deck, a battle's draw,
// a carving played onto the grid, the end of the turn and an offer of new carvings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backpack/Carving.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Store.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::Tote;

class CarvingRun : public ::testing::Test {
 protected:
  CarvingRun() : engine_(Options()) {}
  ~CarvingRun() override { std::filesystem::remove_all(data_); }

  engine::EngineOptions Options() {
    // One folder per process: runs of other build folders may play at the same time.
    data_ =
        (std::filesystem::temp_directory_path() / ("pd-carving-run-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    o.dataDir = data_;
    o.backend = "software";
    return o;
  }
  // Compares the frame with its stored picture under tests/run/pictures
  // (PD_UPDATE_REFERENCES=1 stores it anew).
  void Shot(const std::string& name) {
    const std::string path = data_ + "/" + name + ".png";
    engine::ScreenCapture::CaptureScreenshot(path);
    engine_.Step(1);
    std::string error;
    auto frame = engine::LoadPng(path, &error);
    ASSERT_TRUE(frame) << error;
    engine::test::ExpectMatchesReference(*frame, "tests/run/pictures/carving-" + name + ".png");
    engine_.Step(1);
  }
  static bool Parked(const Ref<GameObject>& g) { return g->transform()->position().x < -900; }

  std::string data_;
  engine::Engine engine_;
};

TEST_F(CarvingRun, DrawPlayAndDiscardInABattleThenAnOffer) {
  engine::Random::InitState(7);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  engine_.Step(1);
  game::Singleton* settings = game::Singleton::Instance();
  ASSERT_NE(settings, nullptr);
  settings->characterNumber = 1;
  settings->SetCharacterFromNumber();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  engine_.Step(90);

  Tote* tote = Tote::Find();
  ASSERT_NE(tote, nullptr);
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 5) << "the starter deck";
  for (const auto& card : tote->undrawnCarvings) EXPECT_FALSE(card->activeSelf());

  auto* gm = game::GameManager::Instance.Get();
  auto* flow = engine::World::FindObjectOfType<game::GameFlowManager>();
  ASSERT_TRUE(gm && flow);
  auto slime = engine::AssetDatabase::Load<engine::Template>("templates/enemies/Slime.json");
  ASSERT_TRUE(slime);
  engine::Instantiate(*slime, engine::Vec3{3, 6, 0}, 0.f);
  flow->StartCombat();
  engine_.Step(250);
  ASSERT_EQ(tote->GetCarvingsInHand(), 3);
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 2);
  EXPECT_EQ(flow->battlePhase, game::GameFlowManager::BattlePhase::playerTurn);
  for (const auto& card : tote->drawnCarvings) {
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(Parked(card)) << "a drawn carving hangs in its slot";
  }
  Shot("1-hand");

  // Play the first carving onto a free cell, as the drop of a combat move does.
  const Ref<GameObject> played = tote->drawnCarvings[0];
  auto* handle = played->GetComponent<game::ItemMovement>();
  game::GridSquare* free = nullptr;
  for (auto* cell : engine::World::FindObjectsOfType<game::GridSquare>())
    if (cell->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled()) free = cell;
  ASSERT_NE(free, nullptr);
  auto* player = engine::World::FindObjectOfType<game::Player>();
  const int ap = player->AP;
  gm->inventoryPhase = game::GameManager::InventoryPhase::inCombatMove;
  played->transform()->SetPosition(free->transform()->position());
  handle->StartRoutine(handle->StopDragInCombat());
  engine_.Step(60);
  EXPECT_TRUE(handle->inGrid);
  EXPECT_EQ(player->AP, ap - 1) << "the summoning energy is paid";
  EXPECT_EQ(flow->GetCombatStat(game::GameFlowManager::CombatStat::Type::carvingsUsed), 1);
  Shot("2-played");

  flow->EndTurn();
  engine_.Step(20);
  EXPECT_EQ(tote->GetCarvingsInHand(), 1) << "the played carving stays";
  EXPECT_EQ(tote->GetCarvingsInDiscard(), 2);
  EXPECT_TRUE(handle->inGrid);
  Shot("3-discarded");

  // The battle's end returns every carving; a carving chest's offer lies above the backpack.
  flow->StopAllRoutines();
  flow->StartRoutine(flow->EndCombat());
  engine_.Step(120);
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 5);
  EXPECT_FALSE(handle->inGrid);
  const Tote::CarvingList offer = tote->SpawnCarvings();
  engine_.Step(10);
  EXPECT_EQ(offer.size(), 5u);
  for (const auto& card : offer) EXPECT_TRUE(card && card->activeSelf());
  Shot("4-offer");
}

// A carving store of the shipped scene: its stock is five carvings of the deck, each for sale;
// giving one of the deck's own carvings up costs its price and takes it out of every pile, and a
// player short of gold keeps it.
TEST_F(CarvingRun, ACarvingStoreOffersFiveCarvingsAndTakesOneOutOfTheDeckForItsPrice) {
  engine::Random::InitState(7);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  engine_.Step(1);
  game::Singleton::Instance()->characterNumber = 1;
  game::Singleton::Instance()->SetCharacterFromNumber();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  engine_.Step(90);
  Tote* tote = Tote::Find();
  auto* gm = game::GameManager::Instance.Get();
  ASSERT_TRUE(tote && gm);
  auto* keeper = GameObject::Create("Keeper")->AddComponent<game::Store>();
  keeper->carvingStore = true;
  engine_.Step(1);
  keeper->Open();
  engine_.Step(1);
  int forSale = 0;
  for (game::Item2* item : engine::World::FindObjectsOfType<game::Item2>(true))
    if (item->isForSale) {
      ++forSale;
      EXPECT_NE(
          std::find(item->itemType.begin(), item->itemType.end(), game::Item2::ItemType::Carving),
          item->itemType.end())
          << item->gameObject()->name();
    }
  EXPECT_EQ(forSale, 5);

  const Ref<GameObject> owned = tote->undrawnCarvings.front();
  game::Item2* carving = owned->GetComponent<game::Item2>();
  carving->cost = gm->GetCurrentGold() + 1;
  engine::Log::SetQuiet(true);
  EXPECT_FALSE(keeper->BuyPlayerItem(carving)) << "one gold short";
  engine::Log::SetQuiet(false);
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 5);

  gm->ChangeGold(10);
  engine_.Step(2);
  const int gold = gm->GetCurrentGold();
  ASSERT_GE(gold, 10);
  carving->cost = 4;
  EXPECT_TRUE(keeper->BuyPlayerItem(carving));
  engine_.Step(1);
  EXPECT_FALSE(owned) << "the carving is gone";
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 4);
  EXPECT_EQ(gm->GetCurrentGold(), gold - 4);
}

}  // namespace
