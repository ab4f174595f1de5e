#include "engine/text/Label.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(Label) {}

Label::Label() = default;

void Label::SetDisplayedText(const std::string& value) {
  text = value;
  MarkLayoutIfChanged();
}

Vec2 Label::BoxSize() const {
  const RectTransform* r = rectTransform();
  return r ? r->size() : Vec2{};
}

float Label::preferredWidth() const { return PreferredWidth(); }

float Label::preferredHeight() const { return PreferredHeight(BoxSize().x); }

void Label::MarkLayoutIfChanged() {
  uint64_t generation = TextGeneration();
  if (generation == seenGeneration_) return;
  seenGeneration_ = generation;
  if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void Label::OnEnable() { MarkLayoutIfChanged(); }

void Label::OnLateFrame() { MarkLayoutIfChanged(); }

void Label::Populate(std::vector<DrawQuad>& out) {
  const RectTransform* r = rectTransform();
  if (!r || text.empty()) return;
  Rect box = r->rect();
  Vec2 size{box.width, box.height};
  const TextLayout& layout = LayoutIn(size);
  float left = box.x, top = box.y + box.height;  // layout coordinates run y down from the top

  auto add = [&](const Texture* texture, float x0, float yTop, float w, float h, Rect uv) {
    DrawQuad q;
    q.texture = texture;
    q.color = {1, 1, 1, color.a};
    q.corners[0] = {left + x0, top - yTop - h};
    q.corners[1] = {left + x0 + w, top - yTop - h};
    q.corners[2] = {left + x0 + w, top - yTop};
    q.corners[3] = {left + x0, top - yTop};
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.x + uv.width, uv.y};
    q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
    q.uv[3] = {uv.x, uv.y + uv.height};
    out.push_back(q);
  };

  Vec2 offset;
  const Texture& tex = RenderedTexture(size, color, offset);
  if (tex.width > 0 && tex.height > 0)
    add(&tex, offset.x, offset.y, float(tex.width), float(tex.height), {0, 0, 1, 1});
  for (const PlacedSprite& s : layout.sprites)
    if (s.sprite->texture)
      add(s.sprite->texture.get(), s.rect.x, s.rect.y, s.rect.width, s.rect.height,
          s.sprite->UvRect());
}

void Label::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  DescribeText(v);
}

}  // namespace engine
