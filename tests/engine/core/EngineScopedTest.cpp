// State kept with one Engine: what one engine leaves in its statics is gone in the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

using engine::Engine;
using engine::GameObject;

namespace {

// A component that makes itself the process-wide instance and adds to a process-wide list, the
// way the game's singletons do; its destruction hook still writes to the list.
struct Director : engine::Component {
  static inline engine::Ref<Director> instance;
  static inline std::vector<std::string> names;
  static inline int resets = 0;
  void OnCreate() override { instance = this; }
  void OnDestroy() override { names.push_back("left by the destruction hook"); }
};

PD_RESET_WITH_ENGINE(Director) {
  Director::instance = nullptr;
  Director::names.clear();
  ++Director::resets;
}

TEST(EngineScoped, WhatTheFirstEngineSetIsGoneInTheNext) {
  {
    Engine first;
    GameObject::Create("director")->AddComponent<Director>();
    Director::names = {"open window"};
    ASSERT_TRUE(Director::instance.WasSet());
  }
  EXPECT_FALSE(Director::instance.WasSet()) << "reset once the engine is gone";
  EXPECT_TRUE(Director::names.empty()) << "the destruction hooks ran before the reset";

  Director::names = {"set between engines"};
  Engine second;
  EXPECT_TRUE(Director::names.empty()) << "an engine starts from the reset state";
  EXPECT_FALSE(Director::instance.WasSet());
}

TEST(EngineScoped, ResetsRunAtCreationAndAtDestruction) {
  int before = Director::resets;
  {
    Engine e;
    EXPECT_EQ(Director::resets, before + 1);
  }
  EXPECT_EQ(Director::resets, before + 2);
}

// Registered by the test itself; they stay registered for the rest of the program, harmlessly.
std::vector<std::string> order;
void First() { order.push_back("first"); }
void Second() { order.push_back("second"); }

TEST(EngineScoped, ResetsRunInRegistrationOrderAndNullIsIgnored) {
  EXPECT_TRUE(engine::EngineScoped::Register(&First));
  EXPECT_TRUE(engine::EngineScoped::Register(nullptr));
  EXPECT_TRUE(engine::EngineScoped::Register(&Second));
  order.clear();
  engine::EngineScoped::ResetAll();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
