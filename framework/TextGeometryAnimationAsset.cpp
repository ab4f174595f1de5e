/*
 * Registers the shared animation asset as a data asset and exposes its settings as one field.
 */
#include "framework/TextGeometryAnimationAsset.h"

#include "engine/core/Fields.h"
#include "engine/data/DataAssetRegistry.h"

namespace game {

PD_REGISTER_DATA_ASSET(TextGeometryAnimationAsset);

void TextGeometryAnimationAsset::Describe(engine::FieldVisitor& v) {
  Field(v, "animation", animation);
}

}  // namespace game
