// The run scene the save benchmarks share: a full backpack of 60 items made from the game's item
// templates with its 9 x 7 grid, and a floor of 25 rooms with their events.
#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "dungeon/DungeonEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/ObjectArchiveWriter.h"
#include "items/Item2.h"

namespace benchrun {

using engine::GameObject;
using nlohmann::ordered_json;

constexpr int kColumns = 9;
constexpr int kRows = 7;
// The grid has 9 x 7 = 63 cells and the items are laid one origin per cell from the bottom left,
// so the last item, 59, lands at (5, 6) and the origins leave three cells of the top row free.
constexpr int kItems = 60;
constexpr int kRoomSide = 5;

inline engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
#ifdef PD_GENERATED_CONTENT_DIR
  // Without the macro the option keeps its default, so this header also builds in targets that
  // define no generated content folder.
  o.generatedContentDir = PD_GENERATED_CONTENT_DIR;
#endif
  return o;
}

/// The two trees a run save holds the most of, built the way play leaves them.
struct Run {
  // Declared first so that the engine exists before the constructor body creates any object.
  engine::Engine engine{Options()};
  GameObject* backpack = nullptr;
  GameObject* rooms = nullptr;

  // Builds both trees without stepping a frame; a caller that needs one must step `engine` itself.
  Run() {
    engine::Log::SetQuiet(true);
    backpack = GameObject::Create("Inventory");
    backpack->SetTag("Inventory");
    GameObject* grid = GameObject::Create("Grid", backpack->transform());
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        GameObject* g = GameObject::Create("GridSquare", grid->transform());
        g->transform()->SetLocalPosition({float(x), float(y), 0});
        g->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
        g->AddComponent<engine::BoxCollider2D>();
        // Marks the cells where x + y is 0, 7 or 14, which is 9 of the 63, so the saved cells do
        // not all hold the same value.
        g->AddComponent<game::GridSquare>()->isRunic = (x + y) % 7 == 0;
      }
    const char* kTemplates[] = {"templates/items/Sword.json", "templates/items/Dagger.json",
                                "templates/items/WoodenShield.json",
                                "templates/items/HealingPotion.json"};
    for (int i = 0; i < kItems; ++i) {
      auto t = engine::AssetDatabase::Load<engine::Template>(kTemplates[i % 4]);
      // Items hang beside the grid under the backpack, not under their cells. The divisions are
      // done on integers before the cast: item 13 goes to (4, 1).
      GameObject* item =
          engine::Instantiate(*t, engine::Vec3{float(i % kColumns), float(i / kColumns), 0},
                              std::nullopt, backpack->transform());
      if (auto* move = item->GetComponent<game::ItemMovement>()) move->inGrid = true;
      // A different cost for each item keeps the 15 copies of one template from being identical in
      // the save.
      if (auto* it = item->GetComponent<game::Item2>()) it->cost = i;
    }
    rooms = GameObject::Create("Rooms");
    rooms->SetTag("RoomsParent");
    for (int i = 0; i < kRoomSide * kRoomSide; ++i) {
      GameObject* room = GameObject::Create("Room", rooms->transform());
      room->transform()->SetLocalPosition({float(i % kRoomSide), float(i / kRoomSide), 0});
      room->AddComponent<engine::SpriteRenderer>();
      room->AddComponent<engine::BoxCollider2D>();
      GameObject* event = GameObject::Create("Event", room->transform());
      auto* e = event->AddComponent<game::DungeonEvent>();
      // The property value cycles through 0, 1 and 2: nine rooms get 0, eight get 1 and eight get
      // 2.
      e->AddEventProperty(game::DungeonEvent::EventProperty::Type::finished, i % 3);
      event->AddComponent<engine::Animator>();
      event->AddComponent<engine::SpriteRenderer>();
    }
  }
  // The quiet flag is static and its earlier state is not kept, so the log is on after this even
  // if the caller had silenced it before.
  ~Run() { engine::Log::SetQuiet(false); }

  // Each call uses a new writer, so it can be repeated on the same scene without entries from an
  // earlier call. Both trees go into one writer before its single Write.
  std::vector<ordered_json> Save() {
    engine::ObjectArchiveWriter writer;
    writer.Add("backpack", backpack);
    writer.Add("dungeon", rooms);
    return writer.Write();
  }
};

}  // namespace benchrun
