/*
 * Checks that an object created under an engine has its name.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

TEST(Smoke, CreateObject) {
  engine::Engine e;
  auto* g = engine::GameObject::Create("a");
  EXPECT_EQ(g->name(), "a");
}
