/*
 * One use of the item becomes a series of push requests to the Satchel. The effect and its
 * highlight both go through Pushes and differ only in the Satchel method called, so the preview
 * asks for the same areas, distances and directions in the same order.
 */
#include "items/SpecialItemCram.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "items/Item2.h"
#include "items/Satchel.h"

namespace game {

using engine::Field;
using Area = Item2::Area;
using AreaDistance = Item2::AreaDistance;

PD_REGISTER_COMPONENT(SpecialItemCram) {}

SpecialItemCram::SpecialItemCram() = default;
SpecialItemCram::~SpecialItemCram() = default;

void SpecialItemCram::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
  Field(v, "type", type);
  Field(v, "areas", areas);
  Field(v, "areaDistance", areaDistance);
  Field(v, "directionalOverride", directionalOverride);
  Field(v, "overrideDirection", overrideDirection);
  Field(v, "satchel", satchel, engine::kRunTimeOnly);
}

void SpecialItemCram::UseSpecialEffect(Status& /*target*/) { Pushes(false); }

void SpecialItemCram::ShowHighlights() { Pushes(true); }

void SpecialItemCram::Pushes(bool highlight) {
  if (!satchel) satchel = engine::World::FindObjectOfType<Satchel>();
  Satchel* s = satchel.Get();
  // Without a Satchel nothing is pushed, and the next call searches again.
  if (!s) return;
  auto push = [&](Area area, AreaDistance distance, Area direction) {
    if (highlight)
      s->CramHightlight(item.Get(), area, distance, direction);
    else
      s->Cram(item.Get(), area, distance, direction);
  };
  if (type == Type::bouncer) {
    // Each side is a separate request, and `self` as direction means that side's own direction
    // applies.
    for (Area side : {Area::top, Area::left, Area::right, Area::bottom})
      push(side, AreaDistance::adjacent, Area::self);
    return;
  }
  for (Area area : areas) {
    // A push of the piston's own cell has no direction but the override.
    const bool overridden = area == Area::self || overrideDirection;
    // With areas {right, self}, an override of top and the flag off, the first push follows right
    // and the second top.
    push(area, areaDistance, overridden ? directionalOverride : Area::self);
  }
}

}  // namespace game
