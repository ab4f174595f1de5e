/*
 * Copies the sprite bound to a showing image onto Icon, one frame after Refresh asks for it.
 */
#include "progression/ImgBindImage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(ImgBindImage) {}

void ImgBindImage::BindInfo::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "Gm", Gm);
  engine::Field(v, "Spr", Spr);
}

void ImgBindImage::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Infos", Infos);
  engine::Field(v, "Icon", Icon);
}

void ImgBindImage::Refresh() {
  // While the object is inactive the request is dropped, not kept for later.
  if (gameObject()->activeInHierarchy()) StartRoutine(RefreshLater());
}

engine::Routine ImgBindImage::RefreshLater() {
  co_await engine::NextFrame{};
  if (!Icon) co_return;
  // There is no break: with entries 0 and 2 both showing, entry 2 writes last and wins.
  for (const BindInfo& info : Infos)
    if (info.Gm && info.Gm->enabled() && info.Gm->gameObject()->activeInHierarchy())
      Icon->sprite = info.Spr;
}

}  // namespace game
