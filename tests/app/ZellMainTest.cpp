/*
 * One test steps frames by hand to show that the first ZellMain stays the instance and that the
 * shared ZellData queue is sent on a single timer.
 */
#include "app/ZellMain.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/ZellData.h"

namespace {

TEST(ZellMain, ItsFramesSendTheQueueAndASecondObjectGoes) {
  engine::Engine e;
  game::ZellMain* first = engine::GameObject::Create("ZellMain")->AddComponent<game::ZellMain>();
  auto* second = engine::GameObject::Create("ZellMain")->AddComponent<game::ZellMain>();
  (void)second;
  e.Step(1);
  EXPECT_EQ(game::ZellMain::instance(), first);
  game::ZellData& log = game::ZellData::Instance();
  log.Log("game_start");
  e.Step(140);
  EXPECT_EQ(log.QueuedCount(), 1u) << "the first send check comes about 3 s in";
  // Brings the total to 161 frames, past the send check that frame 141 had not reached.
  e.Step(20);
  EXPECT_EQ(log.QueuedCount(), 0u) << "one timer only: the second object stepped nothing";
  EXPECT_TRUE(log.sending());
}

}  // namespace
