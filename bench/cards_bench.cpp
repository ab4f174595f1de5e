// Cost of building a full item card: an item with many effect totals (with breakdowns) and
// modifiers under several triggers, with status effects and use limits, rebuilt on one card.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace {

using game::Item2Types;

// Every key has a text with placeholders, as the shipped table's do.
class Texts : public game::IL12N {
 public:
  // The key "rage" reads "text of [rage] /x /y", so texts differ by key and each one has both
  // placeholders to replace.
  std::string GetText(const std::string& key) override { return "text of [" + key + "] /x /y"; }
  bool ExistKey(const std::string&) override { return true; }
};

// Makes a new trigger on each call, so no two totals or modifiers share one.
std::shared_ptr<Item2Types::Trigger> TriggerOf(Item2Types::Trigger::ActionTrigger kind) {
  auto t = std::make_shared<Item2Types::Trigger>();
  t->trigger = kind;
  // Only a constant trigger is given an area and an item type here; the other kinds keep the
  // defaults of Trigger.
  if (kind == Item2Types::Trigger::ActionTrigger::constant) {
    t->areas = {Item2Types::Area::adjacent};
    t->types = {Item2Types::ItemType::Weapon};
  }
  return t;
}

// One card and one heavily loaded item, both made once and reused by every iteration.
struct CardScene {
  engine::Engine engine{[] {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    return o;
  }()};
  // The text service is only bound; `core` is never run, as no provider is registered here.
  engine::ServiceCore core;
  game::Card* card = nullptr;
  game::Item2* item = nullptr;

  CardScene() {
    core.Bind<game::IL12N>(std::make_unique<Texts>());
    engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();
    auto source = engine::AssetDatabase::Load<engine::Template>("templates/cards/Card.json");
    // The template must load and its object must carry a Card, as both results are used directly.
    card = engine::Instantiate(*source)->GetComponent<game::Card>();
    item = engine::GameObject::Create("Item")->AddComponent<game::Item2>();
    item->displayName = "greatsword";
    using K = Item2Types::Trigger::ActionTrigger;
    const K kinds[] = {K::onUse, K::onTurnStart, K::constant, K::onCombatStart};
    // Sixteen totals give four to each trigger kind. The parity of i also fixes the effect: onUse
    // and constant totals are damage to the enemy, onTurnStart and onCombatStart totals are block
    // for the player.
    for (int i = 0; i < 16; ++i) {
      auto total = std::make_shared<Item2Types::EffectTotal>();
      total->trigger = TriggerOf(kinds[i % 4]);
      total->effect = std::make_shared<Item2Types::Effect>();
      total->effect->type =
          i % 2 ? Item2Types::Effect::Type::Block : Item2Types::Effect::Type::Damage;
      total->effect->target =
          i % 2 ? Item2Types::Effect::Target::player : Item2Types::Effect::Target::enemy;
      // Values run from 3.5 to 18.5, so no two totals are equal and each has a fraction to print.
      total->effect->value = 3.5f + i;
      // Four pieces in each total make 64 breakdown entries for the item.
      for (const char* name : {"Base", "whetstone", "All multipliers", "rage"}) {
        auto piece = std::make_shared<Item2Types::EffectTotal::EffectPiece>();
        piece->name = name;
        piece->value = 1.25f;
        total->effectPieces.push_back(piece);
      }
      total->multiplier = 1.5f;
      item->effectTotals.push_back(total);
    }
    // Twelve modifiers give three to each trigger kind.
    for (int i = 0; i < 12; ++i) {
      auto m = std::make_shared<Item2Types::Modifier>();
      m->trigger = TriggerOf(kinds[i % 4]);
      auto e = std::make_shared<Item2Types::Effect>();
      e->type = Item2Types::Effect::Type::Damage;
      e->mathematicalType = Item2Types::Effect::MathematicalType::summative;
      e->value = 2;
      // The effect, area and type lists are filled through pointers that a new Modifier must
      // already have set.
      m->effects->push_back(e);
      *m->areasToModify = {Item2Types::Area::adjacent};
      *m->typesToModify = {Item2Types::ItemType::Weapon};
      m->length = Item2Types::Modifier::Length::forCombat;
      // Modifiers 0, 3, 6 and 9 come from "whetstone". Their kinds are i % 4 = 0, 3, 2 and 1, so
      // every trigger kind has one modifier from there and two from "self".
      m->origin = i % 3 ? "self" : "whetstone";
      item->modifiers.push_back(m);
    }
    for (int i = 0; i < 3; ++i) {
      auto s = std::make_shared<Item2Types::ItemStatusEffect>();
      // The cast takes the enum values 0, 1 and 2, so the three status effects are of different
      // types.
      s->type = static_cast<Item2Types::ItemStatusEffect::Type>(i);
      s->length = Item2Types::ItemStatusEffect::Length::turns;
      s->num = 2;
      s->source = "curse";
      item->activeItemStatusEffects.push_back(s);
    }
    auto limit = std::make_shared<Item2Types::LimitedUses>();
    limit->type = Item2Types::LimitedUses::Type::perTurn;
    limit->value = 3;
    limit->currentValue = 1;
    item->usesLimits.push_back(limit);
  }
};

void BM_ItemCard(benchmark::State& state) {
  // Set before the scene is built, so that its construction is silent too.
  engine::Log::SetQuiet(true);
  CardScene scene;
  for (auto _ : state) {
    // The item does not change between iterations, so each build replaces a card of the same
    // content.
    scene.card->GetDescriptions(scene.item, scene.item->gameObject());
    // The frame step is untimed, so the figure covers building the card and not the end-of-frame
    // freeing. Without the step, the groups of earlier builds would pile up.
    state.PauseTiming();
    // The groups of the last build are freed at the end of the frame, as in play.
    scene.engine.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ItemCard)->Unit(benchmark::kMicrosecond);

}  // namespace
