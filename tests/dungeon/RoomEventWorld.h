// The scene of the room-content tests: the shipped content and texts, the window manager (for the
// event window), a run director with a small item pool, the player with a status, and room events.
#pragma once

#include <gtest/gtest.h>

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
#include "framework/UIProvider.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/support/ShippedTexts.h"

namespace room_test {

inline std::shared_ptr<engine::Template> Load(const std::string& path) {
  return engine::AssetDatabase::Load<engine::Template>(path);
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
