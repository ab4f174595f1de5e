/*
 * Dresses one coin of the fly-in: swaps its sprite and controls its two optional particle effects,
 * each reached through a reference that is tested before use, so a template without them still
 * works.
 */
#include "app/RewardAnimComp.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(RewardAnimComp) {}

void RewardAnimComp::OnCreate() {
  _image = gameObject()->GetComponent<engine::Image>();
  // SetTranEmission(false) restores this number, so it has to be read while the trail still has
  // its designed rate; read after a stop, it would be 0.
  if (engine::ParticleSystem* trail = Tran.Get()) EmissionNumInit = trail->emission.rateOverTime;
}

void RewardAnimComp::SetSprite(std::shared_ptr<engine::Sprite> spr) {
  engine::Image* image = _image.Get();
  if (!image) return;
  image->sprite = std::move(spr);
  image->preserveAspect = true;
}

void RewardAnimComp::SetSprite(int index) {
  engine::Image* image = _image.Get();
  if (!image || index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
  // Unlike the overload above, this leaves preserveAspect as it was.
  image->sprite = sprites[static_cast<size_t>(index)];
}

float RewardAnimComp::GetBoomDuration() const {
  const engine::ParticleSystem* boom = Boom.Get();
  // The upper bound of the lifetime range, so a wait of this length covers the longest-lived
  // particle.
  return boom ? boom->startLifetime.max : 0;
}

void RewardAnimComp::SetTranEmission(bool isStop) {
  if (engine::ParticleSystem* trail = Tran.Get())
    trail->emission.rateOverTime = isStop ? 0 : EmissionNumInit;
}

void RewardAnimComp::Stop(bool isChildren) {
  (void)isChildren;
  if (engine::ParticleSystem* boom = Boom.Get()) boom->Stop();
}

void RewardAnimComp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Boom", Boom);
  engine::Field(v, "Tran", Tran);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "EmissionNumInit", EmissionNumInit);
}

}  // namespace game
