// The scene of the room-content tests: the shipped content and texts, the window manager (for the
// event window), a run director with a small item pool, the player with a status, and room events.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/DungeonEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/support/InlineTemplate.h"
#include "tests/support/ShippedTexts.h"

namespace room_test {

inline std::shared_ptr<engine::Template> Load(const std::string& path) {
  return engine::AssetDatabase::Load<engine::Template>(path);
}

using testing_support::MakeTemplate;

/// One child of a test panel's option column: an option (its EventButton fields) or a picture.
struct PanelChild {
  std::string name;
  nlohmann::json option;  // null: a picture, with neither an option nor a text
};

/// A random-event panel as the shipped ones are built: a box (whose "Out" deactivates it) with a
/// title, a story, the column of children and a hidden done button.
inline nlohmann::json PanelJson(const std::string& key, const std::vector<PanelChild>& children,
                                int maxButtons = -1) {
  using nlohmann::json;
  auto text = [](const char* name) {
    return json{{"name", name},
                {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Label"}}})}};
  };
  json column = json::array();
  for (const PanelChild& c : children) {
    json child = {{"name", c.name}, {"components", json::array({{{"type", "RectTransform"}}})}};
    if (c.option.is_null()) {
      child["components"].push_back({{"type", "Image"}});
    } else {
      child["components"].push_back({{"type", "EventButton"}, {"fields", c.option}});
      child["children"] = json::array({text("Text")});
    }
    column.push_back(child);
  }
  json done = text("Done");
  done["active"] = false;
  return {
      {"name", "Panel"},
      {"components",
       json::array({{{"type", "RectTransform"}},
                    {{"type", "RandomEventMaster"},
                     {"fields",
                      {{"buttons", {{"ref", "Box/Buttons"}, {"component", "Transform"}}},
                       {"flavorText", {{"ref", "Box/Story"}, {"component", "Label"}}},
                       {"doneButton", {{"ref", "Box/Done"}}},
                       {"eventBoxAnimator", {{"ref", "Box"}, {"component", "Animator"}}},
                       {"eventName", {{"ref", "Box/Title"}, {"component", "Label"}}},
                       {"eventTextKey", key},
                       {"maxButtons", maxButtons}}}}})},
      {"children",
       json::array(
           {{{"name", "Box"},
             {"components",
              json::array({{{"type", "RectTransform"}},
                           {{"type", "Animator"},
                            {"fields", {{"controller", "animations/SaveMenuBox.controller"}}}}})},
             {"children", json::array({text("Title"),
                                       text("Story"),
                                       {{"name", "Buttons"},
                                        {"components", json::array({{{"type", "RectTransform"}}})},
                                        {"children", column}},
                                       done})}}})}};
}

/// An outcome doing `actions` with the weight.
inline nlohmann::json Outcome(nlohmann::json actions, int probability = 100) {
  return {{"eventButtonActions", std::move(actions)}, {"probability", probability}};
}

inline engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

class RoomEventWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    core.Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(run.IsCompleted());
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->itemsParent = engine::GameObject::Create("Items");
    gm->goldPrefab = Load("templates/items/Gold.json");
    auto* stage = engine::GameObject::Create("Stage");
    auto* figure = engine::GameObject::Create("Player", stage->transform());
    player = figure->AddComponent<game::Player>();
    status = engine::GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
    status->parent = figure;
    status->maxHealth = 40;
    status->health = 20;
    player->stats = status;
    e.Step(1);
    gm->itemsToSpawn = {Load("templates/items/Dagger.json"), Load("templates/items/Sword.json")};
  }

  /// A room event of that kind, bringing `spawn` in when it plays.
  game::DungeonEvent* Event(game::DungeonEvent::DungeonEventType type, const std::string& spawn) {
    auto* event = engine::GameObject::Create("Event")->AddComponent<game::DungeonEvent>();
    event->dungeonEventType = type;
    event->itemsToSpawn = {Load(spawn)};
    return event;
  }

  /// A real gold stack of that amount, outside any grid: the player's gold.
  static void GiveGold(int amount) {
    auto* pile = engine::GameObject::Create("Gold");
    auto* item = pile->AddComponent<game::Item2>();
    item->itemType = {game::Item2::ItemType::Gold};
    auto* stack = pile->AddComponent<game::StackableItem>();
    stack->real = true;
    stack->amount = amount;
  }
  bool WindowOpen(const char* name) { return !core.Get<game::IUI>()->FindUI(name).empty(); }

  /// A bare item of the scene, not in any grid.
  static game::Item2* MakeItem(const std::string& name, game::Item2::Rarity rarity, bool owned,
                               std::vector<game::Item2::ItemType> types = {}) {
    auto* item = engine::GameObject::Create(name)->AddComponent<game::Item2>();
    item->rarity = rarity;
    item->isOwned = owned;
    item->itemType = std::move(types);
    item->displayName = name;
    return item;
  }

  engine::Engine e{ContentOptions()};
  engine::ServiceCore core;
  game::GameManager* gm = nullptr;
  game::Player* player = nullptr;
  game::Status* status = nullptr;
};

}  // namespace room_test
