// The scene of the reorganisation tests: a battle world with texts by key, backpack cells, the
// controls the phases show and hide, and (when asked for) a window manager over the test windows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/IL12N.h"
#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "presentation/LanguageManager.h"
#include "tests/support/CombatWorld.h"

namespace reorg_test {

/// Texts by key; the text lookup asks with keys in lower case, as the text table stores them.
class Texts : public game::IL12N {
 public:
  std::map<std::string, std::string> texts{{"gm9", "Pick anything"},  {"gm16", "Reorganise"},
                                           {"gm17", "Done"},          {"gm19", "Place curse"},
                                           {"gm20", "Skip -/x HP"},   {"gm23", "Place it first"},
                                           {"gmcr81", "Core outside"}};
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

/// An engine over tests/fixtures/reorg, whose window templates are plain: a window opened there
/// stays open and answers nothing, so a test sees what was opened.
class ReorgWorld : public combat_test::CombatWorld {
 public:
  engine::ServiceCore core;
  game::IUI* ui = nullptr;

  explicit ReorgWorld(bool windows = false) : CombatWorld(FixtureContent("reorg")) {
    core.Bind<game::IL12N>(std::make_unique<Texts>());
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    if (windows) {
      core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
      core.RegisterProvider(std::make_unique<game::UIProvider>());
      engine::Task<void> run = core.Run();
      engine.Step(1);
      EXPECT_TRUE(run.IsCompleted());
      ui = core.Get<game::IUI>();
    }
    director->promptText = engine::GameObject::Create("Prompt")->AddComponent<engine::Label>();
    director->finishReorganizingButton = Button("Finish");
    director->skipReorganizingButton = Button("Skip");
    director->skipReorganizeADButton = Button("AdSkip");
    director->mapButton = Button("Map");
    director->inventoryButton = Button("Inventory");
    for (auto* b : {&director->finishReorganizingButton, &director->skipReorganizingButton,
                    &director->skipReorganizeADButton})
      (*b)->SetActive(false);
  }

  /// A hidden-or-shown control with a visible part holding its label.
  static engine::GameObject* Button(const std::string& name) {
    engine::GameObject* button = engine::GameObject::Create(name);
    button->AddComponent<engine::Button>();
    engine::GameObject* face = engine::GameObject::Create(name + "Face", button->transform());
    face->AddComponent<engine::Label>();
    return button;
  }

  static std::string LabelOf(const engine::Ref<engine::GameObject>& button) {
    auto* label = button->GetComponentInChildren<engine::Label>(true);
    return label ? label->text : "";
  }

  bool WindowOpen(const std::string& name) { return ui && ui->IsExistUI("Prefabs/UI/" + name); }

  /// A 1 x 1 curse lying outside the grid.
  game::Item2* AddCurse(engine::Vec2 at = {10, 10}) {
    return Collide(AddItem("Curse", at, {}, {combat_test::ItemType::Curse}, false));
  }
};

}  // namespace reorg_test
