// A small fight scene for the status tests: a combat flow that queues every event it is given, a
// player and enemies with full status bars, and the templates of badges, numbers and cards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "presentation/SoundManager.h"

namespace status_test {

using game::Enemy;
using game::GameFlowManager;
using game::Item2;
using game::Status;
using game::StatusEffect;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using Kind = StatusEffect::Type;
using Math = Item2::Effect::MathematicalType;

inline std::shared_ptr<engine::Template> MakeTemplate(const std::string& path,
                                                      nlohmann::json root) {
  std::vector<std::string> errors;
  auto t = engine::Template::Create(path, std::move(root), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return t;
}

// A controller whose states do nothing but can be asked for by name.
inline std::shared_ptr<engine::AnimatorController> Controller(std::vector<std::string> states) {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimatorController::Layer layer;
  layer.name = "Base";
  states.insert(states.begin(), "Idle");
  for (const auto& name : states) {
    engine::AnimatorController::State s;
    s.name = name;
    s.length = 1;
    layer.states.push_back(s);
  }
  c->layers.push_back(layer);
  return c;
}

inline std::string Playing(engine::Animator* a) { return a ? a->CurrentStateInfo(0).name : ""; }

/// The combat flow is put in the middle of a resolution before the statuses act, so every event
/// they raise waits in its queue, where the tests read it in order.
class Bench {
 public:
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
  GameFlowManager* flow = nullptr;
  std::shared_ptr<engine::Template> badge, number, card;

  Bench() {
    engine::Log::StartCapture();
    // The sound service holds no clips: every effect it is asked for is logged as missing, which
    // is how the tests hear it.
    engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    canvas = engine::GameObject::Create("Canvas");
    canvas->SetTag("PrimaryCanvas");
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    badge = MakeTemplate(
        "test/Badge.json",
        {{"name", "Badge"}, {"components", {{{"type", "StatusEffect"}}, {{"type", "Label"}}}}});
    number = MakeTemplate(
        "test/Number.json",
        {{"name", "Number"}, {"components", {{{"type", "Label"}}, {{"type", "Rigidbody2D"}}}}});
    card = MakeTemplate("test/Card.json", {{"name", "Card"}, {"components", {{{"type", "Card"}}}}});
  }

  ~Bench() { engine::Log::StopCapture(); }

  /// Names of the sound effects asked for since the last call.
  std::vector<std::string> Sounds() {
    static const std::string kMissing = " could not be found";
    std::vector<std::string> out;
    const auto& lines = engine::Log::Captured();
    for (; heard_ < lines.size(); ++heard_) {
      const std::string& l = lines[heard_];
      size_t at = l.rfind(kMissing);
      if (at == std::string::npos || at + kMissing.size() != l.size()) continue;
      std::string head = l.substr(0, at);  // after the level's prefix
      size_t space = head.rfind(' ');
      out.push_back(space == std::string::npos ? head : head.substr(space + 1));
    }
    return out;
  }

  /// A combatant: its figure (with an animator, and an Enemy for enemies) and its status bar.
  Status* Combatant(const std::string& name, int health, int maxHealth, bool enemy) {
    engine::GameObject* figure = engine::GameObject::Create(name);
    engine::GameObject* body = engine::GameObject::Create("Body", figure->transform());
    auto* figureAnim = body->AddComponent<engine::Animator>();
    figureAnim->SetController(Controller({"Player_Hurt"}));

    engine::GameObject* bar = engine::GameObject::Create(name + "Status");
    auto* status = bar->AddComponent<Status>();
    status->parent = figure;
    status->statusEffects = engine::GameObject::Create("Badges", bar->transform());
    status->statusEffectPrefab = badge;
    status->damageIndicator = number;
    status->healthText =
        engine::GameObject::Create("Health", bar->transform())->AddComponent<engine::Label>();
    status->healthSlider =
        engine::GameObject::Create("Slider", bar->transform())->AddComponent<engine::Slider>();
    engine::GameObject* armorObject = engine::GameObject::Create("Armor", bar->transform());
    armorObject->transform()->SetLocalPosition({0.5f, 0.25f, 0});
    status->armorText = armorObject->AddComponent<engine::Label>();
    armorObject->SetActive(false);
    auto* shield =
        engine::GameObject::Create("Shield", bar->transform())->AddComponent<engine::Animator>();
    shield->SetController(Controller({"beginShield", "endShield"}));
    status->iconAnimator = shield;
    status->health = health;
    status->maxHealth = maxHealth;
    if (enemy) {
      auto* e = figure->AddComponent<Enemy>();
      e->stats = status;
      e->setHealthToStats = false;
      e->health = health;
    }
    return status;
  }

  /// Runs the first frames, then opens a resolution so that events queue from here on.
  void Start() {
    engine.Step(1);
    flow->isCheckingEffects = true;
    flow->queuedConsiderations.clear();
  }

  /// Runs a routine on `owner` to its end (at most `seconds` of frames).
  void Run(engine::Component* owner, engine::Routine r, float seconds = 5) {
    engine::RoutineHandle h = owner->StartRoutine(std::move(r));
    for (float t = 0; t < seconds && engine::Scheduler::IsRunning(h); t += 0.02f) engine.Step(1);
    EXPECT_FALSE(engine::Scheduler::IsRunning(h)) << "routine still running";
  }

  std::vector<ActionTrigger> Triggers() const {
    std::vector<ActionTrigger> out;
    for (const auto& c : flow->queuedConsiderations) out.push_back(c.trigger);
    return out;
  }
  void ClearTriggers() { flow->queuedConsiderations.clear(); }

  /// Texts of the floating numbers spawned so far, oldest first.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (engine::Transform* t : canvas->transform()->children())
      if (t->gameObject()->name() == "Number(Clone)" && !t->gameObject()->IsDestroyed())
        out.push_back(t->gameObject()->GetComponent<engine::Label>()->text);
    return out;
  }
  void ClearNumbers() {
    for (engine::Transform* t : canvas->transform()->children())
      if (t->gameObject()->name() == "Number(Clone)") engine::Destroy(t->gameObject());
  }

 private:
  size_t heard_ = 0;
};

inline Item2* MakeItem(const std::string& name,
                       std::vector<Item2::ItemStatusEffect::Type> marks = {}) {
  auto* item = engine::GameObject::Create(name)->AddComponent<Item2>();
  for (auto m : marks) {
    auto mark = std::make_shared<Item2::ItemStatusEffect>();
    mark->type = m;
    mark->length = Item2::ItemStatusEffect::Length::permanent;
    item->activeItemStatusEffects.push_back(mark);
  }
  return item;
}

}  // namespace status_test
