// Every shipped item that a tap uses is used once in a fight, with the real effect application:
// data the combat code cannot take (a crash under the sanitizers, a warning, a use that does
// nothing) shows here before a player meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/content/ShippedContent.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using content_test::ShippedContent;

std::vector<std::string> ItemFiles() {
  std::set<std::string> out;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(PD_SOURCE_DIR) + "/content/templates/items"))
    if (e.path().extension() == ".json")
      out.insert("templates/items/" + e.path().filename().string());
  return {out.begin(), out.end()};
}

// The player's turn against one enemy, the item alone in a backpack of 6 x 6 cells.
struct Fight : CombatWorld {
  Status* hero = AddPlayer(30);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  Enemy* enemy = AddEnemy("Enemy", 8, 40);

  Fight() : CombatWorld(ShippedContent()) {
    AddGrid(6, 6);
    engine.Step(1);
    director->targetedEnemy = enemy;
    flow->battlePhase = Phase::playerTurn;
    flow->actionPerformed = true;
    flow->actionFinished = true;
    flow->applyForReal = true;
  }
};

// The warnings and errors among captured log lines; information lines are part of play.
std::vector<std::string> Problems(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.starts_with("warning: ") || l.starts_with("error: ")) out.push_back(l);
  return out;
}

int EnergyCost(const Item2& item) {
  int energy = 0;
  for (const auto& c : item.costs)
    if (c && c->type == Item2::Cost::Type::energy) energy += c->currentValue;
  return energy;
}

// The item's own effects that a use fires.
std::vector<const Item2::Effect*> OnUse(const Item2& item) {
  std::vector<const Item2::Effect*> out;
  for (const auto& c : item.combatEffects)
    if (c && c->effect && c->trigger && c->trigger->trigger == ActionTrigger::onUse)
      out.push_back(c->effect.get());
  return out;
}

bool TappedInUse(const Item2& item) {
  if (item.playType != Item2::PlayType::Active || item.costs.empty()) return false;
  for (const auto& c : item.costs)
    if (c && c->type != Item2::Cost::Type::energy) return false;
  return true;
}

TEST(StarterItemUse, EveryItemATapUsesActsOnceWithoutAWarning) {
  int used = 0;
  for (const std::string& path : ItemFiles()) {
    SCOPED_TRACE(path);
    Fight f;
    auto source = CombatWorld::LoadTemplate(path);
    ASSERT_TRUE(source);
    Item2* item = f.PlaceItem(*source, {2.5f, 2.5f});
    ASSERT_TRUE(item);
    if (!TappedInUse(*item)) continue;
    engine::Log::StartCapture();
    f.flow->ConsiderUse(item);
    const bool settled = f.StepUntil(
        [&] { return f.flow->battlePhase == Phase::playerTurn && !f.flow->isCheckingEffects; });
    EXPECT_EQ(Problems(engine::Log::StopCapture()), std::vector<std::string>{});
    EXPECT_TRUE(settled);
    int gained = 0;
    for (const Item2::Effect* e : OnUse(*item))
      if (e->type == Item2::Effect::Type::AP) gained += static_cast<int>(e->value);
    EXPECT_EQ(f.player->AP, 3 - EnergyCost(*item) + gained) << "the use was not paid";
    if (!OnUse(*item).empty()) {
      EXPECT_FALSE(f.flow->Applied().empty()) << "the use applied nothing";
    }
    ++used;
  }
  EXPECT_GE(used, 30);
}

}  // namespace
