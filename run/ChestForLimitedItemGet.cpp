/*
 * Slides the chest's lid toward its open or closed height each frame, with the open distance
 * measured once from the lid's sprite at the first frame.
 */
#include "run/ChestForLimitedItemGet.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

PD_REGISTER_COMPONENT(ChestForLimitedItemGet) {}

void ChestForLimitedItemGet::OnFirstFrame() {
  float height = 0;
  if (chestTop)
    if (auto* sprite = chestTop->gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
      height = sprite->bounds().height;
  // A lid 1.5 high opens to local y -2; without a lid or sprite the distance is 0.5.
  offsetY = height + 0.5f;
}

void ChestForLimitedItemGet::OnFrame() {
  if (!chestTop) return;
  const engine::Vec3 at = chestTop->localPosition();
  const float targetY = chestState == ChestState::close ? 0 : -offsetY;
  const float step = speedOfOpening * engine::Time::deltaTime();
  // The min and max stop the step at the target, so a long frame can't overshoot and make the lid
  // swing.
  const float y = at.y < targetY ? std::min(at.y + step, targetY) : std::max(at.y - step, targetY);
  chestTop->SetLocalPosition({at.x, y, at.z});
}

void ChestForLimitedItemGet::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "chest", chest);
  engine::Field(v, "chestTop", chestTop);
  engine::Field(v, "chestState", chestState);
  engine::Field(v, "speedOfOpening", speedOfOpening);
  engine::Field(v, "offsetY", offsetY, engine::kRunTimeOnly);
}

}  // namespace game
