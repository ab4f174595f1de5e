/*
 * Runs the one action chosen by `type` for each status the effect is used on. A reorganisation is
 * handed to the run director and skipped without one; an energy charge is instantiated under the
 * item's own parent and then given its energy.
 */
#include "items/SpecialItemUnique.h"

#include "backpack/EnergyBall.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemUnique) {}

SpecialItemUnique::SpecialItemUnique() = default;
SpecialItemUnique::~SpecialItemUnique() = default;

void SpecialItemUnique::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
  engine::Field(v, "prefabs", prefabs);
  engine::Field(v, "type", type);
}

void SpecialItemUnique::UseSpecialEffect(Status& /*target*/) {
  switch (type) {
    case Type::reOrganize:
      if (GameManager* director = RunDirector()) director->StartReorganization();
      break;
    case Type::createCR8charge: {
      Item2* own = item.Get();
      // The item supplies the place and the first prefab supplies the object, so without either no
      // charge is made.
      if (!own || prefabs.empty() || !prefabs[0]) return;
      engine::Transform* at = own->transform();
      engine::Vec3 position = at->position();
      position.z -= 0.01f;  // just in front of the item
      engine::GameObject* made =
          engine::Instantiate(*prefabs[0], position, at->rotation(), at->parent());
      // The energy is `value` rounded to a whole number. An object without an EnergyBall stays in
      // the scene, and the warning is the sole sign that it received no energy.
      if (EnergyBall* charge = made ? made->GetComponent<EnergyBall>() : nullptr)
        charge->energyValue = engine::RoundToEven(value);
      else if (made)
        engine::Log::Warn("SpecialItemUnique: " + made->name() +
                          " is no energy charge; it has no energy to set");
      break;
    }
    case Type::createCR8TutorialItems:
      break;
  }
}

}  // namespace game
