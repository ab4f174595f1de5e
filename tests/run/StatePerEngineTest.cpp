// The game's statics live with one Engine: what one engine left there is gone in the next.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameConst.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "framework/Vibration.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

using game::GameManager;

namespace {

TEST(StatePerEngine, WhatTheFirstEngineSetIsGoneInTheSecond) {
  // Declared outside the block so that the core outlives the first engine, whose scope ends at the
  // closing brace.
  std::unique_ptr<engine::ServiceCore> leftover;
  {
    engine::Engine first;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameManager::SetBlockTrue("UIStoreDescription");
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
    settings->characterNumber = 2;
    engine::GameObject::Create("Run")->AddComponent<game::RunTypeManager>();
    ASSERT_NE(game::RunTypeManager::Instance(), nullptr);
    game::GameConst::TestMode = true;
    game::Vibration::Init();
    leftover = std::make_unique<engine::ServiceCore>();
    first.Step(1);
    // These checks prove that the state really was set; without them the expectations on the
    // second engine could pass on values that never changed.
    ASSERT_TRUE(GameManager::Instance.WasSet());
    ASSERT_TRUE(GameManager::BlockItemClicked);
    ASSERT_EQ(engine::ServiceCore::Main(), leftover.get());
  }

  // Built only after the first engine is destroyed, so the two never overlap.
  engine::Engine second;
  EXPECT_FALSE(GameManager::Instance.WasSet()) << "the run director of the first engine";
  EXPECT_TRUE(GameManager::BlockNames().empty());
  EXPECT_FALSE(GameManager::BlockItemClicked) << "items can be clicked again";
  EXPECT_EQ(game::Singleton::Instance(), nullptr);
  EXPECT_EQ(game::RunTypeManager::Instance(), nullptr);
  EXPECT_FALSE(game::GameConst::TestMode);
  EXPECT_FALSE(game::Vibration::initialized());
  // `leftover` still owns a live core here, so the null has to come from the change of engine, not
  // from the core's destructor.
  EXPECT_EQ(engine::ServiceCore::Main(), nullptr) << "a core kept from the first engine";

  // The second engine's objects take the places as the first ones did.
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  EXPECT_EQ(game::Singleton::Instance(), settings);
  // The old core dies while the second engine runs. The list checked below must then hold exactly
  // the one new name, with "UIStoreDescription" from the first engine not among it.
  leftover.reset();
  GameManager::SetBlockTrue("UIGameEnd");
  EXPECT_EQ(GameManager::BlockNames(), (std::vector<std::string>{"UIGameEnd"}));
}

}  // namespace
