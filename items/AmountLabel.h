// The number label that stacks and mana stones show on their item.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class GameManager;

/// Creates the run director's `textAmountPrefab` as an active child of `owner`, one unit towards
/// the viewer so that it draws over the item, and finds its world label. Null (and `text` null)
/// without a run director or template.
engine::GameObject* CreateAmountLabel(GameManager* director, engine::Transform& owner,
                                      engine::Ref<engine::WorldLabel>& text);

}  // namespace game
