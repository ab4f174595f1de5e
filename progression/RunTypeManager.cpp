/*
 * Carries the chosen run variant into the game scene and applies the part of it that acts at the
 * start of a run. AssignRunType copies the variant's modifiers into `runProperties`; StartNewRun
 * and the static queries then read that list, so the assignment has to come first. CreateRequired
 * writes the objects it makes back into the copies, which lets CheckIfAssignedItemIsInProperty
 * recognise them later. The queries reach the manager through one registered reference shared by
 * the whole program.
 */
#include "progression/RunTypeManager.h"

#include <algorithm>

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
using Kind = RunType::RunProperty::Type;

// Reads as null once its scene is unloaded; the next query registers the new scene's manager.
engine::Ref<RunTypeManager>& Registered() {
  static engine::Ref<RunTypeManager> registered;
  return registered;
}

// Every modifier of the kind, in designer order (the creating steps act on each of them, while
// the queries see only the first).
template <class Action>
void ForEachOfKind(const std::vector<std::shared_ptr<RunType::RunProperty>>& properties, Kind type,
                   Action action) {
  for (const auto& property : properties)
    if (property && property->type == type) action(*property);
}
}  // namespace

PD_REGISTER_COMPONENT(RunTypeManager) {}

// The reference is static and would otherwise outlive the engine whose scene it points into.
PD_RESET_WITH_ENGINE(RunTypeManager) { Registered().Reset(); }

RunTypeManager* RunTypeManager::Instance() {
  auto& registered = Registered();
  // The scene search runs only while the reference reads null, so repeated queries do not pay for
  // it. In a scene without a manager, each call searches again.
  if (!registered) registered = engine::World::FindObjectOfType<RunTypeManager>();
  return registered.Get();
}

std::shared_ptr<RunType::RunProperty> RunTypeManager::CheckForRunProperty(Kind type) {
  RunTypeManager* manager = Instance();
  if (!manager || !manager->runType) return nullptr;
  // The pointer returned shares the run's own copy, so a change made through it is seen by later
  // queries.
  for (const auto& property : manager->runProperties)
    if (property && property->type == type) return property;
  return nullptr;
}

bool RunTypeManager::CheckIfAssignedItemIsInProperty(Kind type, const engine::GameObject* object) {
  auto property = CheckForRunProperty(type);
  if (!property || !object) return false;
  const auto& placed = property->assignedGameObject;
  return std::any_of(placed.begin(), placed.end(),
                     [&](const engine::Ref<engine::GameObject>& g) { return g == object; });
}

bool RunTypeManager::CheckIfRunPropertiesExist(const std::vector<Kind>& types) {
  RunTypeManager* manager = Instance();
  if (!manager) return false;
  // An empty list of kinds gives false. Unlike CheckForRunProperty, this reads the list without
  // asking whether a variant is set.
  return std::any_of(manager->runProperties.begin(), manager->runProperties.end(),
                     [&](const std::shared_ptr<RunType::RunProperty>& p) {
                       return p && std::find(types.begin(), types.end(), p->type) != types.end();
                     });
}

void RunTypeManager::AssignRunTypeFromSingleton() {
  Singleton* settings = Singleton::Instance();
  // This may leave null here; AssignRunType then falls back to the standard variant.
  runType = settings ? settings->runType : nullptr;
  AssignRunType();
}

void RunTypeManager::AssignRunType() {
  // The settings are filled only when they hold no choice, and a variant already set on this
  // manager is kept. The two are handled separately, so this step does not copy one to the other.
  if (Singleton* settings = Singleton::Instance(); settings && !settings->runType)
    settings->runType = standardRunType;
  if (!runType) runType = standardRunType;
  // Clearing first keeps a second call from listing the modifiers twice.
  runProperties.clear();
  if (runType)
    for (const auto& source : runType->runProperties) {
      if (!source) continue;
      // Each run gets its own modifier objects because CreateRequired appends scene instances to
      // them. Writing to the variant's own modifiers would carry those instances into every later
      // use of the variant.
      auto copy = std::make_shared<RunType::RunProperty>();
      copy->Clone(*source);
      runProperties.push_back(std::move(copy));
    }
  engine::Log::Info("Run type set  - " + (runType ? runType->name() : std::string()));
  SetRunText();
}

void RunTypeManager::CreateNPC(Kind type) {
  GameManager* gm = GameManager::Instance.Get();
  Player* player = engine::World::FindObjectOfType<Player>();
  engine::Transform* parent = player ? player->transform()->parent() : nullptr;
  const float spawnX = gm && gm->spawnPosition ? gm->spawnPosition->position().x : 0;
  ForEachOfKind(runProperties, type, [&](const RunType::RunProperty& property) {
    for (const auto& prefab : property.assignedPrefabs) {
      if (!prefab) continue;
      engine::GameObject* npc = engine::Instantiate(*prefab, std::nullopt, std::nullopt, parent);
      if (!npc) continue;
      // The template's own height is kept while x and z are replaced. With the spawn point at x 4
      // and a template at y 0.5, the result is (3, 0.5, -2.5). Without a game manager or spawn
      // point, x is -1.
      const float ownY = npc->transform()->localPosition().y;
      npc->transform()->SetLocalPosition({spawnX - 1, ownY, -2.5f});
    }
  });
}

void RunTypeManager::CreateRequired(Kind type) {
  GameManager* gm = GameManager::Instance.Get();
  for (const auto& property : runProperties) {
    if (!property || property->type != type) continue;
    for (const auto& prefab : property->assignedPrefabs) {
      if (!prefab) continue;
      engine::GameObject* item = engine::Instantiate(*prefab, engine::Vec3{0, 0, 0}, 0.0f);
      if (!item) continue;
      // An item without a sprite, or made while there is no game manager, keeps its own look but
      // is still remembered below.
      if (auto* sprite = item->GetComponent<engine::SpriteRenderer>(); sprite && gm)
        sprite->SetSharedMaterial(gm->outlineItemMaterial);
      // CheckIfAssignedItemIsInProperty searches this list, so an item left out would not be
      // recognised as one the variant placed.
      property->assignedGameObject.push_back(item);
    }
  }
}

void RunTypeManager::CreateStarterItems() {
  ForEachOfKind(runProperties, Kind::startWith, [](const RunType::RunProperty& property) {
    for (const auto& prefab : property.assignedPrefabs)
      if (prefab) engine::Instantiate(*prefab, engine::Vec3{0, 0, 0}, 0.0f);
  });
}

void RunTypeManager::StartNewRun() {
  // The objects are made before the player is looked up, so they appear even when the scene has no
  // player.
  CreateNPC(Kind::startFromAssignedPrefab);
  CreateRequired(Kind::mustKeep);
  CreateRequired(Kind::puzzleMode);
  CreateStarterItems();
  Player* player = engine::World::FindObjectOfType<Player>();
  if (!player) return;
  // The health changes below build on the maximum this call leaves, so they have to follow it.
  player->NewRun();
  Status* status = player->stats.Get();
  if (!status) return;
  // The maximum is raised first and health is then set to the new maximum: 40 with a value of 10
  // gives 50 of 50.
  if (auto more = CheckForRunProperty(Kind::increaseHP)) {
    status->SetMaxHP(status->maxHealth + more->value);
    status->SetHealth(status->maxHealth);
  }
  // This runs after increaseHP, so with both modifiers the fixed value decides the maximum: 40 is
  // raised to 50, then set to, say, 1.
  if (auto fixed = CheckForRunProperty(Kind::setHP)) {
    status->SetMaxHP(fixed->value);
    status->ChangeHealth(fixed->value, nullptr);
  }
}

void RunTypeManager::ResetRunType() {
  // `runProperties` is not touched, so the queries go on answering from the old copies until
  // AssignRunType rebuilds them.
  runType = standardRunType;
  if (Singleton* settings = Singleton::Instance()) settings->runType = standardRunType;
}

void RunTypeManager::SetRunText() {
  if (!text) text = engine::World::FindWithTag("RunTypeText");
  if (!text) return;
  // The object is activated before the label search below, which does not ask for inactive
  // objects.
  text->SetActive(true);
  if (!text2) text2 = text->GetComponentInChildren<engine::Label>();
  if (!text2) return;
  LanguageManager* texts = LanguageManager::main();
  // The key is checked first so that an unknown one leaves the label empty.
  const bool known = runType && texts && texts->KeyExists(runType->runTypeLanguageKey);
  text2->text = known ? texts->GetTextByKey(runType->runTypeLanguageKey) : std::string();
  if (texts) texts->SetFont(text2->transform());
}

void RunTypeManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "runType", runType);
  engine::Field(v, "standardRunType", standardRunType);
  // The modifiers stay in the save, unlike the two label references below, which SetRunText finds
  // again by tag.
  engine::Field(v, "runProperties", runProperties, engine::kNoTemplate);
  engine::Field(v, "text", text, engine::kNoSave);
  engine::Field(v, "text2", text2, engine::kNoSave);
}

}  // namespace game
