// A battle scene for the cost, usability and item-mark tests: the combat world with a player, a
// text lookup whose service notes every key it is asked for, and a window manager over this
// folder's content (which holds the energy-ad window).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "presentation/LanguageManager.h"
#include "tests/support/CombatWorld.h"

namespace usability_test {

using namespace combat_test;
using Cost = Item2::Cost;
using CostType = Item2::Cost::Type;
using Length = Item2::Modifier::Length;
using Mark = Item2::ItemStatusEffect;
using MarkType = Item2::ItemStatusEffect::Type;
using MarkLength = Item2::ItemStatusEffect::Length;
using Limit = Item2::LimitedUses;

/// The localisation service of the test: every text is its key, and every key asked is noted.
/// Refusal pop-ups fetch their text here, so the keys asked are the messages shown.
class NotingTexts : public game::IL12N {
 public:
  std::vector<std::string> asked;
  std::string GetText(const std::string& key) override {
    asked.push_back(key);
    return key;
  }
  bool ExistKey(const std::string&) override { return true; }
};

/// A cost of one kind with a base amount and cost modifiers.
inline std::shared_ptr<Cost> MakeCost(CostType type, int baseValue,
                                      std::vector<std::pair<int, Length>> modifiers = {},
                                      bool designer = true) {
  auto cost = std::make_shared<Cost>();
  cost->type = type;
  cost->baseValue = baseValue;
  cost->originalCost = designer;
  for (auto [value, length] : modifiers) {
    auto m = std::make_shared<Cost::CostModifier>();
    m->value = value;
    m->length = length;
    cost->costModifiers.push_back(m);
  }
  return cost;
}

inline std::shared_ptr<Limit> MakeLimit(Limit::Type type, float left, float allowed = 3) {
  auto limit = std::make_shared<Limit>();
  limit->type = type;
  limit->value = allowed;
  limit->currentValue = left;
  return limit;
}

inline std::shared_ptr<Mark> MakeMark(MarkType type, int num,
                                      MarkLength length = MarkLength::whileActive,
                                      std::string source = "") {
  auto mark = std::make_shared<Mark>();
  mark->type = type;
  mark->num = num;
  mark->length = length;
  mark->source = std::move(source);
  return mark;
}

/// An effect of kind ItemStatusEffect giving `mark` (or, when null, naming no mark at all).
inline Item2::Effect GivingEffect(std::shared_ptr<Mark> mark) {
  Item2::Effect effect;
  effect.type = Item2::Effect::Type::ItemStatusEffect;
  if (mark) effect.itemStatusEffect->push_back(std::move(mark));
  return effect;
}

class UsabilityWorld : public CombatWorld {
 public:
  engine::ServiceCore core;
  NotingTexts* texts = nullptr;
  game::IUI* ui = nullptr;
  game::Player* player = nullptr;

  UsabilityWorld() : CombatWorld(ThisFolderContent()) {
    texts = core.Bind<game::IL12N>(std::make_unique<NotingTexts>());
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    engine.Step(1);
    EXPECT_TRUE(run.IsCompleted());
    ui = core.Get<game::IUI>();
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    AddPlayer(20);
    player = engine::World::FindObjectOfType<game::Player>();
  }

  /// The messages shown since the last call.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> shown = std::move(texts->asked);
    texts->asked.clear();
    return shown;
  }

  /// The open energy-ad windows.
  size_t EnergyAdWindows() { return ui->FindUI("Prefabs/UI/UIADEnergy").size(); }

 private:
  static engine::EngineOptions ThisFolderContent() {
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/tests/items/usability/content";
    return options;
  }
};

}  // namespace usability_test
