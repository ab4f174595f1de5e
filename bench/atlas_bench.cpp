// Cost of listing the whole catalogue in the collection atlas: a name search that every one of 300
// discovered item templates matches, each made into an entry button with its sprite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/InputField.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "presentation/LanguageManager.h"
#include "progression/DebugItemManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "windows/ItemAtlas.h"

namespace {

// Every key names itself, so an item's entry reads as its key.
class Texts : public game::IL12N {
 public:
  std::string GetText(const std::string& key) override { return key; }
  bool ExistKey(const std::string&) override { return true; }
};

constexpr int kItems = 300;
// Item i takes type i % 6, which gives each of the six types 50 of the 300 items.
const char* const kTypes[] = {"Weapon", "Armor", "Shield", "Accessory", "Consumable", "Relic"};

// Brings up the services, fills the catalogue and opens the atlas window. `atlas` stays null when
// no window appears, so callers must test it before use.
struct AtlasScene {
  // The options are filled by a lambda called on the spot because the engine is built before the
  // constructor body runs. Being declared before `core`, it is also destroyed after it.
  engine::Engine engine{[] {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    o.generatedContentDir = PD_GENERATED_CONTENT_DIR;
    return o;
  }()};
  engine::ServiceCore core;
  game::ItemAtlas* atlas = nullptr;

  AtlasScene() {
    engine::Log::SetQuiet(true);
    core.Bind<game::IL12N>(std::make_unique<Texts>());
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    // The local keeps the task object alive through both Steps below; it goes out of scope with
    // the constructor.
    engine::Task<void> run = core.Run();
    engine.Step(1);
    engine::GameObject* director = engine::GameObject::Create("Director");
    auto* catalogue = director->AddComponent<game::DebugItemManager>();
    auto* meta = director->AddComponent<game::MetaProgressSaveManager>();
    for (int i = 0; i < kItems; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Item %03d", i);
      // A minimal item template: an Item2 with its type and a renderer with a sprite, which is the
      // same for every item.
      nlohmann::json body = {
          {"name", name},
          {"components",
           {{{"type", "Item2"}, {"fields", {{"itemType", {kTypes[i % 6]}}}}},
            {{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprites/cell.png#sprite"}}}}}}};
      std::vector<std::string> errors;
      catalogue->items.push_back(
          engine::Template::Create(std::string("bench/") + name + ".json", body, errors));
      // `name + 5` skips "Item ", so "Item 007" is recorded as "ITEM 007". The 5 must follow the
      // length of the prefix in the format above.
      meta->itemsDiscovered.push_back(std::string("ITEM ") + (name + 5));
    }
    engine::UIOpenParams params;
    params.name = "UIAtlas.prefab";
    core.Get<game::IUI>()->OpenWindow(std::move(params), {});
    // Gives the window requested above a frame to open before it is looked up by type.
    engine.Step(1);
    for (game::ItemAtlas* a : engine::World::FindObjectsOfType<game::ItemAtlas>()) atlas = a;
  }
};

void BM_ListWholeCatalogue(benchmark::State& state) {
  AtlasScene scene;
  if (!scene.atlas) {
    state.SkipWithError("the atlas window did not open");
    return;
  }
  // The search text is lower case while the names begin with "Item" and the discovered entries
  // with "ITEM"; the count check below fails the run unless all 300 still match. It is set once,
  // outside the timed loop.
  scene.atlas->inputField->SetText("item");
  for (auto _ : state) {
    // Called directly, so the same listing is repeated although the text has not changed.
    scene.atlas->OnInput();
    // The check and the frame step are left out of the time, which covers the OnInput call alone.
    state.PauseTiming();
    if (scene.atlas->foundItems != kItems) state.SkipWithError("not every item was listed");
    scene.engine.Step(1);  // frees the buttons of the last listing
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListWholeCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
