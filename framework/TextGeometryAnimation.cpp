/*
 * Lists the animation settings' fields by name for a FieldVisitor. Each derived item visits the
 * shared ItemBase fields first and then its own, and the top-level Describe passes the ten tracks
 * on under their names.
 */
#include "framework/TextGeometryAnimation.h"

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace game {

void TextGeometryAnimation::ItemBase::Describe(engine::FieldVisitor& v) {
  Field(v, "use", use);
  Field(v, "delay", delay);
  Field(v, "wave", wave);
  Field(v, "time", time);
  Field(v, "curve", curve);
}

template <class T>
void TextGeometryAnimation::ItemFromTo<T>::Describe(engine::FieldVisitor& v) {
  // Describe is not virtual and this one hides the base version, so without this call the timing
  // fields would be skipped.
  ItemBase::Describe(v);
  Field(v, "from", this->from);
  Field(v, "to", this->to);
}

// The template's body lives in this source file, so each value type in use needs an instantiation
// here; a new one without it fails to link.
template struct TextGeometryAnimation::ItemFromTo<engine::Vec3>;
template struct TextGeometryAnimation::ItemFromTo<engine::Vec2>;
template struct TextGeometryAnimation::ItemFromTo<float>;

void TextGeometryAnimation::ItemGradient::Describe(engine::FieldVisitor& v) {
  ItemBase::Describe(v);
  Field(v, "gradient", gradient);
}

void TextGeometryAnimation::ItemNoize::Describe(engine::FieldVisitor& v) {
  ItemBase::Describe(v);
  Field(v, "noiseTexture", noiseTexture);
  Field(v, "offset", offset);
  Field(v, "tiling", tiling);
  Field(v, "speed", speed);
}

void TextGeometryAnimation::Describe(engine::FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "useMaxVisibleCharacter", useMaxVisibleCharacter);
  Field(v, "pivot", pivot);
  Field(v, "position", position);
  Field(v, "rotation", rotation);
  Field(v, "scale", scale);
  Field(v, "alpha", alpha);
  Field(v, "color", color);
  Field(v, "positionNoise", positionNoise);
  Field(v, "rotationNoise", rotationNoise);
  Field(v, "scaleNoise", scaleNoise);
  Field(v, "alphaNoise", alphaNoise);
  Field(v, "colorNoise", colorNoise);
}

}  // namespace game
