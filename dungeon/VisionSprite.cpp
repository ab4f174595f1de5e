/*
 * Gives the preview the boss's sprite and flip by reading them from the enemy's template data, so
 * no enemy has to be spawned. OnFirstFrame finds the encounter group by the name of its first
 * enemy, and FirstRendererFields searches that template's object tree.
 */
#include "dungeon/VisionSprite.h"

#include <nlohmann/json.hpp>

#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(VisionSprite) {}

namespace {

// The fields of the first SpriteRenderer in a template object or its children.
const nlohmann::json* FirstRendererFields(const nlohmann::json& object) {
  // Depth first: an object's own renderer wins over those of its children. The result points into
  // the given json and is valid only as long as that is.
  if (object.contains("components"))
    for (const nlohmann::json& c : object["components"])
      if (c.value("type", "") == "SpriteRenderer" && c.contains("fields")) return &c["fields"];
  if (object.contains("children"))
    for (const nlohmann::json& child : object["children"])
      if (const nlohmann::json* f = FirstRendererFields(child)) return f;
  return nullptr;
}

}  // namespace

void VisionSprite::OnFirstFrame() {
  const GameManager* gm = GameManager::Instance.Get();
  const DungeonSpawner* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
  auto* preview = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
  if (!gm || !gm->dungeonLevel || !spawner || !preview) return;
  const std::string boss =
      spawner->GetDungeonPropertyString(DungeonSpawner::DungeonProperty::Type::chosenBoss);
  // The loop goes on after a match, so a later group with the same leader overwrites an earlier
  // one.
  for (const DungeonLevel::EnemyEncounter2& group : gm->dungeonLevel->enemyEncounters) {
    if (group.enemiesInGroup.empty() || !group.enemiesInGroup.front() ||
        group.enemiesInGroup.front()->name() != boss)
      continue;
    const nlohmann::json* fields = FirstRendererFields(group.enemiesInGroup.front()->root());
    if (!fields) continue;
    if (fields->contains("sprite") && (*fields)["sprite"].is_string())
      preview->sprite =
          engine::AssetDatabase::Load<engine::Sprite>((*fields)["sprite"].get<std::string>());
    // A template without `flipX` turns the flip off, even if the preview had its own set; a
    // missing sprite keeps the preview's picture.
    preview->flipX = fields->value("flipX", false);
  }
}

}  // namespace game
