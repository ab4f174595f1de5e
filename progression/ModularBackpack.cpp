/*
 * Dresses the backpack frame in the sprites of the character chosen by the scene's player. The
 * character is looked up anew on each call and nothing is remembered, so a change of character
 * shows only after SetBackpackSprites runs again.
 */
#include "progression/ModularBackpack.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/Character.h"
#include "progression/Player.h"

namespace game {

PD_REGISTER_COMPONENT(ModularBackpack) {}

void ModularBackpack::BackpackPieces::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "topBackpackSprite", topBackpackSprite);
  engine::Field(v, "sideBackpackSprite", sideBackpackSprite);
  engine::Field(v, "leftDecalSprite", leftDecalSprite);
  engine::Field(v, "bottomBackpackSprite", bottomBackpackSprite);
  engine::Field(v, "rightDecalSprite", rightDecalSprite);
  engine::Field(v, "backgroundSprite", backgroundSprite);
  engine::Field(v, "bottomDecalSprite", bottomDecalSprite);
}

void ModularBackpack::SetBackpackSprites() {
  Player* player = engine::World::FindObjectOfType<Player>();
  // Leaves before any renderer is touched, so without a player or character the frame keeps its
  // present sprites.
  if (!player || !player->chosenCharacter) return;
  const Character& character = *player->chosenCharacter;
  const BackpackPieces& pieces = character.backpackPieces;
  // An unset renderer is skipped, so a frame may lack some pieces. A null sprite is still handed
  // over and replaces the previous one, so no piece of an earlier character stays behind.
  auto give = [](engine::Ref<engine::SpriteRenderer>& renderer,
                 const std::shared_ptr<engine::Sprite>& sprite) {
    if (renderer) renderer->sprite = sprite;
  };
  give(topRenderer, pieces.topBackpackSprite);
  give(leftRenderer, pieces.sideBackpackSprite);
  give(rightRenderer, pieces.sideBackpackSprite);
  give(bottomRenderer, pieces.bottomBackpackSprite);
  give(leftDecalRenderer, pieces.leftDecalSprite);
  give(rightDecalRenderer, pieces.rightDecalSprite);
  give(bottomDecalRenderer, pieces.bottomDecalSprite);
  give(backgroundRenderer, pieces.backgroundSprite);
  // Only the first position is used, and only for the left decal; the other pieces are not moved
  // here. It is relative to the decal's parent, so it follows the frame. With an empty list the
  // decal stays where it was, which after a change of character may be the earlier character's
  // position.
  if (!character.decalPositions.empty() && leftDecalRenderer)
    leftDecalRenderer->transform()->SetLocalPosition(character.decalPositions.front());
}

void ModularBackpack::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "topRenderer", topRenderer);
  engine::Field(v, "leftRenderer", leftRenderer);
  engine::Field(v, "rightRenderer", rightRenderer);
  engine::Field(v, "bottomRenderer", bottomRenderer);
  engine::Field(v, "leftDecalRenderer", leftDecalRenderer);
  engine::Field(v, "rightDecalRenderer", rightDecalRenderer);
  engine::Field(v, "bottomDecalRenderer", bottomDecalRenderer);
  engine::Field(v, "backgroundRenderer", backgroundRenderer);
}

}  // namespace game
