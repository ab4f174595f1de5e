/*
 * Draws a text label in one of two ways. Normally Populate emits one quad with the whole rendered
 * text, then one per inline sprite. Once UpdateGeometry has been called, or while a visible count
 * hides characters, it emits a quad per visible character from the arrays of textInfo_ instead.
 * The mesh and the layout request both follow TextGeneration(): each remembers the value it last
 * saw and acts when that differs.
 */
#include "engine/text/Label.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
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

// Measured at the rect's current width, so with wrapping a new width can change the height though
// the text did not.
float Label::preferredHeight() const { return PreferredHeight(BoxSize().x); }

void Label::MarkLayoutIfChanged() {
  uint64_t generation = TextGeneration();
  // Several checks at the same generation lead to a single layout request.
  if (generation == seenGeneration_) return;
  seenGeneration_ = generation;
  if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void Label::OnEnable() { MarkLayoutIfChanged(); }

void Label::OnLateFrame() { MarkLayoutIfChanged(); }

UIEvent<Label*>& Label::TextChanged() {
  static UIEvent<Label*> event;
  return event;
}

bool Label::drawsFromMesh() const {
  // With 10 glyphs laid out, a count of 4 switches to the mesh and a count of 10 does not; the
  // default INT_MAX is never below the glyph count.
  return meshDriven_ || maxVisibleCharacters < int(LayoutIn(BoxSize()).glyphs.size());
}

void Label::UpdateGeometry(int) { meshDriven_ = true; }

void Label::ForceMeshUpdate() {
  const Vec2 size = BoxSize();
  const TextLayout& layout = LayoutIn(size);
  Vec2 offset;
  // Rendered in white because the label's colour goes into the vertex colours, which code may then
  // change per character.
  const Texture& tex = RenderedTexture(size, Color::White(), offset);
  const RectTransform* r = rectTransform();
  const Rect box = r ? r->rect() : Rect{};
  const float left = box.x, top = box.y + box.height;
  const float tw = float(tex.width), th = float(tex.height);

  // Starts from scratch, so edits made to the old arrays are dropped here.
  textInfo_ = {};
  textInfo_.meshInfo.resize(1);
  Mesh& mesh = textInfo_.meshInfo[0];
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Clamping first keeps the value within
  // a byte.
  const Color32 tint{uint8_t(std::clamp(color.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                     uint8_t(std::clamp(color.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                     uint8_t(std::clamp(color.b, 0.0f, 1.0f) * 255.0f + 0.5f),
                     uint8_t(std::clamp(color.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
  for (const PlacedGlyph& g : layout.glyphs) {
    TextCharacterInfo info;
    info.character = g.codepoint;
    info.vertexIndex = int(mesh.vertices.size());
    Rect q = TextRasterizer::GlyphBox(g);
    // characterCount is still this glyph's index here, so a limit of 4 shows indices 0 to 3.
    info.isVisible = q.width > 0 && tw > 0 && textInfo_.characterCount < maxVisibleCharacters;
    // Collapses to a point on the baseline but still adds four vertices, so character n starts at
    // vertex 4 * n.
    if (!info.isVisible) q = {g.x, g.baseline, 0, 0};
    // Layout y runs down from the top, the label's local y up.
    const float x0 = left + q.x, x1 = x0 + q.width, y1 = top - q.y, y0 = y1 - q.height;
    mesh.vertices.insert(mesh.vertices.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    // Maps the glyph box to its part of the texture. With tw 200, offset.x -2, q.x 48 and q.width
    // 10, u runs from 50/200 = 0.25 to 0.30. The v axis is flipped because layout y runs down.
    const float u0 = tw > 0 ? (q.x - offset.x) / tw : 0, u1 = tw > 0 ? u0 + q.width / tw : 0;
    const float v1 = th > 0 ? 1 - (q.y - offset.y) / th : 0, v0 = th > 0 ? v1 - q.height / th : 0;
    mesh.uv.insert(mesh.uv.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh.colors32.insert(mesh.colors32.end(), 4, tint);
    textInfo_.characterInfo.push_back(info);
    ++textInfo_.characterCount;
  }
  // Stored before the event is raised, so changes a listener makes to the arrays last until the
  // text or the visible count changes.
  meshGeneration_ = TextGeneration();
  meshVisible_ = maxVisibleCharacters;
  TextChanged().Invoke(this);
}

void Label::PopulateFromMesh(std::vector<DrawQuad>& out) {
  // A stale mesh is rebuilt first, since its UVs have to match the texture fetched below.
  if (meshGeneration_ != TextGeneration() || meshVisible_ != maxVisibleCharacters)
    ForceMeshUpdate();
  Vec2 offset;
  const Texture& tex = RenderedTexture(BoxSize(), Color::White(), offset);
  if (tex.width <= 0 || tex.height <= 0 || textInfo_.meshInfo.empty()) return;
  const Mesh& mesh = textInfo_.meshInfo[0];
  for (const TextCharacterInfo& c : textInfo_.characterInfo) {
    const size_t v = size_t(c.vertexIndex);
    // Code can resize the arrays through textInfo(), so each character's four entries are
    // bounds-checked before they are read.
    if (!c.isVisible || c.materialReferenceIndex != 0 || v + 4 > mesh.vertices.size() ||
        v + 4 > mesh.uv.size() || v + 4 > mesh.colors32.size())
      continue;
    DrawQuad q;
    q.texture = &tex;
    const Color32 k = mesh.colors32[v];
    q.color = {float(k.r) / 255.0f, float(k.g) / 255.0f, float(k.b) / 255.0f, float(k.a) / 255.0f};
    const size_t order[4] = {0, 3, 2, 1};  // mesh BL, TL, TR, BR to the quad's BL, BR, TR, TL
    for (int i = 0; i < 4; ++i) {
      const Vec3& p = mesh.vertices[v + order[i]];
      q.corners[i] = {p.x, p.y};
      q.uv[i] = mesh.uv[v + order[i]];
    }
    out.push_back(q);
  }
}

void Label::Populate(std::vector<DrawQuad>& out) {
  const RectTransform* r = rectTransform();
  if (!r || text.empty()) return;
  if (drawsFromMesh()) {
    PopulateFromMesh(out);
    return;
  }
  Rect box = r->rect();
  Vec2 size{box.width, box.height};
  const TextLayout& layout = LayoutIn(size);
  float left = box.x, top = box.y + box.height;  // layout coordinates run y down from the top

  // Takes a box measured down from the rect's top and flips it: with top 50, yTop 10 and h 20 the
  // quad spans y 20 to 40. The tint is white with the label's alpha, so sprites fade with the
  // label but do not take its colour.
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
